#pragma once

#include <memory>

struct termios2;

namespace glyphfeed {

// A terminal's settings as the kernel keeps them, every flag and any rate (termios2), taken when a
// port opens so that its close gives the line back as it was found.
class SavedLineSettings {
public:
    SavedLineSettings();
    ~SavedLineSettings();
    SavedLineSettings(const SavedLineSettings&) = delete;
    SavedLineSettings& operator=(const SavedLineSettings&) = delete;

    // Takes the settings of the terminal `fd`. Returns 0 or the system's error number.
    int save(int fd);
    // Puts the saved settings back on `fd` at once and forgets them; nothing when none are saved.
    // A line that has gone keeps nothing to give back, so a failure is not reported.
    void restore(int fd);

private:
    std::unique_ptr<termios2> settings_;
};

}  // namespace glyphfeed
