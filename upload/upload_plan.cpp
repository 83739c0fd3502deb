#include "upload_plan.h"

#include "card_kind.h"
#include "serial_devices.h"
#include "upload_sequence.h"

namespace {

std::string invalidStored(const char* what, int value, const char* option)
{
    return "保存的设置中" + std::string(what) + " " + std::to_string(value) + " 无效, 请用 " + option + " 指定";
}

}  // namespace

LinkSettings UploadPlan::settingsFor(int cardNumber) const
{
    LinkSettings settings;
    settings.cardType = cardType;
    settings.baudRate = baudRate;
    settings.cardNumber = cardNumber;
    return settings;
}

std::optional<UploadPlan> planUpload(const UploadRequest& request, const std::optional<std::string>& file,
                                     const LinkSettings& stored,
                                     const std::function<std::string(int comNumber)>& deviceForCom,
                                     std::string& reason)
{
    UploadPlan plan;
    plan.cardType = request.cardType.value_or(stored.cardType);
    if (!cardKindOfCode(plan.cardType)) {
        reason = invalidStored("的控制卡类型", plan.cardType, "--card-type");
        return std::nullopt;
    }
    plan.baudRate = request.baudRate.value_or(stored.baudRate);
    if (!isLinkRate(plan.baudRate)) {
        reason = invalidStored("的波特率", plan.baudRate, "--rate");
        return std::nullopt;
    }
    if (request.cardNumbers) {
        plan.cardNumbers = *request.cardNumbers;
    } else if (stored.cardNumber >= 0 && stored.cardNumber <= 63) {
        plan.cardNumbers = {stored.cardNumber};
    } else {
        reason = invalidStored("的卡号", stored.cardNumber, "--number");
        return std::nullopt;
    }

    std::vector<LinkPort> ports = request.ports;
    if (ports.empty()) {
        if (stored.commPort < 1 || stored.commPort > 8) {
            reason = invalidStored("的串口号", stored.commPort, "--port");
            return std::nullopt;
        }
        ports.push_back({stored.commPort, {}});
    }
    std::vector<std::string> keys;
    for (const LinkPort& choice : ports) {
        PlannedLine line;
        if (choice.comNumber != 0) {
            line.name = "COM" + std::to_string(choice.comNumber);
            line.port = {choice.comNumber, deviceForCom(choice.comNumber)};
        } else {
            line.name = choice.device;
            line.port = {0, choice.device};
        }
        const std::string key = canonicalDevice(line.port.device);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) {
                reason = plan.lines[i].name + " 和 " + line.name + " 是同一个串口 " + line.port.device;
                return std::nullopt;
            }
        }
        keys.push_back(key);
        plan.lines.push_back(std::move(line));
    }
    plan.fontPath = file.value_or(kFontLibraryFileName);
    return plan;
}
