#pragma once

#include <optional>
#include <string>

#include "port_map_choice.h"
#include "settings_choice.h"

namespace glyphfeed {

// What the settings dialog does, without a toolkit: each event the user causes (a card type, port or
// rate checked, a card number picked, a row of the port map chosen, "映射", "恢复默认", "确定") and
// what the dialog then shows. The dialog's controls only pass their events here and show the answers;
// "取消" hands back nothing and needs no model.
class SettingsDialogModel {
public:
    // `shown`: the stored settings; `portMap`: each COM number's stored line ("" for none).
    SettingsDialogModel(const LinkSettings& shown, PortMapLines portMap);

    // "A型卡" (0) or "B型卡" (1) checked: the number list is refilled for the card type, which may
    // move 57600 to 38400 and a number beyond 31 to 0.
    void checkCard(int index);
    // Com1 (0) to Com8 (7) checked; its row of the port map becomes the current one.
    void checkPort(int index);
    // 9600 (0) to 57600 (4) checked.
    void checkRate(int index);
    // The user picks entry `entry` of the number list: the card number worked with from now on.
    void pickNumber(int entry);
    // The row of COM`com` in the port map becomes the current one.
    void selectRow(int com);
    // "映射" (or Enter in the device box) with `device`, "恢复默认" with "": the current row's COM
    // number to that device, or the reason it is refused in the status line.
    void mapDevice(const std::string& device);
    // "确定": what the dialog hands back, the four values (the port only when one is checked) and the
    // lines of the port map that were changed.
    LinkSettingsChange chosen() const;

    // The checked button of each group, -1 for none.
    int cardIndex() const { return choice_.cardIndex; }
    int portIndex() const { return choice_.portIndex; }
    int rateIndex() const { return choice_.rateIndex; }
    // Whether "57600" may be checked: a CardB card only.
    bool fastestRateEnabled() const;
    // The entries of the number list, " 0" to "63" ("%2d"), and the one selected (-1 for none).
    int numberCount() const;
    static std::string numberText(int number);
    int numberEntry() const;

    // The current row of the port map, its COM number; each row's text ("COM3  /dev/ttyUSB0"); what
    // the device box shows for the current row; and the status line under them.
    int currentRow() const { return currentRow_; }
    std::string rowText(int com) const;
    std::string deviceText() const;
    const std::string& status() const { return status_; }

private:
    SettingsChoice choice_;
    int storedPort_;
    PortMapChoice portMap_;
    int currentRow_ = kFirstComPort;
    std::string status_;
};

}  // namespace glyphfeed
