#include "link_settings_editing.h"

#include "failure_report.h"
#include "fontpush_messages.h"
#include "message_box.h"
#include "settings_dialog.h"
#include "settings_messages.h"
#include "user_settings.h"

namespace glyphfeed {

namespace {

constexpr char kNotStored[] = "参数保存失败!";

// Stores what was chosen in `dialog`; false, with the user told, when it could not be stored.
bool storeChosenSettings(const LinkSettingsChange& chosen, QWidget& dialog)
{
    const Status<SettingsFailure> stored = storeSettings({chosen.settings, chosen.portChosen, chosen.portMap, std::nullopt, std::nullopt});
    if (stored)
        return true;
    reportOnStandardError(errorLine(std::string(kNotStored) + ' ' + settingsFailureText(stored.failure())));
    // Under the dialog's own caption, "参数设置".
    showMessage(&dialog, QString::fromUtf8(kNotStored), dialog.windowTitle());
    return false;
}

}  // namespace

void editLinkSettings(QWidget* owner, const std::vector<PresentDevice>& present)
{
    // Read once for the dialog: the four values and the port map together.
    const StoredLinkSettings stored = readUserSettings().link;
    if (stored.failure)
        reportOnStandardError(errorLine(defaultsInsteadText(*stored.failure)));
    SettingsDialog dialog(stored.settings, stored.portMap, present, owner);
    dialog.setAcceptance([&dialog](const LinkSettingsChange& chosen) { return storeChosenSettings(chosen, dialog); });
    dialog.exec();
}

}  // namespace glyphfeed
