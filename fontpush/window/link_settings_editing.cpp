#include "link_settings_editing.h"

#include <iostream>

#include "message_box.h"
#include "settings_dialog.h"
#include "settings_messages.h"
#include "stored_link_settings.h"

namespace {

constexpr char kNotStored[] = "参数保存失败!";

}  // namespace

void editLinkSettings(QWidget* owner)
{
    SettingsDialog dialog(loadLinkSettings(), owner);
    dialog.setAcceptance(
        [&dialog](const LinkSettings& chosen) { return storeChosenSettings(chosen, dialog, std::cerr); });
    dialog.exec();
}

bool storeChosenSettings(const LinkSettings& chosen, QWidget& dialog, std::ostream& log)
{
    const Status<SettingsFailure> stored = storeLinkSettings(chosen);
    if (stored)
        return true;
    log << "fontpush: " << kNotStored << ' ' << settingsFailureText(stored.failure()) << std::endl;
    // Under the dialog's own caption, "参数设置".
    ui::showMessage(&dialog, QString::fromUtf8(kNotStored), dialog.windowTitle());
    return false;
}
