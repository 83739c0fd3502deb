#include "link_settings_editing.h"

#include <iostream>

#include "message_box.h"
#include "settings_dialog.h"
#include "settings_messages.h"
#include "stored_link_settings.h"

namespace {

constexpr char kNotStored[] = "参数保存失败!";

// Stores the settings chosen in `dialog`; false, with the user told, when they could not be stored.
bool storeChosenSettings(const LinkSettings& chosen, QWidget& dialog)
{
    const Status<SettingsFailure> stored = storeLinkSettings(chosen);
    if (stored)
        return true;
    std::cerr << "fontpush: " << kNotStored << ' ' << settingsFailureText(stored.failure()) << std::endl;
    // Under the dialog's own caption, "参数设置".
    ui::showMessage(&dialog, QString::fromUtf8(kNotStored), dialog.windowTitle());
    return false;
}

}  // namespace

void editLinkSettings(QWidget* owner)
{
    SettingsDialog dialog(loadLinkSettings(), owner);
    dialog.setAcceptance([&dialog](const LinkSettings& chosen) { return storeChosenSettings(chosen, dialog); });
    dialog.exec();
}
