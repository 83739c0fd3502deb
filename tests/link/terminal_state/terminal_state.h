#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace glyphfeed {

// Every setting of a terminal, as text that shows which differ: the flags in octal, the rates and
// the control characters.
using TerminalSettings = std::string;

// The settings of the terminal `device`, read through a descriptor of the caller's own; none when it
// cannot be opened.
std::optional<TerminalSettings> terminalSettings(const std::string& device);
// The settings of the terminal behind `fd`; a pseudo-terminal's other end reads its terminal's.
std::optional<TerminalSettings> terminalSettingsOf(int fd);

// Whether the terminal keeps out openers without administrator rights (TIOCEXCL); none when that
// cannot be told.
std::optional<bool> isExclusive(const std::string& device);

// Whether this thread has administrator rights (CAP_SYS_ADMIN), which the exclusive mode lets through.
bool hasAdministratorRights();

// For its lifetime the calling thread runs without administrator rights, as a technician's own
// account does; a test run by a user changes nothing.
class WithoutAdministratorRights {
public:
    WithoutAdministratorRights();
    ~WithoutAdministratorRights();
    WithoutAdministratorRights(const WithoutAdministratorRights&) = delete;
    WithoutAdministratorRights& operator=(const WithoutAdministratorRights&) = delete;

private:
    bool dropped_ = false;
    std::array<std::uint32_t, 2> effective_{};  // the effective set as it was
};

// Gives up administrator rights for good, for this process and every program it starts. Safe
// between fork and exec.
void dropAdministratorRightsForGood();

}  // namespace glyphfeed
