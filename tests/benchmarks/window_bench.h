#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace glyphfeed {

class CardSimProcess;

// A benchmark's own settings folder and working folder. Made before the application, so that the
// user's own settings are never read or written.
class BenchFolders {
public:
    BenchFolders();
    bool isValid() const { return configHome_.isValid() && work_.isValid(); }
    // Makes the working folder current, with a font library of 523,264 bytes in it.
    void enterWithFontLibrary() const;

private:
    QTemporaryDir configHome_;
    QTemporaryDir work_;
};

// How long the window's thread goes without handling its events: a 1 ms precise timer of that
// thread, and the gaps between two of its ticks beyond that millisecond.
class StallProbe : public QObject {
public:
    // One frame of a 60 Hz screen: a longer pause shows as a window that stutters.
    static constexpr double kFrameMs = 16.0;

    StallProbe();

    void start();
    void stop() { timer_.stop(); }
    // Counted from start().
    qint64 nowNs() const { return clock_.nsecsElapsed(); }
    double longestStallMs() const { return static_cast<double>(longestGapNs_) / 1e6 - kPeriodMs; }
    // When that stall began, counted from start().
    double longestStallAtSeconds() const { return static_cast<double>(longestGapStartNs_) / 1e9; }

    struct Pauses {
        double longestMs = 0;
        int overFrame = 0;  // how many lasted longer than kFrameMs
    };
    // The pauses that overlap the time from `fromNs` to `toNs`.
    Pauses pausesBetween(qint64 fromNs, qint64 toNs) const;

private:
    static constexpr int kPeriodMs = 1;

    struct Gap {
        qint64 startNs;
        qint64 lengthNs;
    };

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
    qint64 longestGapNs_ = 0;
    qint64 longestGapStartNs_ = 0;
    std::vector<Gap> gaps_;  // those of more than one period, in order
};

// Notes when the first message box appears, on the clock started with start(), and accepts it a
// moment later, once it has been painted.
class MessageWatcher : public QObject {
public:
    void start();
    bool eventFilter(QObject* object, QEvent* event) override;

    // How long a box stays before it is accepted.
    static constexpr int kShownMs = 100;

    QElapsedTimer clock;
    qint64 shownAtMs = 0;
    QString text;
    bool seen = false;
};

// Runs the window's event loop until `done` holds or `deadline` passes; false at the deadline.
bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline);

// Runs the window's event loop for `duration`.
void runFor(std::chrono::milliseconds duration);

// Points COM1 of the user's settings at the emulated card and sets its card type and rate.
void useCard(const CardSimProcess& card, int cardType, int rate);

// Whether COM1 can be opened now, that is the upload let go of it.
bool com1IsFree();

}  // namespace glyphfeed
