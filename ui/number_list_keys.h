#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <optional>

class QComboBox;

namespace glyphfeed {

// Digits typed into a list whose entry n shows the number n: digits that follow one another within
// the keyboard's interval make one number, and a digit that would make a number beyond the list
// starts a new one.
class TypedNumber {
public:
    using Clock = std::chrono::steady_clock;

    explicit TypedNumber(Clock::duration interval) : interval_(interval) {}

    // The entry that `digit`, typed at `at`, selects in a list of `count` entries; -1 for none.
    int type(int digit, Clock::time_point at, int count);

private:
    Clock::duration interval_;
    std::optional<Clock::time_point> last_;
    int typed_ = -1;
};

// Typing a number into a drop-down list of numbers selects it. The list's own search compares the
// start of the entries' texts, so with texts like " 5" and "10" typing 5 found nothing and 1 found 10.
// While the list is closed the typed entry becomes current and `chosen` is called with it, as for a
// choice made with the mouse; while it is open the typed entry is highlighted, for Enter to choose.
class NumberListKeys : public QObject {
public:
    // Lives as long as `list`.
    NumberListKeys(QComboBox* list, std::function<void(int entry)> chosen);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* const list_;
    const std::function<void(int entry)> chosen_;
    TypedNumber typed_;
};

}  // namespace glyphfeed
