#pragma once

class QWidget;

// "设置...": the stored link settings shown in the settings dialog over `owner`; "确定" stores the
// choice, "取消" stores nothing. When the choice cannot be stored, the user sees "参数保存失败!" over
// the settings dialog, which stays open with the choices made, and standard error gets why.
void editLinkSettings(QWidget* owner);
