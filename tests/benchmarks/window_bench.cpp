/*
 * Helpers the window benchmarks share. StallProbe watches a short precise timer on the window's
 * thread and keeps every gap much longer than its period as a pause. MessageWatcher notes the
 * first message box shown after start() and accepts it on its own, runUntil and runFor spin a
 * local event loop, and BenchFolders and useCard point the settings and the current folder at
 * temporary folders and an emulated card. BenchFolders must be built before QApplication so the
 * environment it sets is in place when Qt starts.
 */
#include "window_bench.h"

#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QDir>
#include <QSettings>
#include <algorithm>
#include <cstdlib>

#include "cardsim_process.h"
#include "font_link.h"
#include "upload_sequence.h"
#include "user_settings.h"

namespace glyphfeed {

StallProbe::StallProbe()
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kPeriodMs);
    // A gap longer than two periods is kept as a pause; the longest gap and where it began are
    // tracked apart from that.
    connect(&timer_, &QTimer::timeout, this, [this] {
        const qint64 now = clock_.nsecsElapsed();
        if (now - lastNs_ > longestGapNs_) {
            longestGapNs_ = now - lastNs_;
            longestGapStartNs_ = lastNs_;
        }
        if (now - lastNs_ > 2 * kPeriodMs * 1'000'000)
            gaps_.push_back({lastNs_, now - lastNs_});
        lastNs_ = now;
    });
}

StallProbe::Pauses StallProbe::pausesBetween(qint64 fromNs, qint64 toNs) const
{
    Pauses pauses;
    for (const Gap& gap : gaps_) {
        // Any gap that overlaps the span counts, so one that straddles an edge counts in both
        // neighbouring spans.
        if (gap.startNs >= toNs || gap.startNs + gap.lengthNs <= fromNs)
            continue;
        // The period the timer waits anyway is taken off: if the period were 5 ms, a 25 ms gap
        // would count as a 20 ms pause.
        const double ms = static_cast<double>(gap.lengthNs) / 1e6 - kPeriodMs;
        pauses.longestMs = std::max(pauses.longestMs, ms);
        pauses.overFrame += ms > kFrameMs;
    }
    return pauses;
}

void StallProbe::start()
{
    longestGapNs_ = 0;
    longestGapStartNs_ = 0;
    gaps_.clear();
    clock_.start();
    // Reset after the clock restarts, so the first gap is measured from start().
    lastNs_ = 0;
    timer_.start();
}

void MessageWatcher::start()
{
    seen = false;
    text.clear();
    clock.start();
}

bool MessageWatcher::eventFilter(QObject* object, QEvent* event)
{
    auto* box = qobject_cast<QMessageBox*>(object);
    if (box && event->type() == QEvent::Show && !seen) {
        shownAtMs = clock.elapsed();
        text = box->text();
        seen = true;
        // Accepting the box on a timer lets its modal exec() return without a click; later boxes
        // are left alone until start() clears seen.
        QTimer::singleShot(kShownMs, box, &QDialog::accept);
    }
    return false;
}

bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(deadline, &loop, [&] { loop.exit(1); });
    check.start(1);
    // Checking done() first returns at once when it already holds; the loop's result is 0 from
    // quit() and 1 when the deadline ended it.
    return done() || loop.exec() == 0;
}

void runFor(std::chrono::milliseconds duration)
{
    runUntil([] { return false; }, duration);
}

BenchFolders::BenchFolders()
{
    if (!isValid())
        return;
    ::setenv("XDG_CONFIG_HOME", configHome_.path().toLocal8Bit().constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

void BenchFolders::enterWithFontLibrary() const
{
    QDir::setCurrent(work_.path());
    writePatternFile((work_.path() + QStringLiteral("/hz16.lib")).toStdString(), kLibrarySize);
}

void useCard(const CardSimProcess& card, int cardType, int rate)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Taviq"),
                       QStringLiteral("GlyphFeed1"));
    settings.setValue(QStringLiteral("CardType"), QString::number(cardType));
    settings.setValue(QStringLiteral("BaudRate"), QString::number(rate));
    settings.setValue(QStringLiteral("Ports/COM1"), QString::fromStdString(card.linkPath()));
}

bool com1IsFree()
{
    FontLink probe;
    LinkParameters parameters;
    parameters.port = {1, deviceOfCom(readUserSettings().link.portMap, 1)};
    const bool opened = probe.open(parameters).ok();
    probe.close();
    return opened;
}

}  // namespace glyphfeed
