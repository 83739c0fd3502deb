#pragma once

#include "dialog_template.h"

namespace glyphfeed {

// fontpush's settings dialog: the card, port and rate groups, the card number, and beside them the
// map of COM numbers to devices.
struct SettingsDialogControls {
    static constexpr int kCardA = 1004;
    static constexpr int kCardB = 1005;
    static constexpr int kCom1 = 1006;
    static constexpr int kRate9600 = 1014;
    static constexpr int kRate57600 = 1018;
    static constexpr int kNumberList = 1019;
    static constexpr int kPortMapList = 1020;     // a row per COM number: "COM3  /dev/ttyUSB0"
    static constexpr int kDeviceBox = 1021;       // the device for the current row: picked or typed
    static constexpr int kMapButton = 1022;       // "映射": the current row's COM number to that device
    static constexpr int kDefaultDeviceButton = 1023;  // "恢复默认": back to /dev/ttyS{n-1}
    static constexpr int kPortMapStatus = 1024;   // what the last of those did, or why it was refused
    static constexpr int kDeviceLabel = 1025;     // "设备:", the device box's label
};

extern const DialogTemplate kSettingsDialogTemplate;

}  // namespace glyphfeed
