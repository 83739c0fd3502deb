#include "card_options.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The input is a command line, its words separated by zero bytes, read by cardsim's options: they
// take values of every kind (paths, numbers, lists of card numbers), so they reach the whole parser.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> words{"cardsim"};
    std::string word;
    for (std::size_t index = 0; index < size; ++index) {
        if (data[index] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[index]));
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& each : words)
        argv.push_back(each.c_str());
    argv.push_back(nullptr);
    const auto line = glyphfeed::parseCardOptions(static_cast<int>(words.size()), argv.data());
    if (line.parsed.request == glyphfeed::Request::Refuse)
        (void)glyphfeed::mistakeLine("cardsim", line.parsed.mistake);
    return 0;
}
