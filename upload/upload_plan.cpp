/*
 * Turns an upload request and the stored link settings into a checked UploadPlan before any port
 * opens. planUpload takes each setting from the request, or else from the stored settings, and
 * checks them in this order: card type, rate, card numbers, port. It returns a PlanFailure at the
 * first one that fails. It then resolves every port to a device and refuses two that share one.
 */
#include "upload_plan.h"

#include "card_kind.h"
#include "serial_devices.h"
#include "upload_sequence.h"

namespace glyphfeed {

namespace {

// Builds the InvalidStoredValue failure; the port-map and SamePort fields stay empty.
PlanFailure invalidStored(PlanFailure::Setting setting, int value)
{
    return {PlanFailure::What::InvalidStoredValue, setting, value, {}, {}, {}};
}

}  // namespace

LinkParameters UploadPlan::parametersFor(std::size_t line, int cardNumber) const
{
    LinkParameters parameters;
    parameters.cardType = cardType;
    // lines.at throws std::out_of_range for a line the plan does not have.
    parameters.port = lines.at(line).port;
    parameters.baudRate = baudRate;
    parameters.cardNumber = cardNumber;
    parameters.readTimeoutMs = kUploadReadTimeoutMs;
    parameters.display = {kUploadWidth, kUploadHeight, kUploadColourMode};
    return parameters;
}

Result<UploadPlan, PlanFailure> planUpload(const UploadRequest& request, const std::optional<std::string>& file,
                                           const StoredLinkSettings& storedSettings)
{
    using Setting = PlanFailure::Setting;
    const LinkSettings& stored = storedSettings.settings;
    UploadPlan plan;
    plan.cardType = request.cardType.value_or(stored.cardType);
    if (!cardKindOfCode(plan.cardType))
        return invalidStored(Setting::CardType, plan.cardType);
    plan.baudRate = request.baudRate.value_or(stored.baudRate);
    if (!isLinkRate(plan.baudRate))
        return invalidStored(Setting::Rate, plan.baudRate);
    // Card numbers given on the request are taken as they are; only the stored number is checked,
    // and only when it is used.
    if (request.cardNumbers)
        plan.cardNumbers = *request.cardNumbers;
    else if (isCardNumber(stored.cardNumber))
        plan.cardNumbers = {stored.cardNumber};
    else
        return invalidStored(Setting::CardNumber, stored.cardNumber);

    std::vector<LinkPort> ports = request.ports;
    // The stored port is used, and checked, only when the request names no port at all.
    if (ports.empty()) {
        if (!isComPort(stored.commPort))
            return invalidStored(Setting::Port, stored.commPort);
        ports.push_back({stored.commPort, {}});
    }
    std::vector<std::string> keys;
    for (const LinkPort& choice : ports) {
        PlannedLine line;
        if (choice.comNumber != 0) {
            line.name = "COM" + std::to_string(choice.comNumber);
            line.port = {choice.comNumber, deviceOfCom(storedSettings.portMap, choice.comNumber)};
            // Opened as it stands, a relative path would name a file in the working folder.
            if (!isDevicePath(line.port.device))
                return PlanFailure{PlanFailure::What::InvalidPortMapEntry, {}, choice.comNumber, {}, {}, line.port.device};
        } else {
            line.name = choice.device;
            line.port = {0, choice.device};
        }
        // keys[i] stays paired with plan.lines[i], so a clash names the earlier line first: COM1
        // mapped to the same device as a later /dev/ttyUSB0 gives SamePort with firstLine "COM1"
        // and secondLine "/dev/ttyUSB0".
        const std::string key = canonicalDevice(line.port.device);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key)
                return PlanFailure{PlanFailure::What::SamePort, {}, 0, plan.lines[i].name, line.name, line.port.device};
        }
        keys.push_back(key);
        plan.lines.push_back(std::move(line));
    }
    // Without a FILE, the library is looked for under kFontLibraryFileName.
    plan.fontPath = file.value_or(kFontLibraryFileName);
    return plan;
}

}  // namespace glyphfeed
