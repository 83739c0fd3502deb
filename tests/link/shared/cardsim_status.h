#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace glyphfeed {

// The emulated card's status file, read back: "name value" lines.
class CardSimStatus {
public:
    static CardSimStatus parse(const std::string& text);

    long long number(const std::string& name) const;
    std::string text(const std::string& name) const;
    // A counter of one card on a line with several: "card-N-NAME".
    long long ofCard(int cardNumber, const std::string& name) const;
    bool empty() const { return fields_.empty(); }

private:
    std::map<std::string, std::string> fields_;
};

// `size` bytes of a fixed pseudo-random pattern, the same for every seed on every system.
std::vector<unsigned char> patternBytes(std::size_t size, unsigned seed = 1);
// Writes the pattern to path and returns it.
std::vector<unsigned char> writePatternFile(const std::string& path, std::size_t size, unsigned seed = 1);

}  // namespace glyphfeed
