/*
 * Probes and lists serial devices on Linux. A probe opens the path through openTerminal, turns any
 * refusal into a state, and on success tries a non-blocking exclusive flock to tell whether
 * another program holds the port. Listing scans devRoot for numbered ttyUSB, ttyACM and
 * UART-backed ttyS names, sorts them by prefix and number, and appends the serial/by-id links with
 * their resolved targets.
 */
#include "serial_devices_linux.h"

#include "terminal_device.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphfeed {

namespace fs = std::filesystem;

namespace {

// "ttyUSB" and its number for "ttyUSB10", so that ttyUSB2 sorts before ttyUSB10.
std::pair<std::string, long> sortKey(const std::string& name)
{
    // For an all-digit name, find_last_not_of gives npos, and npos + 1 wraps to 0. "ttyUSB10"
    // splits as 6, giving ("ttyUSB", 10); a name without digits gets -1.
    const std::size_t digits = name.find_last_not_of("0123456789") + 1;
    const std::string number = name.substr(digits);
    return {name.substr(0, digits), number.empty() ? -1 : std::stol(number)};
}

bool isNumberedTty(const std::string& name, const std::string& prefix)
{
    // At least one digit must follow the prefix, so "ttyS" and "ttyS1a" are rejected.
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

// A ttyS device stands for a UART only when the serial core found one there.
bool hasUart(const std::string& ttyClass, const std::string& name)
{
    std::ifstream type(ttyClass + "/" + name + "/type");
    int value = 0;
    // A missing type file or an unreadable value counts as no UART.
    return type >> value && value != 0;
}

}  // namespace

DeviceProbe probeSerialDevice(const std::string& device)
{
    using State = DeviceProbe::State;
    const TerminalOpening opening = openTerminal(device);
    if (opening.fd < 0) {
        const PortFailure& refusal = opening.refusal;
        if (refusal.what == PortFailure::What::NotATerminal)
            return {State::NotASerialPort, 0, refusal.kind};
        // ENOTDIR arises when a part of the path is not a directory, which also means no such
        // device.
        if (refusal.error == ENOENT || refusal.error == ENOTDIR)
            return {State::Missing, refusal.error};
        if (refusal.error == EBUSY)
            return {refusal.leftExclusive ? State::LeftExclusive : State::Busy, refusal.error};
        return {State::Refused, refusal.error};
    }
    DeviceProbe probe{State::Free, 0};
    // EWOULDBLOCK means another open file holds the lock. Closing the descriptor releases this
    // probe's own lock.
    if (::flock(opening.fd, LOCK_EX | LOCK_NB) != 0)
        probe = {errno == EWOULDBLOCK ? State::Busy : State::Refused, errno};
    ::close(opening.fd);
    return probe;
}

std::vector<PresentDevice> presentSerialDevices()
{
    return presentSerialDevices("/dev", "/sys/class/tty");
}

std::vector<PresentDevice> presentSerialDevices(const std::string& devRoot, const std::string& ttyClass)
{
    std::vector<PresentDevice> found;
    std::error_code error;
    std::vector<std::string> names;
    // The error_code overloads turn a missing folder into an empty listing instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(devRoot, error)) {
        const std::string name = entry.path().filename().string();
        if (isNumberedTty(name, "ttyUSB") || isNumberedTty(name, "ttyACM") ||
            (isNumberedTty(name, "ttyS") && hasUart(ttyClass, name)))
            names.push_back(name);
    }
    // Pairs sort as ttyACM0, ttyS0, ttyUSB2, ttyUSB10.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return sortKey(a) < sortKey(b); });
    for (const std::string& name : names)
        found.push_back({devRoot + "/" + name, {}});

    std::vector<PresentDevice> links;
    for (const auto& entry : fs::directory_iterator(devRoot + "/serial/by-id", error)) {
        std::error_code ignored;
        // A dangling link is still listed, but with an empty target.
        const fs::path target = fs::canonical(entry.path(), ignored);
        links.push_back({entry.path().string(), target.string()});
    }
    std::sort(links.begin(), links.end(),
              [](const PresentDevice& a, const PresentDevice& b) { return a.path < b.path; });
    // Plain device names come first, then the by-id links in path order.
    found.insert(found.end(), links.begin(), links.end());
    return found;
}

std::string canonicalDevice(const std::string& device)
{
    std::error_code ignored;
    const fs::path resolved = fs::weakly_canonical(device, ignored);
    // weakly_canonical resolves the part of the path that exists. If it fails, the empty result
    // falls back to the name as given.
    return resolved.empty() ? device : resolved.string();
}

}  // namespace glyphfeed
