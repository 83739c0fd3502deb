/*
 * Formats and draws upload progress. Text helpers measure UTF-8 width, counting CJK characters as
 * two columns. TerminalProgress redraws every line in place with ANSI cursor moves at throttled
 * intervals. LogProgress writes one line each time a card passes a tenth. changed() comes with
 * every event; TerminalProgress only marks itself dirty there and draws from refresh() or
 * finish().
 */
#include "upload_progress.h"

#include <algorithm>

#include "console_text.h"

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;

// Redraws after a change are at least 100 ms apart; with no change, a redraw still comes each
// second so the time left keeps moving.
constexpr auto kRedrawInterval = 100ms;
constexpr auto kTimeLeftInterval = 1s;
// The bar stays between 10 and 30 columns; a label is trimmed only if at least 8 columns remain
// for it.
constexpr int kBarWidth = 30;
constexpr int kNarrowestBar = 10;
constexpr int kShortestLabel = 8;
constexpr int kFallbackColumns = 80;

int percentOf(const LineProgress& line)
{
    // Percent rounded down: 255 of 511 gives 49. A zero total gives 0 instead of a division by
    // zero.
    return line.blockTotal > 0 ? line.blocksSent * 100 / line.blockTotal : 0;
}

std::string cardText(const LineProgress& line)
{
    // cardPosition counts from 0, so the first of three cards reads (1/3).
    return "卡号 " + std::to_string(line.cardNumber) + " (" + std::to_string(line.cardPosition + 1) + "/" +
           std::to_string(line.cardCount) + ")";
}

std::string countText(const LineProgress& line)
{
    char text[48];
    // The sent count and the percent are padded to three places, so the line keeps its width as
    // they grow.
    std::snprintf(text, sizeof text, "%3d/%d %3d%%", line.blocksSent, line.blockTotal, percentOf(line));
    return text;
}

// Where a UTF-8 character starts: not at a continuation byte.
bool startsCharacter(unsigned char byte)
{
    // Continuation bytes have the form 10xxxxxx.
    return (byte & 0xC0) != 0x80;
}

// The code point of the UTF-8 character at `text[at]`, enough to tell its width.
char32_t codePointAt(const std::string& text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80)
        return byte;
    // The lead byte gives the length: 0xF0 and up is four bytes, 0xE0 and up three, otherwise two.
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07.
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    char32_t point = byte & (0x3F >> (length - 1));
    // Stops at the end of the text, so a cut-off character gives a partial code point instead of
    // reading past the end.
    for (std::size_t i = 1; i < length && at + i < text.size(); ++i)
        point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return point;
}

// CJK characters and full-width forms take two columns; what this program prints has no others.
int widthOf(char32_t point)
{
    return point >= 0x2E80 && point <= 0xFFEF ? 2 : 1;
}

}  // namespace

std::optional<std::chrono::seconds> LineProgress::timeLeft(Clock::time_point now) const
{
    // lineBlocks stays zero until the first acknowledged block, so there is no pace to measure
    // yet.
    if (lineBlocks <= 0)
        return std::nullopt;
    // Blocks left on the line are the rest of this card plus every later card. For card 2 of 3
    // with 100 of 511 sent: 2*511-100 = 922.
    const long long remaining =
        static_cast<long long>(cardCount - cardPosition) * blockTotal - blocksSent;
    // Average time per block since the line started, over all of its cards.
    const auto perBlock = (now - started) / lineBlocks;
    // Rounded up to whole seconds; a negative remainder counts as 0.
    return std::chrono::ceil<std::chrono::seconds>(perBlock * std::max(remaining, 0LL));
}

std::string durationText(std::optional<std::chrono::seconds> duration)
{
    if (!duration)
        return "--:--";
    const long long total = duration->count();
    char text[32];
    // 3725 s gives 1:02:05; 65 s gives 1:05.
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
    return text;
}

int displayWidth(const std::string& text)
{
    int width = 0;
    // Each character is counted once, at its lead byte.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsCharacter(static_cast<unsigned char>(text[i])))
            width += widthOf(codePointAt(text, i));
    }
    return width;
}

std::string fitToWidth(const std::string& text, int columns)
{
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!startsCharacter(static_cast<unsigned char>(text[i])))
            continue;
        width += widthOf(codePointAt(text, i));
        // Cuts before the character that would overflow, so no UTF-8 sequence is split and no wide
        // character is left half in view.
        if (width > columns)
            return text.substr(0, i);
    }
    return text;
}

std::string progressBar(int done, int total, int width)
{
    // Two columns go to the brackets. With width 12, 255 of 511 done: inner is 10, and filled is
    // 255*10/511 = 4.
    const int inner = std::max(width - 2, 0);
    const int filled = total > 0 ? std::clamp(done, 0, total) * inner / total : 0;
    return "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(inner - filled), '.') + "]";
}

