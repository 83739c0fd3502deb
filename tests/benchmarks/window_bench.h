#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>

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

// How long the window's thread goes without handling its events: a 5 ms precise timer of that
// thread, and the longest gap between two of its ticks beyond those 5 ms.
class StallProbe : public QObject {
public:
    StallProbe();

    void start();
    void stop() { timer_.stop(); }
    double longestStallMs() const { return static_cast<double>(longestGapNs_) / 1e6 - kPeriodMs; }
    // When that stall began, counted from start().
    double longestStallAtSeconds() const { return static_cast<double>(longestGapStartNs_) / 1e9; }

private:
    static constexpr int kPeriodMs = 5;

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
    qint64 longestGapNs_ = 0;
    qint64 longestGapStartNs_ = 0;
};

// Notes when the first message box appears, on the clock started with start(), and accepts it.
class MessageWatcher : public QObject {
public:
    void start();
    bool eventFilter(QObject* object, QEvent* event) override;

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
