// How long fontpush's window goes without handling its events while an upload runs: over a whole
// upload to the emulated card, at "发送" and at the result box, beside a bare Qt dialog measured the
// same way; and how soon "退出" ends an upload, to an emulated card that never answers and to one
// paced like a real line at 9600 baud. Settings and the font library live in temporary folders; the
// user's own are never read.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cardsim_process.h"
#include "option_parser.h"
#include "upload_dialog.h"
#include "window_bench.h"

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;

// The card type useCard writes to the settings for the whole-upload and silent-card runs.
constexpr int kCardA = 64;
constexpr int kSilentRate = 28800;
// At 9600 baud one block's frame and answer take (2073 + 9) × 10 / 9600 ≈ 2.17 s, the 2.2 s the
// help text gives.
constexpr int kSlowRate = 9600;
constexpr double kBitsPerCharacter = 10.0;
constexpr double kFrameCharacters = 2073.0;
constexpr double kReplyCharacters = 9.0;
constexpr double kStallGoalMs = 50.0;
constexpr double kCloseGoalMs = 100.0;

enum OptionId { kBlocks };

// A static local built on the first call, since its help text is put together from kFontBlockCount
// at run time.
const ProgramDeclaration& program()
{
    static const ProgramDeclaration declaration{
        "stall_bench",
        "用法: stall_bench [--blocks 块数]\n"
        "不开屏幕，经 fontpush 的发送窗口把整个汉字库发送到模拟卡，列出窗口的线程在按“发送”时和\n"
        "结果框出现时的最长停顿及超过 16 毫秒的次数，并与同一次运行中的一个空白 Qt 对话框比较（约 1 分钟）。\n"
        "再向从不应答的模拟卡和按 9600 波特限速的模拟卡发送,\n"
        "列出窗口的线程最长多久没有处理事件, 以及在一块的中间按\"退出\"要多久才结束发送.\n",
        {
            {kBlocks, "--blocks", "块数",
             "按\"退出\"之前以 9600 波特发送的块数, 1 到 " + std::to_string(kFontBlockCount - 1) +
                 " (默认 25, 每块约 2.2 秒)"},
        },
        {},
        Foreign::Refuse,
    };
    return declaration;
}

void printStall(const StallProbe& probe)
{
    std::printf("  longest stall of the window's thread  %7.1f ms  at %.2f s (goal: under %.0f ms: %s)\n",
                probe.longestStallMs(), probe.longestStallAtSeconds(), kStallGoalMs,
                probe.longestStallMs() < kStallGoalMs ? "met" : "NOT met");
}

// The pauses of the window's thread from `fromNs` to `toNs` of `probe`, on one line after `what`.
void printPauses(const char* what, const StallProbe& probe, qint64 fromNs, qint64 toNs)
{
    // Takes the longest pause and the count of pauses over a frame within the span, then ends the
    // line with the span's length in seconds.
    const StallProbe::Pauses pauses = probe.pausesBetween(fromNs, toNs);
    std::printf("  %-34s %7.1f ms  %5d   (%.2f s)\n", what, pauses.longestMs, pauses.overFrame,
                static_cast<double>(toNs - fromNs) / 1e9);
}

void printPausesHeading()
{
    // Column headings that line up with the widths in printPauses' format.
    std::printf("  %-34s %10s  %5s\n", "", "longest pause", "over 16 ms");
}

// fontpush's window sends the whole library to the emulated card, one block a tick as the program does.
bool wholeUpload(MessageWatcher& watcher)
{
    CardSimProcess card;
    if (const std::string error = card.start(); !error.empty()) {
        std::fprintf(stderr, "stall_bench: %s\n", error.c_str());
        return false;
    }
    // Points the settings at this card and rate before the dialog is made.
    useCard(card, kCardA, kSilentRate);
    std::printf("fontpush's window, a whole upload to the emulated card, a block every %lld ms (about %.0f s)\n",
                static_cast<long long>(UploadDialog::kTickPeriod.count()),
                kFontBlockCount * UploadDialog::kTickPeriod.count() / 1000.0);
    std::fflush(stdout);

    UploadDialog dialog;
    QAbstractButton* send = dialog.button(UploadDialog::kSendButton);
    dialog.show();
    // The 300 ms settle before the probe starts keeps the window's first showing out of the
    // figures.
    runFor(300ms);
    StallProbe probe;
    probe.start();
    watcher.start();
    const qint64 pressed = probe.nowNs();
    send->click();
    // Progress is read from the send button's caption. The press, the first block, block 510 and
    // the end mark out the three spans printed below.
    runUntil([&] { return send->text().startsWith(QStringLiteral("  1,")); }, 10s);
    const qint64 firstBlock = probe.nowNs();
    runUntil([&] { return send->text().startsWith(QStringLiteral("510,")); }, 120s);
    const qint64 lastBlock = probe.nowNs();
    // The upload is over once the result box has been seen and the dialog stops uploading; the
    // extra 200 ms lets the box close and the window resume inside the last span.
    runUntil([&] { return watcher.seen && !dialog.isUploading(); }, 20s);
    runFor(200ms);
    const qint64 end = probe.nowNs();
    probe.stop();
    std::printf("  result                               %s\n", watcher.text.toUtf8().constData());
    printPausesHeading();
    printPauses("at 发送, until the first block", probe, pressed, firstBlock);
    printPauses("while the blocks go", probe, firstBlock, lastBlock);
    printPauses("at the result box", probe, lastBlock, end);
    // True only when the box reported success.
    return watcher.text == QStringLiteral("汉字库发送成功!");
}

