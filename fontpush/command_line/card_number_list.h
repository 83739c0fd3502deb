#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The card numbers of one line as a command line names them: "3", "0-3,7". Each number 0 to 63, a
// range from its low end to its high end. The numbers come back in ascending order, each once.
// None for a malformed list, with the reason in the user's words.
std::optional<std::vector<int>> parseCardNumberList(std::string_view text, std::string& reason);
