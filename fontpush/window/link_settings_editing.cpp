#include "link_settings_editing.h"

#include "failure_report.h"
#include "message_box.h"
#include "port_map.h"
#include "settings_dialog.h"
#include "settings_messages.h"
#include "stored_link_settings.h"
#include "upload_messages.h"

namespace glyphfeed {

namespace {

constexpr char kNotStored[] = "参数保存失败!";

// Stores what was chosen in `dialog`; false, with the user told, when it could not be stored.
bool storeChosenSettings(const LinkSettingsChange& chosen, QWidget& dialog)
{
    const Status<SettingsFailure> stored = storeLinkSettings(chosen);
    if (stored)
        return true;
    reportOnStandardError(errorLine(std::string(kNotStored) + ' ' + settingsFailureText(stored.failure())));
    // Under the dialog's own caption, "参数设置".
    showMessage(&dialog, QString::fromUtf8(kNotStored), dialog.windowTitle());
    return false;
}

PortMapChoice::Lines storedPortMap()
{
    PortMapChoice::Lines lines;
    for (int com = kFirstComPort; com <= kLastComPort; ++com)
        lines[static_cast<std::size_t>(com - kFirstComPort)] = portMapEntry(com);
    return lines;
}

}  // namespace

void editLinkSettings(QWidget* owner, const std::vector<PresentDevice>& present)
{
    const LoadedLinkSettings stored = loadLinkSettings();
    if (stored.failure)
        reportOnStandardError(errorLine(defaultsInsteadText(*stored.failure)));
    SettingsDialog dialog(stored.settings, storedPortMap(), present, owner);
    dialog.setAcceptance([&dialog](const LinkSettingsChange& chosen) { return storeChosenSettings(chosen, dialog); });
    dialog.exec();
}

}  // namespace glyphfeed
