/*
 * Keeps the settings dialog's state without widgets: the four choices, the stored port, the
 * editable port map, the current port-map row and a status line. Each event method changes that
 * state, the dialog reads the results through the getters, and chosen() turns it into the change
 * handed back.
 */
#include "settings_dialog_model.h"

#include <cstdio>

#include "fontpush_messages.h"

namespace glyphfeed {

SettingsDialogModel::SettingsDialogModel(const LinkSettings& shown, PortMapLines portMap)
    : choice_(fitToCardType(choiceFor(shown))), storedPort_(shown.commPort), portMap_(std::move(portMap))
{
    // Starts on the checked port's row, or the first COM when no port is checked (portIndex -1).
    selectRow(choice_.portIndex >= 0 ? choice_.portIndex + kFirstComPort : kFirstComPort);
}

void SettingsDialogModel::checkCard(int index)
{
    choice_.cardIndex = index;
    choice_ = fitToCardType(choice_);
}

void SettingsDialogModel::checkPort(int index)
{
    choice_.portIndex = index;
    selectRow(index + kFirstComPort);
}

void SettingsDialogModel::checkRate(int index)
{
    choice_.rateIndex = index;
}

void SettingsDialogModel::pickNumber(int entry)
{
    choice_.number = entry;
}

void SettingsDialogModel::selectRow(int com)
{
    currentRow_ = com;
    // A stored line that is no device path shows why an upload on it is refused.
    const std::string& line = portMap_.lineOf(com);
    // The status is cleared when the line has no problem, so moving to another row never keeps the
    // previous row's message.
    status_ = portLineProblem(line) ? portAssignmentRefusal({com, line}) : std::string();
}

void SettingsDialogModel::mapDevice(const std::string& device)
{
    const int com = currentRow_;
    if (const Status<LinkPort> mapped = portMap_.map(com, device); !mapped) {
        // On refusal only the status changes here; the success text below is not built.
        status_ = portAssignmentRefusal(mapped.failure());
        return;
    }
    status_ = "COM" + std::to_string(com) + " 现在对应 " + portMap_.deviceOf(com) +
              (portMap_.lineOf(com).empty() ? " (默认)" : "") + ", 按\"确定\"保存";
}

LinkSettingsChange SettingsDialogModel::chosen() const
{
    LinkSettingsChange change =
        changeFor({choice_.cardIndex, choice_.portIndex, choice_.rateIndex, numberEntry()}, storedPort_);
    change.portMap = portMap_.changes();
    return change;
}

bool SettingsDialogModel::fastestRateEnabled() const
{
    // True when the card type's fastest rate reaches the last entry of kLinkRates.
    return fastestRate(cardKindOfIndex(choice_.cardIndex)) >= kLinkRates.back();
}

int SettingsDialogModel::numberCount() const
{
    return cardNumberCount(cardKindOfIndex(choice_.cardIndex));
}

std::string SettingsDialogModel::numberText(int number)
{
    char text[16];
    // "%2d" pads one digit with a space, so 5 becomes " 5" and lines up with two-digit entries; 16
    // bytes hold any int.
    std::snprintf(text, sizeof text, "%2d", number);
    return text;
}

int SettingsDialogModel::numberEntry() const
{
    // A number the current card type cannot offer, such as 40 when numberCount() is 32, gives -1:
    // no entry is selected and chosen() hands back -1 for it.
    return choice_.number >= 0 && choice_.number < numberCount() ? choice_.number : -1;
}

std::string SettingsDialogModel::rowText(int com) const
{
    return "COM" + std::to_string(com) + "  " + portMap_.deviceOf(com);
}

std::string SettingsDialogModel::deviceText() const
{
    return portMap_.deviceOf(currentRow_);
}

}  // namespace glyphfeed
