#include "control_registration.h"

#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace registrar {

std::string executableDirectory()
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < buffer.size()) {
            const std::string path(buffer.data(), static_cast<std::size_t>(length));
            const std::size_t slash = path.rfind('/');
            if (slash == std::string::npos)
                return {};
            return slash == 0 ? std::string("/") : path.substr(0, slash);
        }
        // The link may have been cut short; try again with room to spare.
        buffer.resize(buffer.size() * 2);
    }
}

std::string controlPath(const std::string& directory, const std::string& fileName)
{
    if (directory.empty())
        return {};
    return directory.back() == '/' ? directory + fileName : directory + '/' + fileName;
}

Registration registerControlAt(const std::string& path)
{
    Registration result{path, RegistrationOutcome::NotLoaded, {}, nullptr};
    result.library = ControlLibrary::load(path, result.error);
    if (!result.library)
        return result;

    using RegisterEntry = std::int32_t (*)();
    const auto registerServer = reinterpret_cast<RegisterEntry>(result.library->entry(kRegisterEntry));
    if (registerServer == nullptr) {
        result.outcome = RegistrationOutcome::NoEntry;
        result.error = std::string("no entry ") + kRegisterEntry;
        return result;
    }
    const std::int32_t status = registerServer();
    if (status < 0) {
        result.outcome = RegistrationOutcome::EntryFailed;
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(static_cast<std::uint32_t>(status)));
        result.error = kRegisterEntry + (" returned status " + std::to_string(status) + " (" + hex + ")");
        return result;
    }
    result.outcome = RegistrationOutcome::Registered;
    return result;
}

std::string failureReport(const Registration& registration)
{
    return "ctlsetup: cannot register \"" + registration.path + "\": " + registration.error;
}

void unloadIfEntryFailed(Registration& registration)
{
    if (registration.outcome == RegistrationOutcome::EntryFailed)
        registration.library.reset();
}

}  // namespace registrar
