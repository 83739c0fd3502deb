/*
 * Reads a terminal's full settings and its exclusive mode for tests, and lowers CAP_SYS_ADMIN,
 * either for one scope or for good. Settings are read through a fresh non-blocking descriptor and
 * printed as one string, so two snapshots can be compared for equality. Capabilities travel as the
 * two 32-bit words of version 3 through raw capget and capset, where pid 0 means the calling
 * thread. WithoutAdministratorRights saves both effective words before it clears the bit and
 * writes them back in its destructor, and only if the drop succeeded.
 */
#include "terminal_state.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

namespace glyphfeed {

namespace {

constexpr unsigned kAdministrator = CAP_SYS_ADMIN;

int openQuietly(const std::string& device)
{
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal. O_NONBLOCK keeps
    // the open from waiting on the line.
    return ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

bool readCapabilities(__user_cap_data_struct (&data)[2])
{
    // Version 3 exchanges two data words, which covers capability numbers 0 to 63; pid 0 means the
    // caller.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool writeCapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

std::optional<TerminalSettings> terminalSettingsOf(int fd)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0)
        return std::nullopt;
    char text[160];
    // 160 bytes hold the four flags in octal, plus the line discipline and both speeds as their
    // speed_t codes. The control characters are appended after this, one decimal number each.
    std::snprintf(text, sizeof text, "iflag %o oflag %o cflag %o lflag %o line %u ispeed %u ospeed %u cc",
                  settings.c_iflag, settings.c_oflag, settings.c_cflag, settings.c_lflag, settings.c_line,
                  static_cast<unsigned>(::cfgetispeed(&settings)), static_cast<unsigned>(::cfgetospeed(&settings)));
    TerminalSettings result = text;
    for (const cc_t c : settings.c_cc)
        result += " " + std::to_string(c);
    return result;
}

std::optional<TerminalSettings> terminalSettings(const std::string& device)
{
    const int fd = openQuietly(device);
    if (fd < 0)
        return std::nullopt;
    std::optional<TerminalSettings> settings = terminalSettingsOf(fd);
    ::close(fd);
    return settings;
}

std::optional<bool> isExclusive(const std::string& device)
{
    const int fd = openQuietly(device);
    if (fd < 0)
        return errno == EBUSY ? std::optional<bool>(true) : std::nullopt;
    int exclusive = 0;
    // TIOCGEXCL reports the mode to anyone who managed to open the terminal.
    const bool told = ::ioctl(fd, TIOCGEXCL, &exclusive) == 0;
    ::close(fd);
    return told ? std::optional<bool>(exclusive != 0) : std::nullopt;
}

bool hasAdministratorRights()
{
    __user_cap_data_struct data[2]{};
    // CAP_TO_INDEX picks which of the two words holds the capability, and CAP_TO_MASK picks the
    // bit within that word.
    return readCapabilities(data) && (data[CAP_TO_INDEX(kAdministrator)].effective & CAP_TO_MASK(kAdministrator));
}

WithoutAdministratorRights::WithoutAdministratorRights()
{
    __user_cap_data_struct data[2]{};
    // When the right is not in the effective set there is nothing to drop, so dropped_ stays false
    // and the destructor does nothing.
    if (!readCapabilities(data) || !(data[CAP_TO_INDEX(kAdministrator)].effective & CAP_TO_MASK(kAdministrator)))
        return;
    effective_ = {data[0].effective, data[1].effective};
    // Kept in the permitted set, so that the destructor may take it up again.
    data[CAP_TO_INDEX(kAdministrator)].effective &= ~CAP_TO_MASK(kAdministrator);
    // A failed capset leaves dropped_ false, so the destructor will not write back effective words
    // it never changed.
    dropped_ = writeCapabilities(data);
}

WithoutAdministratorRights::~WithoutAdministratorRights()
{
    __user_cap_data_struct data[2]{};
    // The sets are read afresh so that permitted and inheritable go back as they stand now, with
    // only the effective words replaced.
    if (!dropped_ || !readCapabilities(data))
        return;
    data[0].effective = effective_[0];
    data[1].effective = effective_[1];
    writeCapabilities(data);
}

void dropAdministratorRightsForGood()
{
    // The bounding set keeps a program started as root from getting it back at exec.
    ::prctl(PR_CAPBSET_DROP, kAdministrator, 0, 0, 0);
    __user_cap_data_struct data[2]{};
    if (!readCapabilities(data))
        return;
    // Clearing permitted as well as effective means no later capset can raise the right again.
    // Clearing inheritable keeps it from passing through exec.
    data[CAP_TO_INDEX(kAdministrator)].effective &= ~CAP_TO_MASK(kAdministrator);
    data[CAP_TO_INDEX(kAdministrator)].permitted &= ~CAP_TO_MASK(kAdministrator);
    data[CAP_TO_INDEX(kAdministrator)].inheritable &= ~CAP_TO_MASK(kAdministrator);
    writeCapabilities(data);
}

}  // namespace glyphfeed
