/*
 * Reads the emulated card's status text into a name-to-value map and answers lookups from it,
 * giving -1 or an empty string for absent names. Also makes the seeded byte pattern that tests
 * upload and compare.
 */
#include "cardsim_status.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace glyphfeed {

CardSimStatus CardSimStatus::parse(const std::string& text)
{
    CardSimStatus status;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        // Lines without a space are dropped. The value is everything after the first space, and a
        // repeated name keeps its last value.
        if (space != std::string::npos)
            status.fields_[line.substr(0, space)] = line.substr(space + 1);
    }
    return status;
}

long long CardSimStatus::number(const std::string& name) const
{
    const auto found = fields_.find(name);
    // Present text that is not a number reads as 0.
    return found == fields_.end() ? -1 : std::atoll(found->second.c_str());
}

std::string CardSimStatus::text(const std::string& name) const
{
    const auto found = fields_.find(name);
    return found == fields_.end() ? std::string() : found->second;
}

long long CardSimStatus::ofCard(int cardNumber, const std::string& name) const
{
    // For example, ofCard(2, "frames") looks up "card-2-frames".
    return number("card-" + std::to_string(cardNumber) + "-" + name);
}

std::vector<unsigned char> patternBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::vector<unsigned char> bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<unsigned char>(generator() >> 24);
    return bytes;
}

std::vector<unsigned char> writePatternFile(const std::string& path, std::size_t size, unsigned seed)
{
    const std::vector<unsigned char> bytes = patternBytes(size, seed);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

}  // namespace glyphfeed
