#include "port_failure.h"

#include <QSettings>

#include "device_error.h"
#include "settings_file.h"

namespace {

std::string settingsFile()
{
    return openUserSettingsFile(QString::fromLatin1(kLinkSettingsFile))->fileName().toStdString();
}

}  // namespace

std::string describeOpenFailure(const FontLink::OpenFailure& failure, const LinkSettings& settings)
{
    if (failure.device.empty()) {
        return "fontpush: the link settings were refused: card type " + std::to_string(settings.cardType) +
               ", COM" + std::to_string(settings.commPort) + ", " + std::to_string(settings.baudRate) +
               " baud, card number " + std::to_string(settings.cardNumber) + "\n";
    }
    std::string text = "fontpush: cannot open " + failure.device + ": " + systemErrorText(failure.error) + "\n";
    text += deviceErrorAdvice(failure.device, failure.error);
    if (isMissingDevice(failure.error)) {
        const std::string port = "COM" + std::to_string(settings.commPort);
        text += "fontpush: the device of " + port + " is set in the group [Ports] of " + settingsFile() +
                ", for example " + port + "=" + exampleComDevice() + "\n";
    }
    return text;
}
