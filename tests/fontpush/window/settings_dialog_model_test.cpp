/*
 * Drives SettingsDialogModel without a window. Each table row builds a fresh model from stored
 * settings and one shared eight-line port map, replays its events in order, and then compares
 * every shown value: the radio indices, the number list's selection and size, the selected
 * port-map row, the device box and the status line. A separate test runs a sequence of mappings
 * and checks that chosen() hands back only the map lines whose final state differs from the stored
 * map, ordered by COM number. A last test checks the two-column number text.
 */
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "settings_dialog_model.h"

namespace glyphfeed {

namespace {

// The settings dialog's table of events, without a window: what each event changes and what the
// dialog then shows.

// An event as the dialog's control that causes it passes it on.
using Event = std::function<void(SettingsDialogModel&)>;

// Each factory captures its argument by value, so a row's events are built once in the static
// table and can be replayed on every fresh model.
Event cardClicked(int index) { return [=](SettingsDialogModel& model) { model.checkCard(index); }; }
Event portClicked(int index) { return [=](SettingsDialogModel& model) { model.checkPort(index); }; }
Event rateClicked(int index) { return [=](SettingsDialogModel& model) { model.checkRate(index); }; }
Event numberPicked(int entry) { return [=](SettingsDialogModel& model) { model.pickNumber(entry); }; }
Event rowChosen(int com) { return [=](SettingsDialogModel& model) { model.selectRow(com); }; }
Event mapped(std::string device) { return [=](SettingsDialogModel& model) { model.mapDevice(device); }; }
// An empty device maps the selected row back to its default, for example COM3 back to /dev/ttyS2.
Event restoredDefault() { return mapped({}); }

struct Shown {
    // numberEntry is the selected list index, or -1 when none is selected. numberCount is 64 on
    // card A and 32 on card B.
    int card, port, rate, numberEntry, numberCount;
    // True only on card B, in every row.
    bool fastestRateEnabled;
    // The COM number of the selected port-map row, from 1 to 8, not a 0-based index: port index 4
    // shows row 5.
    int row;
    const char* device;  // the device box
    const char* status;  // the status line
};

struct EventCase {
    const char* name;
    LinkSettings stored;
    std::vector<Event> events;
    Shown shown;
};

// gtest prints a parameter with PrintTo, so a failure names the row instead of dumping its bytes.
void PrintTo(const EventCase& row, std::ostream* out) { *out << row.name; }

// The stored port map of every row: COM2 a relative path, which an upload refuses; COM3 an adapter.
const PortMapLines kStoredMap{"", "ttyUSB0", "/dev/ttyUSB2", "", "", "", "", ""};

// The status expected on opening when stored COM2's relative path ttyUSB0 is selected.
constexpr char kStoredRefused[] = "COM2=ttyUSB0 无效: 应为 COMn=设备, 如 COM1=/dev/ttyUSB0 (n 为 1-8, 设备为空时删除)";
// The same refusal message, for a relative path typed for COM4.
constexpr char kTypedRefused[] = "COM4=ttyUSB0 无效: 应为 COMn=设备, 如 COM1=/dev/ttyUSB0 (n 为 1-8, 设备为空时删除)";

// Example "InitialisationWithCardBAt57600": port 3 checks index 2 and selects row 3, whose stored
// line shows /dev/ttyUSB2; card B lists 32 numbers and enables the fastest rate. In
// "RelativePathRefused", row 4 keeps its default /dev/ttyS3 and only the status changes.
const EventCase kEventCases[] = {
    {"InitialisationWithNothingStored", {}, {}, {0, 0, 2, 0, 64, false, 1, "/dev/ttyS0", ""}},
    {"InitialisationWithCardBAt57600", {80, 3, 57600, 31}, {}, {1, 2, 4, 31, 32, true, 3, "/dev/ttyUSB2", ""}},
    {"CardAClickedMoves57600To38400AndKeepsTheNumber", {80, 1, 57600, 9}, {cardClicked(0)},
     {0, 0, 3, 9, 64, false, 1, "/dev/ttyS0", ""}},
    {"CardBClickedWithNumber40ResetsIt", {}, {numberPicked(40), cardClicked(1)},
     {1, 0, 2, 0, 32, true, 1, "/dev/ttyS0", ""}},
    {"CardANumberBeyond63SelectsNoEntry", {64, 1, 28800, 70}, {}, {0, 0, 2, -1, 64, false, 1, "/dev/ttyS0", ""}},
    {"PortClickedShowsItsRow", {}, {portClicked(4)}, {0, 4, 2, 0, 64, false, 5, "/dev/ttyS4", ""}},
    {"StoredRelativeLineShowsWhyItIsRefused", {64, 2, 28800, 0}, {}, {0, 1, 2, 0, 64, false, 2, "ttyUSB0", kStoredRefused}},
    {"RateClicked", {}, {rateClicked(0)}, {0, 0, 0, 0, 64, false, 1, "/dev/ttyS0", ""}},
    {"MapToADevice", {}, {rowChosen(6), mapped("/dev/pts/7")},
     {0, 0, 2, 0, 64, false, 6, "/dev/pts/7", "COM6 现在对应 /dev/pts/7, 按\"确定\"保存"}},
    {"RestoreTheDefault", {}, {rowChosen(3), restoredDefault()},
     {0, 0, 2, 0, 64, false, 3, "/dev/ttyS2", "COM3 现在对应 /dev/ttyS2 (默认), 按\"确定\"保存"}},
    {"RelativePathRefused", {}, {rowChosen(4), mapped("ttyUSB0")},
     {0, 0, 2, 0, 64, false, 4, "/dev/ttyS3", kTypedRefused}},
    {"PathThatIsNoUtf8Refused", {}, {rowChosen(4), mapped("/dev/tty\xff")},
     {0, 0, 2, 0, 64, false, 4, "/dev/ttyS3",
      "COM4 的设备路径不是有效的 UTF-8 文本，设置文件无法原样保存它，什么也没有保存"}},
};

class SettingsDialogEvents : public testing::TestWithParam<EventCase> {};

TEST_P(SettingsDialogEvents, ShowWhatTheDialogShows)
{
    const EventCase& row = GetParam();
    // Each row gets a fresh model, so one row's events never carry over into another.
    SettingsDialogModel model(row.stored, kStoredMap);
    for (const Event& event : row.events)
        event(model);
    const Shown& shown = row.shown;
    EXPECT_EQ(model.cardIndex(), shown.card);
    EXPECT_EQ(model.portIndex(), shown.port);
    EXPECT_EQ(model.rateIndex(), shown.rate);
    EXPECT_EQ(model.numberEntry(), shown.numberEntry);
    EXPECT_EQ(model.numberCount(), shown.numberCount);
    EXPECT_EQ(model.fastestRateEnabled(), shown.fastestRateEnabled);
    EXPECT_EQ(model.currentRow(), shown.row);
    EXPECT_EQ(model.deviceText(), shown.device);
    EXPECT_EQ(model.status(), shown.status);
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsDialogEvents, testing::ValuesIn(kEventCases),
                         [](const testing::TestParamInfo<EventCase>& row) { return std::string(row.param.name); });

// Trace: checking port index 4 selects the COM5 row, so the first mapping lands there. Returning
// COM1 from its stored /dev/ttyUSB0 to the default is a change. COM2, mapped and then restored,
// ends as stored and drops out. The result lists COM1 before COM5 even though COM5 changed first.
TEST(SettingsDialogModel, OkHandsBackTheChoicesAndOnlyTheChangedLinesOfThePortMap)
{
    SettingsDialogModel model(LinkSettings{}, {"/dev/ttyUSB0", "", "", "", "", "", "", ""});
    model.checkPort(4);
    model.checkRate(1);
    // Switching to card B after choosing 14400 keeps that rate, so 14400 comes back.
    model.checkCard(1);
    model.pickNumber(7);
    model.mapDevice("/dev/ttyACM0");      // COM5, the checked port's row
    model.mapDevice("/dev/tty\xff");      // refused: nothing changes
    model.selectRow(1);
    model.mapDevice("");                  // COM1 back to its default
    model.selectRow(2);
    model.mapDevice("/dev/ttyS1");        // COM2 to its own default device: a line, so a change
    model.mapDevice("");                  // and back: no change
    const LinkSettingsChange chosen = model.chosen();
    EXPECT_EQ(chosen.settings.cardType, 80);
    EXPECT_EQ(chosen.settings.commPort, 5);
    EXPECT_EQ(chosen.settings.baudRate, 14400);
    EXPECT_EQ(chosen.settings.cardNumber, 7);
    EXPECT_TRUE(chosen.portChosen);
    ASSERT_EQ(chosen.portMap.size(), 2u);
    EXPECT_EQ(chosen.portMap[0].comNumber, 1);
    EXPECT_EQ(chosen.portMap[0].device, "");
    EXPECT_EQ(chosen.portMap[1].comNumber, 5);
    EXPECT_EQ(chosen.portMap[1].device, "/dev/ttyACM0");
}

TEST(SettingsDialogModel, NumberListEntriesAreTwoColumnsWide)
{
    // Numbers below 10 get a leading space, so " 0" and "63" are the same width.
    EXPECT_EQ(SettingsDialogModel::numberText(0), " 0");
    EXPECT_EQ(SettingsDialogModel::numberText(63), "63");
}

}  // namespace

}  // namespace glyphfeed
