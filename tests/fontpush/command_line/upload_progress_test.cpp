/*
 * Tests the upload progress pieces. The text helpers cover durations, display width and bars.
 * LineProgress works out the time left. TerminalProgress draws lines that shrink to fit a column
 * count and redraws them in place at limited rates. LogProgress writes one line at each tenth of
 * each card. lineAt builds a line for card 3 with 511 blocks per card.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "captured_output.h"
#include "upload_progress.h"

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;
using Clock = LineProgress::Clock;

LineProgress lineAt(int blocksSent, int cardPosition = 0, int cardCount = 1)
{
    LineProgress line;
    line.label = "COM1 /dev/ttyUSB0";
    line.shortName = "COM1";
    line.cardNumber = 3;
    line.cardPosition = cardPosition;
    line.cardCount = cardCount;
    line.blocksSent = blocksSent;
    // Counts blocks over the whole line: 511 for each earlier card plus those sent to this one,
    // e.g. position 1 with 411 sent gives 922.
    line.lineBlocks = static_cast<long long>(cardPosition) * 511 + blocksSent;
    return line;
}

// The lines a terminal shows, escape sequences taken out.
std::vector<std::string> shownLines(const std::string& output)
{
    // Strips cursor-up and erase escapes and carriage returns, leaving only the text a reader
    // would see, split on newlines.
    const std::string plain = std::regex_replace(output, std::regex("\x1b\\[[0-9]*[AK]|\r"), "");
    std::vector<std::string> lines;
    std::istringstream in(plain);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

TEST(ProgressTexts, Durations)
{
    // Under an hour the text is m:ss and from an hour on h:mm:ss; no value gives --:--. E.g. 3723
    // s is 1 h 2 min 3 s, so 1:02:03.
    const struct {
        std::optional<std::chrono::seconds> duration;
        const char* text;
    } rows[] = {
        {std::nullopt, "--:--"}, {0s, "0:00"}, {59s, "0:59"}, {65s, "1:05"}, {3599s, "59:59"}, {3723s, "1:02:03"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(durationText(row.duration), row.text);
    }
}

TEST(ProgressTexts, ChineseCharactersTakeTwoColumnsAndAreNeverCut)
{
    // Each Chinese character takes two columns, so 卡号 3 is 2+2+1+1 = 6.
    EXPECT_EQ(displayWidth("COM1"), 4);
    EXPECT_EQ(displayWidth("卡号 3"), 6);
    EXPECT_EQ(displayWidth("剩余 0:47"), 9);
    EXPECT_EQ(fitToWidth("卡号 3", 6), "卡号 3");
    // Width 3 holds only one two-column character, because the second may not be cut in half.
    EXPECT_EQ(fitToWidth("卡号 3", 3), "卡");
    EXPECT_EQ(fitToWidth("卡号 3", 1), "");
    EXPECT_EQ(fitToWidth("ab卡", 3), "ab");
}

TEST(ProgressTexts, BarFillsInProportion)
{
    // Width 12 includes the two brackets, leaving 10 cells. 256 of 511 fills 5 and 510 of 511
    // fills 9, so only a finished card shows a full bar.
    EXPECT_EQ(progressBar(0, 511, 12), "[..........]");
    EXPECT_EQ(progressBar(256, 511, 12), "[#####.....]");
    EXPECT_EQ(progressBar(510, 511, 12), "[#########.]");
    EXPECT_EQ(progressBar(511, 511, 12), "[##########]");
}

TEST(ProgressTexts, TimeLeftCountsTheRestOfTheLineAtItsPace)
{
    LineProgress line = lineAt(0, 0, 2);
    const auto start = Clock::now();
    line.started = start;
    // With no block sent there is no pace, so timeLeft returns no value.
    EXPECT_FALSE(line.timeLeft(start + 10s)) << "no pace before the first block";

    // The time left rounds up: 922 blocks at 0.1 s each is 92.2 s, shown as 93.
    line = lineAt(100, 0, 2);
    line.started = start;
    // 100 blocks in 10 s; 2 × 511 − 100 = 922 blocks to go.
    EXPECT_EQ(line.timeLeft(start + 10s), std::chrono::seconds(93));

    line = lineAt(411, 1, 2);
    line.started = start;
    // 511 + 411 blocks in 92.2 s; 100 to go.
    EXPECT_EQ(line.timeLeft(start + 92200ms), std::chrono::seconds(10));
}

TEST(TerminalProgressLine, FitsTheTerminalWithEveryPart)
{
    // 256 blocks in 25.6 s is 0.1 s a block; the 255 left take 25.5 s, which shows as 0:26.
    LineProgress line = lineAt(256);
    line.started = Clock::now();
    const auto now = line.started + 25600ms;
    for (const int columns : {20, 40, 60, 80, 200}) {
        SCOPED_TRACE(columns);
        const std::string text = TerminalProgress::lineText(line, now, columns);
        // Every line stays at least one column short of the terminal width.
        EXPECT_LE(displayWidth(text), columns - 1) << text;
        if (columns >= 80) {
            EXPECT_NE(text.find("COM1 /dev/ttyUSB0  卡号 3 (1/1) [###"), std::string::npos) << text;
            EXPECT_NE(text.find("] 256/511  50%  剩余 0:26"), std::string::npos) << text;
        }
    }
    line.label = "COM1 /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";
    const std::string narrow = TerminalProgress::lineText(line, now, 60);
    // At 60 columns only the long label is cut and marked with two dots; every other part stays
    // whole.
    EXPECT_EQ(narrow, "COM1 /de..  卡号 3 (1/1) [####....] 256/511  50%  剩余 0:26") << "the long label gave way";

    line.ended = true;
    line.endText = "串口打不开";
    // An ended line shows its end text in place of the time left.
    EXPECT_NE(TerminalProgress::lineText(line, now, 100).find("50%  串口打不开"), std::string::npos);
}

TEST(TerminalProgressLine, OnANarrowTerminalGivesUpTheDeviceFirstAndKeepsTheNumbers)
{
    LineProgress line = lineAt(256);
    line.label = "COM1 /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";
    line.started = Clock::now();
    const auto now = line.started + 25600ms;
    // Each narrower row drops one more part: the device is shortened, then dropped, then the bar,
    // the card position, the card label with the wide spacing, the short name, and last the time
    // left.
    const struct {
        int columns;
        const char* text;
    } rows[] = {
        {58, "COM1 /..  卡号 3 (1/1) [####....] 256/511  50%  剩余 0:26"},
        {55, "COM1  卡号 3 (1/1) [####....] 256/511  50%  剩余 0:26"},
        {50, "COM1  卡号 3 (1/1)  256/511  50%  剩余 0:26"},
        {40, "COM1  卡号 3  256/511  50%  剩余 0:26"},
        {30, "COM1 256/511 50% 0:26"},
        {20, "256/511 50% 0:26"},
        {12, "256/511 50%"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.columns);
        const std::string text = TerminalProgress::lineText(line, now, row.columns);
        EXPECT_EQ(text, row.text);
        EXPECT_LE(displayWidth(text), row.columns - 1) << text;
    }
    line.ended = true;
    line.endText = "已中断";
    EXPECT_EQ(TerminalProgress::lineText(line, now, 30), "COM1 256/511 50% 已中断");
}

TEST(TerminalProgressView, RedrawsItsLinesInPlace)
{
    CapturedOutput out;
    // The width function always returns 80 columns.
    TerminalProgress view(out.file(), [] { return 80; });
    std::vector<LineProgress> lines = {lineAt(10), lineAt(20)};
    const auto start = Clock::now();

    view.refresh(lines, start);
    const std::string first = out.text();
    // The first escape in the first drawing is an erase-to-end-of-line, so no cursor movement
    // comes before it.
    EXPECT_EQ(first.find("\x1b["), first.find("\x1b[K")) << "the first drawing moves no cursor";
    EXPECT_EQ(shownLines(first).size(), 2u);

    lines[0].blocksSent = 11;
    view.changed(lines, 0, start + 10ms);
    // Redraws are held back until 100 ms after the last one, so the change made at 10 ms shows
    // only at 100 ms.
    view.refresh(lines, start + 50ms);
    EXPECT_EQ(out.text(), first) << "drawn again within a tenth of a second";

    view.refresh(lines, start + 100ms);
    const std::string second = out.text().substr(first.size());
    // ESC [2A moves the cursor up two lines, one for each line drawn.
    EXPECT_EQ(second.rfind("\x1b[2A\r", 0), 0u) << "back up two lines, then over each";
    const auto shown = shownLines(second);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find(" 11/511"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find(" 20/511"), std::string::npos) << shown[1];

    // With nothing changed, a redraw comes only when the time left can move, which is once a
    // second.
    view.refresh(lines, start + 900ms);
    EXPECT_EQ(out.text().size(), first.size() + second.size()) << "nothing changed, under a second";
    view.refresh(lines, start + 1100ms);
    EXPECT_GT(out.text().size(), first.size() + second.size()) << "the time left moves once a second";
}

TEST(LogProgressView, OneLineAtEachTenthOfEachCard)
{
    CapturedOutput out;
    LogProgress view(out.file());
    std::vector<LineProgress> lines = {lineAt(0, 0, 2)};
    const auto start = Clock::now();
    lines[0].started = start;
    for (int card = 0; card < 2; ++card) {
        lines[0].cardPosition = card;
        lines[0].cardNumber = 5 + card;
        for (int sent = 0; sent <= 511; ++sent) {
            lines[0].blocksSent = sent;
            lines[0].lineBlocks = card * 511 + sent;
            // Each call's time is 100 ms per block over the line, which keeps the pace at 0.1 s a
            // block.
            view.changed(lines, 0, start + std::chrono::milliseconds(100 * lines[0].lineBlocks));
        }
    }
    view.finish(lines, start);

    const auto shown = shownLines(out.text());
    // Nine lines per card, at 10% through 90%, over two cards gives 18; neither 0% nor 100%
    // produces a line.
    ASSERT_EQ(shown.size(), 18u) << out.text();
    const std::regex form(R"(COM1 /dev/ttyUSB0 卡号 (\d) \((\d)/2\): +(\d+)/511 +(\d+)% 剩余 (\d+:\d\d))");
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i]);
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(shown[i], parts, form));
        const int card = static_cast<int>(i / 9);
        const int tenth = static_cast<int>(i % 9) + 1;
        EXPECT_EQ(std::stoi(parts[1]), 5 + card);
        EXPECT_EQ(std::stoi(parts[2]), card + 1);
        EXPECT_EQ(std::stoi(parts[4]), tenth * 10);
        // The first block that reaches the tenth: 52 of 511 is 10%.
        const int sent = std::stoi(parts[3]);
        EXPECT_EQ(sent * 100 / 511 / 10, tenth);
        // Integer percent: 51 × 100 / 511 = 9, so block 51 is still below the tenth that block 52
        // reaches.
        EXPECT_LT((sent - 1) * 100 / 511 / 10, tenth);
    }
}

}  // namespace glyphfeed
