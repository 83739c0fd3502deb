/*
 * Tests parseCardOptions, which reads cardsim's command line. It covers the card type letters
 * taken, the defaults of options left out, and each value given either after an equals sign or as
 * the next word. A table of command lines, each refused with its own message, follows. The parse
 * helper builds an argv whose first word is the program name, as a process receives it.
 */
#include "card_options.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphfeed {

namespace {

// argv holds only pointers into the caller's strings, so words must stay alive until
// parseCardOptions returns.
CardCommandLine parse(const std::vector<std::string>& words)
{
    std::vector<const char*> argv{"cardsim"};
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    return parseCardOptions(static_cast<int>(argv.size()), argv.data());
}

// Case does not matter for B; the old name CardB and numeric codes are refused, as kRefusals
// shows.
TEST(CardsimOptions, TakeTheCardTypeAsFontpushDoes)
{
    const struct {
        const char* value;
        CardKind kind;
    } rows[] = {{"A", CardKind::CardA}, {"B", CardKind::CardB}, {"b", CardKind::CardB}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const CardCommandLine commandLine = parse({"--card-type", row.value});
        // On failure the mistake is described, so the message shows why the value was refused.
        ASSERT_EQ(commandLine.parsed.request, Request::Run) << describe(commandLine.parsed.mistake);
        EXPECT_EQ(commandLine.options.cardKind, row.kind);
    }
}

TEST(CardsimOptions, LeftOutKeepTheirDefaults)
{
    const CardCommandLine commandLine = parse({});
    ASSERT_EQ(commandLine.parsed.request, Request::Run);
    EXPECT_EQ(commandLine.options.cardKind, CardKind::CardA);
    // With no --card-number only card 0 is set, and with no --access-code a 16-character code is
    // still present.
    EXPECT_EQ(commandLine.options.cardNumbers, CardNumbers().set(0));
    EXPECT_EQ(commandLine.options.accessCode.size(), 16u);
    EXPECT_EQ(commandLine.options.hangupAfterBlocks, -1);
}

TEST(CardsimOptions, EveryValueInBothSpellings)
{
    // Mixes --name=value and --name value on purpose; --card-number=2,5 gives two cards, not the
    // range from 2 to 5.
    const CardCommandLine commandLine =
        parse({"--link=/tmp/card", "--image", "/tmp/card.bin", "--card-number=2,5", "--access-code",
               "0000000000000000", "--reply-delay=150", "--stray-xoff", "1", "--pace", "57600", "--silent"});
    ASSERT_EQ(commandLine.parsed.request, Request::Run) << describe(commandLine.parsed.mistake);
    const CardOptions& options = commandLine.options;
    EXPECT_EQ(options.linkPath, "/tmp/card");
    EXPECT_EQ(options.imagePath, "/tmp/card.bin");
    EXPECT_EQ(options.cardNumbers, CardNumbers().set(2).set(5));
    EXPECT_EQ(options.accessCode, "0000000000000000");
    EXPECT_EQ(options.replyDelayMs, 150);
    EXPECT_EQ(options.strayXoffBefore, 1);
    EXPECT_EQ(options.paceRate, 57600);
    EXPECT_TRUE(options.silent);
}

// Each row has one fault.
struct RefusalCase {
    const char* name;
    std::vector<std::string> words;
    const char* mistake;
};

// Each message names the option and repeats its value in quotes. --stray-xoff counts from 1,
// --link may appear once, and a bare argument or Qt's own -platform is refused, since cardsim
// takes only its own options.
const RefusalCase kRefusals[] = {
    {"OldCardTypeName", {"--card-type", "CardB"}, "选项 --card-type 的值 \"CardB\" 无效: 应为 A 或 B"},
    {"CardTypeCode", {"--card-type", "64"}, "选项 --card-type 的值 \"64\" 无效: 应为 A 或 B"},
    {"CardNumberBeyond63", {"--card-number", "0-64"}, "选项 --card-number 的值 \"0-64\" 无效: 卡号 64 超出 0-63"},
    {"ShortAccessCode", {"--access-code", "123"}, "选项 --access-code 的值 \"123\" 无效: 应为 16 位十进制数字"},
    {"NegativeCount", {"--drop-replies", "-1"}, "选项 --drop-replies 的值 \"-1\" 无效: 应为不小于 0 的整数"},
    {"DelayTooLong", {"--reply-delay", "600001"}, "选项 --reply-delay 的值 \"600001\" 无效: 应为 0 到 600000 之间的整数"},
    {"NotANumber", {"--pace", "fast"}, "选项 --pace 的值 \"fast\" 无效: 应为 50 到 4000000 之间的整数"},
    {"StrayXoffBeforeTheFirst", {"--stray-xoff", "0"}, "选项 --stray-xoff 的值 \"0\" 无效: 应为不小于 1 的整数"},
    {"MissingValue", {"--link"}, "选项 --link 需要一个值"},
    {"TwoLinks", {"--link", "/tmp/a", "--link", "/tmp/b"}, "选项 --link 只能给一次"},
    {"Argument", {"/tmp/card"}, "多余的参数 /tmp/card: cardsim 只有选项"},
    {"QtOption", {"-platform", "offscreen"}, "未知选项 -platform"},
};

class CardsimRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(CardsimRefusal, NamesTheFault)
{
    const CardCommandLine commandLine = parse(GetParam().words);
    // Asserted first, so describe() is only compared when the line was really refused.
    ASSERT_EQ(commandLine.parsed.request, Request::Refuse);
    EXPECT_EQ(describe(commandLine.parsed.mistake), GetParam().mistake);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, CardsimRefusal, testing::ValuesIn(kRefusals), RowName());

}  // namespace

}  // namespace glyphfeed
