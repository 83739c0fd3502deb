/*
 * Checks two pure steps of the settings dialog against tables of cases. In the first table, stored
 * LinkSettings pass through choiceFor and then fitToCardType, and the result must be the checked
 * card, port and rate indices and the card number the dialog shows. In the second table, index
 * choices pass through changeFor, and the result must be the LinkSettings stored and whether a
 * port button was chosen. The extreme rows put INT_MIN and INT_MAX into each field in turn, and
 * RowName() gives each test instance its row's name.
 */
#include <climits>
#include <gtest/gtest.h>

#include "settings_choice.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

// The settings dialog's rules on stored values, extreme ones included: every value of int must
// show without overflow (the sanitizer build checks that too) and store something the link accepts.

struct ChoiceCase {
    const char* name;
    // Fields run in the order card type, port, rate, card number. A card type of 64 shows card A,
    // while 80, 0 and both int extremes show card B.
    LinkSettings stored;
    // Holds the card, port and rate indices and the number. An index of -1 means no button is
    // checked: for example, port 9 lies beyond the eight port buttons and shows -1.
    SettingsChoice shown;   // after fitting the card type, as the dialog shows it
};

// Example "CardAAt57600Shows38400": rate 57600 is index 4, which card A cannot offer, so the
// fitted rate index drops to 3. Number 5 stays as it is.
const ChoiceCase kChoiceCases[] = {
    {"Defaults", {64, 1, 28800, 0}, {0, 0, 2, 0}},
    {"CardBCom8At57600Number31", {80, 8, 57600, 31}, {1, 7, 4, 31}},
    {"CardAAt57600Shows38400", {64, 1, 57600, 5}, {0, 0, 3, 5}},
    {"CardBNumber32IsReset", {80, 1, 9600, 32}, {1, 0, 0, 0}},
    {"CardANumber64StaysAndSelectsNothing", {64, 1, 9600, 64}, {0, 0, 0, 64}},
    {"PortZeroChecksNone", {64, 0, 28800, 0}, {0, -1, 2, 0}},
    {"PortNineChecksNone", {64, 9, 28800, 0}, {0, -1, 2, 0}},
    {"LowestIntPortChecksNone", {64, INT_MIN, 28800, 0}, {0, -1, 2, 0}},
    {"HighestIntPortChecksNone", {64, INT_MAX, 28800, 0}, {0, -1, 2, 0}},
    {"LowestIntCardTypeIsCardB", {INT_MIN, 1, 28800, 0}, {1, 0, 2, 0}},
    {"HighestIntCardTypeIsCardB", {INT_MAX, 1, 28800, 0}, {1, 0, 2, 0}},
    {"LowestIntRateChecksNone", {64, 1, INT_MIN, 0}, {0, 0, -1, 0}},
    {"HighestIntRateChecksNone", {80, 1, INT_MAX, 0}, {1, 0, -1, 0}},
    {"LowestIntNumberSelectsNothing", {80, 1, 28800, INT_MIN}, {1, 0, 2, INT_MIN}},
    {"HighestIntNumberOnCardBIsReset", {80, 1, 28800, INT_MAX}, {1, 0, 2, 0}},
    {"HighestIntNumberOnCardAStays", {64, 1, 28800, INT_MAX}, {0, 0, 2, INT_MAX}},
};

class SettingsRulesShow : public testing::TestWithParam<ChoiceCase> {};

TEST_P(SettingsRulesShow, StoredValuesShowWithoutOverflow)
{
    // fitToCardType runs on choiceFor's result, so the rows expect indices after the card type's
    // limits apply. For example, card B's number 32 falls back to 0, while card A's 64 stays but
    // selects no list entry.
    const SettingsChoice shown = fitToCardType(choiceFor(GetParam().stored));
    EXPECT_EQ(shown.cardIndex, GetParam().shown.cardIndex);
    EXPECT_EQ(shown.portIndex, GetParam().shown.portIndex);
    EXPECT_EQ(shown.rateIndex, GetParam().shown.rateIndex);
    EXPECT_EQ(shown.number, GetParam().shown.number);
}

// RowName() is the name generator, so each test instance takes its case's name.
INSTANTIATE_TEST_SUITE_P(Stored, SettingsRulesShow, testing::ValuesIn(kChoiceCases), RowName());

struct SaveCase {
    const char* name;
    // Uses the same index layout as ChoiceCase::shown, with -1 meaning nothing is checked or
    // selected.
    SettingsChoice choice;   // with the list's selected entry as the number
    LinkSettings saved;
    // False when the port index is out of range, such as -1 or INT_MAX. In that case the stored
    // port is kept.
    bool portChosen;
};

// The port the dialog was given: kept when no port button is checked.
constexpr int kStoredPort = 12;

// Example "EveryChoice": card index 1 stores 80, port index 4 stores port 5, rate index 1 stores
// 14400, and number 7 stays 7.
const SaveCase kSaveCases[] = {
    {"EveryChoice", {1, 4, 1, 7}, {80, 5, 14400, 7}, true},
    {"CardAFirstButtons", {0, 0, 0, 0}, {64, 1, 9600, 0}, true},
    {"NoPortCheckedKeepsTheStoredPort", {0, -1, 2, 3}, {64, kStoredPort, 28800, 3}, false},
    {"NoRateCheckedStoresTheDefaultRate", {1, 1, -1, 3}, {80, 2, 28800, 3}, true},
    {"NoNumberSelectedStoresNumber0", {0, 3, 0, -1}, {64, 4, 9600, 0}, true},
    {"LastButtonsAndEntry", {1, 7, 4, 63}, {80, 8, 57600, 63}, true},
    {"ExtremeIndicesStoreDefaults", {INT_MIN, INT_MAX, INT_MAX, INT_MAX}, {80, kStoredPort, 28800, 0}, false},
    {"LowestIndicesStoreDefaults", {0, INT_MIN, INT_MIN, INT_MIN}, {64, kStoredPort, 28800, 0}, false},
};

class SettingsRulesSave : public testing::TestWithParam<SaveCase> {};

TEST_P(SettingsRulesSave, OkStoresValuesTheLinkAccepts)
{
    // kStoredPort is the port the dialog was given. It is used only when the port index checks no
    // button.
    const LinkSettingsChange change = changeFor(GetParam().choice, kStoredPort);
    const LinkSettings& saved = change.settings;
    EXPECT_EQ(saved.cardType, GetParam().saved.cardType);
    EXPECT_EQ(saved.commPort, GetParam().saved.commPort);
    EXPECT_EQ(saved.baudRate, GetParam().saved.baudRate);
    EXPECT_EQ(saved.cardNumber, GetParam().saved.cardNumber);
    EXPECT_EQ(change.portChosen, GetParam().portChosen);
    // No port map is passed to changeFor, so its change never carries map lines.
    EXPECT_TRUE(change.portMap.empty());
}

INSTANTIATE_TEST_SUITE_P(Choices, SettingsRulesSave, testing::ValuesIn(kSaveCases), RowName());

}  // namespace

}  // namespace glyphfeed
