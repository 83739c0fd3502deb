#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace glyphfeed {

// fontpush.exe run as a user runs it, in a working folder, its standard output and error into pipes
// that are read while it runs (or into a console), its standard input from NUL. It shares the
// test's console, if any.
class FontpushExe {
public:
    FontpushExe() = default;
    ~FontpushExe();
    FontpushExe(const FontpushExe&) = delete;
    FontpushExe& operator=(const FontpushExe&) = delete;

    // Starts it; an error text, empty on success. With a console's screen buffer it writes its
    // standard output and error there instead, as in a console window.
    std::string start(const std::vector<std::string>& arguments, const std::string& folder,
                      HANDLE console = nullptr);
    // Waits for its end; false at the deadline (it is then killed).
    bool waitForExit(std::chrono::milliseconds deadline);

    DWORD exitCode() const { return exitCode_; }
    // What it wrote, as bytes; complete once it has ended.
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

private:
    HANDLE process_ = nullptr;
    std::thread outReader_;
    std::thread errReader_;
    std::string out_;
    std::string err_;
    DWORD exitCode_ = STILL_ACTIVE;
};

}  // namespace glyphfeed