TerminalProgress::TerminalProgress(std::FILE* out, std::function<int()> columns)
    : out_(out), columns_(std::move(columns))
{
}

std::string TerminalProgress::lineText(const LineProgress& line, Clock::time_point now, int columns)
{
    const std::string left = line.ended ? line.endText : "剩余 " + durationText(line.timeLeft(now));
    const std::string card = "  " + cardText(line) + " ";
    const std::string tail = " " + countText(line) + "  " + left;
    // The last column stays free: a character there would make some terminals wrap the line.
    const int usable = columns - 1;
    // A long device path gives way first, so that the card, the bar and the numbers stay in sight.
    std::string label = line.label;
    // Room for the label once the card text, the narrowest bar and the tail are placed; the two
    // dots take the last two columns of that room.
    const int labelRoom = usable - displayWidth(card) - kNarrowestBar - displayWidth(tail);
    if (displayWidth(label) > labelRoom && labelRoom >= kShortestLabel)
        label = fitToWidth(label, labelRoom - 2) + "..";
    // The bar takes what is left, clamped to 10..30. Below 10 columns of room the full line is too
    // wide, and the check below rejects it.
    const int room = usable - displayWidth(label) - displayWidth(card) - displayWidth(tail);
    const std::string full =
        label + card + progressBar(line.blocksSent, line.blockTotal, std::clamp(room, kNarrowestBar, kBarWidth)) + tail;
    if (displayWidth(full) <= usable)
        return full;

    // Narrower still: without the device path, then without the bar, the card's place among the
    // line's cards, the blanks and words, and last the line's name.
    char numbers[48];
    // Unpadded numbers for the tightest forms.
    std::snprintf(numbers, sizeof numbers, "%d/%d %d%% ", line.blocksSent, line.blockTotal, percentOf(line));
    const std::string compact = numbers + (line.ended ? line.endText : durationText(line.timeLeft(now)));
    const std::string narrower[] = {
        line.shortName + card + progressBar(line.blocksSent, line.blockTotal, kNarrowestBar) + tail,
        line.shortName + card + tail,
        line.shortName + "  卡号 " + std::to_string(line.cardNumber) + " " + tail,
        line.shortName + " " + compact,
    };
    // The forms are tried from widest to narrowest, and the first that fits is used.
    for (const std::string& text : narrower) {
        if (displayWidth(text) <= usable)
            return text;
    }
    // When even the short name with the compact text is too wide, the compact text alone is cut to
    // fit.
    return fitToWidth(compact, usable);
}

void TerminalProgress::changed(const std::vector<LineProgress>&, std::size_t, Clock::time_point)
{
    // Only marks the need to redraw; drawing waits for refresh, so a burst of blocks costs one
    // redraw.
    dirty_ = true;
}

void TerminalProgress::refresh(const std::vector<LineProgress>& lines, Clock::time_point now)
{
    const auto since = now - lastDraw_;
    if ((dirty_ && since >= kRedrawInterval) || since >= kTimeLeftInterval)
        draw(lines, now);
}

void TerminalProgress::finish(const std::vector<LineProgress>& lines, Clock::time_point now)
{
    draw(lines, now);
}

void TerminalProgress::draw(const std::vector<LineProgress>& lines, Clock::time_point now)
{
    // A missing width callback, or one that reports 0, falls back to 80 columns.
    const int reported = columns_ ? columns_() : 0;
    const int columns = reported > 0 ? reported : kFallbackColumns;
    std::string text;
    // Back to the first of the lines drawn last time, then each line over its old self.
    if (drawnLines_ > 0)
        text += "\x1b[" + std::to_string(drawnLines_) + "A";
    for (const LineProgress& line : lines)
        text += "\r" + lineText(line, now, columns) + "\x1b[K\n";
    writeText(out_, text);
    std::fflush(out_);
    // The number of lines to climb on the next draw.
    drawnLines_ = lines.size();
    dirty_ = false;
    lastDraw_ = now;
}

LogProgress::LogProgress(std::FILE* out) : out_(out) {}

void LogProgress::changed(const std::vector<LineProgress>& lines, std::size_t index, Clock::time_point now)
{
    // New marks start at position -1, so the first call for a line resets its mark.
    marks_.resize(lines.size());
    const LineProgress& line = lines[index];
    Mark& mark = marks_[index];
    // A new card on the line starts its tenths again from zero.
    if (mark.cardPosition != line.cardPosition)
        mark = {line.cardPosition, 0};
    const int tenth = percentOf(line) / 10;
    // Only a tenth higher than the last one printed, and below 100%, is written: 10% to 90%, each
    // once per card.
    if (tenth <= mark.tenth || tenth >= 10)
        return;
    mark.tenth = tenth;
    writeText(out_, line.label + " " + cardText(line) + ": " + countText(line) + " 剩余 " +
                        durationText(line.timeLeft(now)) + "\n");
    std::fflush(out_);
}

}  // namespace glyphfeed