// A dialog of three buttons with nothing behind them, whose "发送" counts on its caption every tick
// for a while and then shows a message box: what the toolkit and the machine cost at the same moments.
void bareDialog(MessageWatcher& watcher)
{
    constexpr int kTicks = 100;
    std::printf("A bare Qt dialog in the same run: a press, %d ticks counted on the button, a message box\n", kTicks);
    QDialog dialog;
    // The layout and buttons are made children of the dialog, which deletes them.
    auto* layout = new QVBoxLayout(&dialog);
    for (const char* text : {"设置...", "发送", "退出"})
        layout->addWidget(new QPushButton(QString::fromUtf8(text), &dialog));
    // The second button, "发送", is found by its place in the layout.
    auto* send = qobject_cast<QPushButton*>(layout->itemAt(1)->widget());
    QTimer ticks;
    int count = 0;
    // Each tick writes a caption shaped like the upload's: count 50 gives " 50, 9%" since 50 × 100
    // / 511 is 9 in integer division. After the 100th tick the timer stops and a modal box runs
    // its own event loop until MessageWatcher accepts it.
    QObject::connect(&ticks, &QTimer::timeout, &dialog, [&] {
        send->setText(QString::asprintf("%3d,%2d%%", count, count * 100 / kFontBlockCount));
        if (++count < kTicks)
            return;
        ticks.stop();
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("发送字库"), QStringLiteral("汉字库发送成功!"),
                        QMessageBox::Ok, &dialog);
        box.exec();
        send->setText(QStringLiteral("发送"));
    });
    // The press only starts the timer, so the first span measures what a click costs the toolkit
    // alone.
    QObject::connect(send, &QPushButton::clicked, &dialog, [&] { ticks.start(UploadDialog::kTickPeriod); });
    dialog.show();
    runFor(300ms);
    StallProbe probe;
    probe.start();
    watcher.start();
    const qint64 pressed = probe.nowNs();
    send->click();
    runUntil([&] { return count > 0; }, 10s);
    const qint64 firstTick = probe.nowNs();
    // count is 99 from the 99th tick until the 100th, which opens the box, so the last span covers
    // the box.
    runUntil([&] { return count == kTicks - 1; }, 60s);
    const qint64 lastTick = probe.nowNs();
    runUntil([&] { return watcher.seen; }, 10s);
    runFor(200ms);
    const qint64 end = probe.nowNs();
    probe.stop();
    printPausesHeading();
    printPauses("at a press, until the first tick", probe, pressed, firstTick);
    printPauses("while the ticks count", probe, firstTick, lastTick);
    printPauses("at the message box", probe, lastTick, end);
}

// Clicks "退出" and measures until the dialog is gone; false unless it went and freed the port.
bool exitAndMeasure(UploadDialog& dialog)
{
    // Times from the click until the dialog is hidden; a fresh open of COM1 afterwards shows
    // whether the dialog let the port go.
    QElapsedTimer clock;
    clock.start();
    dialog.button(UploadDialog::kExitButton)->click();
    const bool closed = runUntil([&] { return !dialog.isVisible(); }, 10s);
    const double closeMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const bool free = com1IsFree();
    // The goal is met only when the window closed within the 10 s wait and in under kCloseGoalMs.
    std::printf("  退出 in the middle of the block      %7.1f ms  until the window closed, port %s "
                "(goal: under %.0f ms: %s)\n",
                closeMs, free ? "free" : "STILL HELD", kCloseGoalMs,
                closed && closeMs < kCloseGoalMs ? "met" : "NOT met");
    return closed && free;
}

