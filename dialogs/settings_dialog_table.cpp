/*
 * Lays out fontpush's settings dialog as a table of controls: the card, port and rate radio groups
 * with the card number list on the left, OK and Cancel under them, and the map of COM ports to
 * devices on the right. The order of the table is the order of the Tab key.
 */
#include "settings_dialog_table.h"

namespace glyphfeed {

// kGroupStart opens each radio group, which runs to the next control that is not a radio button:
// the card pair ends at the "编号:" text, and the ports end at the rate box. Port ids run on from
// kCom1, so COM n is kCom1 + n − 1 (Com5 is 1010). The rates run in table order from kRate9600
// (1014) to kRate57600 (1018). The port map comes after OK and Cancel, so Tab reaches it last, and
// the texts of its list and combo box name them for screen readers.
const DialogTemplate kSettingsDialogTemplate{
    "参数设置", 400, 197, DialogFrame::Captioned,
    {
        {kStaticId, ControlKind::GroupBox, " 控制卡 ", 8, 6, 165, 30},
        {SettingsDialogControls::kCardA, ControlKind::RadioButton, "A型卡", 21, 20, 36, 10, kGroupStart},
        {SettingsDialogControls::kCardB, ControlKind::RadioButton, "B型卡", 66, 20, 36, 10},
        {kStaticId, ControlKind::StaticText, "编号:", 110, 20, 20, 8},
        {SettingsDialogControls::kNumberList, ControlKind::DropDownList, "", 132, 17, 36, 148},
        {kStaticId, ControlKind::GroupBox, " 通讯端口 ", 8, 42, 165, 43},
        {SettingsDialogControls::kCom1, ControlKind::RadioButton, "Com1", 16, 55, 32, 10, kGroupStart},
        {1007, ControlKind::RadioButton, "Com2", 56, 55, 32, 10},
        {1008, ControlKind::RadioButton, "Com3", 96, 55, 32, 10},
        {1009, ControlKind::RadioButton, "Com4", 136, 55, 32, 10},
        {1010, ControlKind::RadioButton, "Com5", 16, 70, 32, 10},
        {1011, ControlKind::RadioButton, "Com6", 56, 70, 32, 10},
        {1012, ControlKind::RadioButton, "Com7", 96, 70, 32, 10},
        {1013, ControlKind::RadioButton, "Com8", 136, 70, 32, 10},
        {kStaticId, ControlKind::GroupBox, " 通讯速率 ", 8, 91, 165, 43},
        {SettingsDialogControls::kRate9600, ControlKind::RadioButton, " 9600", 16, 103, 36, 10, kGroupStart},
        {1015, ControlKind::RadioButton, "14400", 76, 103, 36, 10},
        {1016, ControlKind::RadioButton, "28800", 130, 103, 36, 10},
        {1017, ControlKind::RadioButton, "38400", 16, 118, 36, 10},
        {SettingsDialogControls::kRate57600, ControlKind::RadioButton, "57600", 76, 118, 36, 10},
        {kStaticId, ControlKind::StaticText, "   汉字库的发送时间较长，通讯环境好时可选\n\n高的速率通讯。", 8, 141, 165,
         25},
        {kIdOk, ControlKind::DefaultPushButton, "确定", 41, 177, 40, 14},
        {kIdCancel, ControlKind::PushButton, "取消", 99, 177, 40, 14},
        // The port map, beside the settings: after them in the Tab order.
        {kStaticId, ControlKind::GroupBox, " 串口对应的设备 ", 180, 6, 212, 185},
        {SettingsDialogControls::kPortMapList, ControlKind::ListBox, "串口对应的设备", 188, 18, 196, 78},
        {SettingsDialogControls::kDeviceLabel, ControlKind::StaticText, "设备:", 188, 104, 22, 8},
        {SettingsDialogControls::kDeviceBox, ControlKind::ComboBox, "设备", 212, 102, 172, 100},
        {SettingsDialogControls::kMapButton, ControlKind::PushButton, "映射", 212, 120, 40, 14},
        {SettingsDialogControls::kDefaultDeviceButton, ControlKind::PushButton, "恢复默认", 258, 120, 44, 14},
        {SettingsDialogControls::kPortMapStatus, ControlKind::StatusLine, "串口映射的结果", 188, 140, 196, 44},
    }};

}  // namespace glyphfeed
