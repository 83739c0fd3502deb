#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "run_process.h"
#include "terminal_state.h"

namespace glyphfeed {

// fontpush run as a technician runs it on a cabinet's computer: no screen (DISPLAY, WAYLAND_DISPLAY
// and QT_QPA_PLATFORM are removed, so a window would end the program), in a working folder, with
// the settings of XDG_CONFIG_HOME. Its output goes to files, or to a pseudo-terminal 100 columns
// wide that the test reads and types into.
class FontpushProcess {
public:
    using Milliseconds = std::chrono::milliseconds;
    enum class Output { Files, Terminal };

    FontpushProcess(std::string workingFolder, std::string configHome);
    ~FontpushProcess();
    FontpushProcess(const FontpushProcess&) = delete;
    FontpushProcess& operator=(const FontpushProcess&) = delete;

    // Returns an error text, empty once it runs.
    std::string start(const std::vector<std::string>& arguments, Output output = Output::Files);
    // Every later start runs fontpush without administrator rights, as a technician's own account.
    void runAsUser() { asUser_ = true; }
    void signal(int number) const;
    // Keys typed on the terminal: "\x03" is Ctrl+C.
    void type(const std::string& keys) const;
    // Waits until what the terminal shows satisfies `done`; false at the deadline.
    bool waitForTerminal(const std::function<bool(const std::string&)>& done, Milliseconds deadline);
    // Waits for the end; false at the deadline, when the process is killed.
    bool waitForExit(Milliseconds deadline);

    // The exit status, or -1 when a signal ended it.
    int exitCode() const { return child_.exitCode(); }
    std::string out() const;
    std::string err() const;
    const std::string& terminal() const { return terminal_; }
    // The settings of its terminal now, and as the terminal was made (Output::Terminal).
    std::optional<TerminalSettings> terminalSettings() const;
    const std::optional<TerminalSettings>& terminalSettingsAtStart() const { return terminalAtStart_; }

    static const char* program();

private:
    void readTerminal();

    std::string workingFolder_;
    std::string configHome_;
    ChildProcess child_;
    int master_ = -1;
    bool asUser_ = false;
    std::string terminal_;
    std::optional<TerminalSettings> terminalAtStart_;
};

}  // namespace glyphfeed
