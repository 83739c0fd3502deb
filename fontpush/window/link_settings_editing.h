#pragma once

#include <iosfwd>

#include "card_facts.h"

class QWidget;

// "设置...": the stored link settings shown in the settings dialog over `owner`; "确定" stores the
// choice as storeChosenSettings() does, "取消" stores nothing. A failure's reason goes to standard
// error.
void editLinkSettings(QWidget* owner);

// Stores the settings chosen in the settings dialog `dialog`. When they cannot be stored, the user
// sees "参数保存失败!" over it and `log` gets why; false then, and the dialog stays open with the
// choices made.
bool storeChosenSettings(const LinkSettings& chosen, QWidget& dialog, std::ostream& log);
