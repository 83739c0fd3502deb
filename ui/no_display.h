#pragma once

#include <optional>
#include <string>

#include "qt_options.h"

namespace glyphfeed {

// While the application of a program with a window starts: when Qt cannot reach a display (started
// over ssh, in a cabinet without a screen) it would abort with its own English advice. Instead the
// program ends with one Chinese line on standard error, "PROGRAM: 无法打开窗口: ..." and `hint`
// (what to do instead, may be empty), and status 2. Qt's other messages of the start are held back
// and given on afterwards, so that the line stays the only one.
class NoDisplayExit {
public:
    // `target`: where Qt's options send the windows; empty parts are Qt's own choice.
    NoDisplayExit(const char* program, std::string hint, QtTarget target);
    // For a window that only shows again what the program has written on standard error: without a
    // display the program ends with `status` and writes nothing more.
    explicit NoDisplayExit(int status);
    ~NoDisplayExit();
    NoDisplayExit(const NoDisplayExit&) = delete;
    NoDisplayExit& operator=(const NoDisplayExit&) = delete;

    // The application has started: Qt's messages go their usual way again.
    void started();
};

// Why no window could open: a platform plugin Qt does not have, the display that was named, or that
// none was. `platform` as Qt's options or QT_QPA_PLATFORM name it, `display` as -display or DISPLAY
// does; empty or null for Qt's own choice.
std::string noDisplayReason(const char* platform, const char* display, const char* waylandDisplay);

}  // namespace glyphfeed
