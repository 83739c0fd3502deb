#include "control_registration.h"

#include <cstdint>
#include <cstdio>

namespace registrar {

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
