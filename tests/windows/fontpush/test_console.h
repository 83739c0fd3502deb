#pragma once

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

namespace glyphfeed {

// A console of the test's own without a window (a pseudo console), which the test is attached to:
// the programs it starts now share it, a control signal the test generates reaches them, and its
// screen can be read back. What the console would show a terminal is read and dropped.
class TestConsole {
public:
    TestConsole(short columns, short rows);
    ~TestConsole();
    TestConsole(const TestConsole&) = delete;
    TestConsole& operator=(const TestConsole&) = delete;

    // Empty once the console is made and the test attached; otherwise what failed.
    const std::string& failure() const { return failure_; }
    // The console's screen buffer, a handle the programs the test starts may inherit.
    HANDLE output() const { return output_; }
    // The rows of the screen as UTF-8 without their trailing blanks, up to the last row not blank.
    std::vector<std::string> screen() const;
    // Ctrl+C to every program on the console; the test itself ignores it.
    bool sendCtrlC() const;

private:
    HPCON console_ = nullptr;
    HANDLE input_ = nullptr;        // what the console reads as typed
    HANDLE rendering_ = nullptr;    // what it would show a terminal
    HANDLE keeper_ = nullptr;       // the process the test attached through
    HANDLE output_ = INVALID_HANDLE_VALUE;
    std::thread drain_;
    std::string failure_;
};

}  // namespace glyphfeed
