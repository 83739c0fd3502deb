#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glyphfeed {

// Where one line of a command-line upload stands.
struct LineProgress {
    using Clock = std::chrono::steady_clock;

    std::string label;        // "COM3 /dev/ttyUSB0"
    std::string shortName;    // "COM3": the label without its device path
    int cardNumber = 0;       // the card being sent, or the last one
    int cardPosition = 0;     // its place among the line's cards, from 0
    int cardCount = 0;
    int blocksSent = 0;       // acknowledged blocks of this card
    int blockTotal = 511;
    long long lineBlocks = 0; // acknowledged blocks of every card on this line so far
    Clock::time_point started;
    bool ended = false;
    std::string endText = "已结束";  // shown instead of the time left once ended

    // How long the rest of the line will take at the pace so far; none before the first block.
    std::optional<std::chrono::seconds> timeLeft(Clock::time_point now) const;
};

// "1:05", "12:00", "1:02:03"; "--:--" for none.
std::string durationText(std::optional<std::chrono::seconds> duration);

// Columns that a text takes on a terminal: Chinese characters take two.
int displayWidth(const std::string& text);
// The start of a text that fits in `columns` columns.
std::string fitToWidth(const std::string& text, int columns);

// "[#####.....]" of `width` columns, filled in proportion.
std::string progressBar(int done, int total, int width);

// Shows the progress while an upload runs. The upload calls changed() for every acknowledged block,
// started and ended card, refresh() after each wake-up, and finish() once at the end.
class ProgressView {
public:
    using Clock = LineProgress::Clock;

    virtual ~ProgressView() = default;
    virtual void changed(const std::vector<LineProgress>& lines, std::size_t line, Clock::time_point now) = 0;
    virtual void refresh(const std::vector<LineProgress>& lines, Clock::time_point now) = 0;
    virtual void finish(const std::vector<LineProgress>& lines, Clock::time_point now) = 0;
};

// On a terminal: one line per port, redrawn in place, at most ten times a second and once a second
// for the time left: port and device, card number, a bar, block of 511, percent, time left. On a
// narrow terminal the device path gives way first, then the bar, then the card's place; the count,
// the percentage and the time left stay.
class TerminalProgress : public ProgressView {
public:
    // `columns` tells the terminal's width now (it may change while the upload runs).
    TerminalProgress(std::FILE* out, std::function<int()> columns);

    void changed(const std::vector<LineProgress>& lines, std::size_t line, Clock::time_point now) override;
    void refresh(const std::vector<LineProgress>& lines, Clock::time_point now) override;
    void finish(const std::vector<LineProgress>& lines, Clock::time_point now) override;

    // One port's line for a terminal `columns` wide.
    static std::string lineText(const LineProgress& line, Clock::time_point now, int columns);

private:
    void draw(const std::vector<LineProgress>& lines, Clock::time_point now);

    std::FILE* out_;
    std::function<int()> columns_;
    std::size_t drawnLines_ = 0;
    bool dirty_ = true;
    Clock::time_point lastDraw_{};
};

// Into a log or a pipe: a line each time a card passes a tenth (10% to 90%), so a log stays short.
class LogProgress : public ProgressView {
public:
    explicit LogProgress(std::FILE* out);

    void changed(const std::vector<LineProgress>& lines, std::size_t line, Clock::time_point now) override;
    void refresh(const std::vector<LineProgress>&, Clock::time_point) override {}
    void finish(const std::vector<LineProgress>&, Clock::time_point) override {}

private:
    struct Mark {
        int cardPosition = -1;
        int tenth = 0;
    };

    std::FILE* out_;
    std::vector<Mark> marks_;
};

}  // namespace glyphfeed
