#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphfeed {

// Qt's own options, which QApplication takes from a command line on Linux: those of every Qt program
// (-platform, -style, -reverse, ...) and those of its X11 platform (-display, -geometry, ...), with
// one dash or two, as Qt reads them. None when `word` is not one of them; otherwise whether it takes
// the next word as its value (-style fusion, but -style=fusion is one word).
std::optional<bool> qtOptionTakesNextWord(std::string_view word);

// Where Qt's options send the windows: the platform plugin (-platform xcb) and the X display
// (-display :1), each empty when they name none.
struct QtTarget {
    std::string platform;
    std::string display;
};

QtTarget qtTargetOf(const std::vector<std::string>& qtOptions);

// A command line of its own for QApplication, which keeps a reference to the count and to the
// words for its whole life: the program's name and the words given. It stays where it is made.
class ArgumentVector {
public:
    ArgumentVector(const char* program, const std::vector<std::string>& words);
    ArgumentVector(const ArgumentVector&) = delete;
    ArgumentVector& operator=(const ArgumentVector&) = delete;

    int& count() { return count_; }
    char** words() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;  // into words_, ending with a null pointer as argv does
    int count_ = 0;
};

}  // namespace glyphfeed