// The first run lets the upload fail by itself against a card that never answers. The second
// presses 发送 again and exits 500 ms after the card's frame count grows, while that attempt waits
// for its answer. watcher.start() is not called again, so the final check reads the first run's
// message.
bool silentCard(MessageWatcher& watcher)
{
    CardSimProcess card;
    if (const std::string error = card.start({"--silent"}); !error.empty()) {
        std::fprintf(stderr, "stall_bench: %s\n", error.c_str());
        return false;
    }
    useCard(card, kCardA, kSilentRate);
    std::printf("A card that never answers, %d baud\n", kSilentRate);

    UploadDialog dialog;
    dialog.show();
    StallProbe probe;
    probe.start();
    watcher.start();
    dialog.button(UploadDialog::kSendButton)->click();
    runUntil([&] { return watcher.seen && !dialog.isUploading(); }, 60s);
    probe.stop();
    std::printf("  result                                %s after %.2f s (five unanswered attempts)\n",
                watcher.text.toUtf8().constData(), static_cast<double>(watcher.shownAtMs) / 1000.0);
    printStall(probe);

    // Again, and 退出 while the first attempt waits for its answer.
    const long long framesBefore = card.status().number("frames");
    probe.start();
    dialog.button(UploadDialog::kSendButton)->click();
    // A growing "frames" number marks that the second attempt has reached the card.
    runUntil([&] { return card.status().number("frames") > framesBefore; }, 10s);
    runFor(500ms);
    const bool ended = exitAndMeasure(dialog);
    probe.stop();
    return ended && watcher.text == QStringLiteral("汉字库发送失败!");
}

// Sends `blocks` blocks to a card paced at 9600 baud, sets the time taken against the line's, then
// presses 退出 half way through the next frame.
bool slowCard(int blocks)
{
    CardSimProcess card;
    if (const std::string error = card.start({"--pace", std::to_string(kSlowRate)}); !error.empty()) {
        std::fprintf(stderr, "stall_bench: %s\n", error.c_str());
        return false;
    }
    useCard(card, kCardA, kSlowRate);
    const double blockSeconds = (kFrameCharacters + kReplyCharacters) * kBitsPerCharacter / kSlowRate;
    std::printf("A card paced at %d baud, %d blocks, then 退出 (takes about %.0f s)\n", kSlowRate, blocks,
                blocks * blockSeconds);
    std::fflush(stdout);

    UploadDialog dialog;
    dialog.show();
    StallProbe probe;
    QElapsedTimer clock;
    // "%3d," turns 25 into " 25,", the start of the caption shown at that count.
    const QString progress = QString::asprintf("%3d,", blocks);
    probe.start();
    clock.start();
    dialog.button(UploadDialog::kSendButton)->click();
    const bool sent = runUntil(
        [&] { return dialog.button(UploadDialog::kSendButton)->text().startsWith(progress); },
        std::chrono::milliseconds(static_cast<long long>(blocks * blockSeconds * 2000 + 10000)));
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (!sent) {
        std::printf("  the upload did not reach %d blocks: %s\n", blocks,
                    dialog.button(UploadDialog::kSendButton)->text().toUtf8().constData());
        return false;
    }
    const double lineSeconds = blocks * blockSeconds;
    std::printf("  %3d blocks                            %7.2f s  (the line's own time %.2f s, %.3f %% over)\n",
                blocks, seconds, lineSeconds, 100.0 * (seconds - lineSeconds) / lineSeconds);
    // Half way through the next block's frame.
    runFor(std::chrono::milliseconds(static_cast<long long>(blockSeconds * 500)));
    const bool ended = exitAndMeasure(dialog);
    probe.stop();
    printStall(probe);
    return ended;
}

}  // namespace

}  // namespace glyphfeed

using namespace glyphfeed;

// The folders are made before QApplication so the environment they set reaches Qt. The runs go in
// order: whole upload, bare dialog, silent card, slow card. The exit status is 0 only when the
// three runs that return a result all succeed.
int main(int argc, char** argv)
{
    int blocks = 25;
    const auto take = [&blocks](const Word& word) -> std::optional<Mistake> {
        if (!word.option)
            return unexpectedArgument(word);
        const int asked = std::atoi(word.text.c_str());
        // Only plain decimals from 1 to kFontBlockCount − 1 pass: atoi gives 0 for text that is no
        // number, and comparing it back with to_string rejects forms such as "+5", "05" or "5x".
        if (asked <= 0 || asked >= kFontBlockCount || std::to_string(asked) != word.text)
            return badValue(word, "应为 1 到 " + std::to_string(kFontBlockCount - 1) + " 之间的整数");
        blocks = asked;
        return std::nullopt;
    };
    if (const auto status = answer(parseCommandLine(argc, argv, program(), take), program()))
        return *status;
    const BenchFolders folders;
    if (!folders.isValid()) {
        std::fprintf(stderr, "stall_bench: cannot make temporary folders\n");
        return 1;
    }
    QApplication app(argc, argv);
    folders.enterWithFontLibrary();
    MessageWatcher watcher;
    // Installed on the application, so it sees the events of every object, including message boxes
    // the dialog opens.
    app.installEventFilter(&watcher);

    const bool whole = wholeUpload(watcher);
    bareDialog(watcher);
    const bool silent = silentCard(watcher);
    const bool slow = slowCard(blocks);
    return whole && silent && slow ? 0 : 1;
}
