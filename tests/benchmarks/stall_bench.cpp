// How long fontpush's window goes without handling its events while an upload runs, and how soon
// "退出" ends an upload, to an emulated card that never answers and to one paced like a real line at
// 9600 baud. Settings and the font library live in temporary folders; the user's own are never read.
#include <QAbstractButton>
#include <QApplication>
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

constexpr int kCardA = 64;
constexpr int kSilentRate = 28800;
constexpr int kSlowRate = 9600;
constexpr double kBitsPerCharacter = 10.0;
constexpr double kFrameCharacters = 2073.0;
constexpr double kReplyCharacters = 9.0;
constexpr double kStallGoalMs = 50.0;
constexpr double kCloseGoalMs = 100.0;

enum OptionId { kBlocks };

const ProgramDeclaration& program()
{
    static const ProgramDeclaration declaration{
        "stall_bench",
        "用法: stall_bench [--blocks 块数]\n"
        "不开屏幕, 经 fontpush 的发送窗口向从不应答的模拟卡和按 9600 波特限速的模拟卡发送,\n"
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

// Clicks "退出" and measures until the dialog is gone; false unless it went and freed the port.
bool exitAndMeasure(UploadDialog& dialog)
{
    QElapsedTimer clock;
    clock.start();
    dialog.button(UploadDialog::kExitButton)->click();
    const bool closed = runUntil([&] { return !dialog.isVisible(); }, 10s);
    const double closeMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const bool free = com1IsFree();
    std::printf("  退出 in the middle of the block      %7.1f ms  until the window closed, port %s "
                "(goal: under %.0f ms: %s)\n",
                closeMs, free ? "free" : "STILL HELD", kCloseGoalMs,
                closed && closeMs < kCloseGoalMs ? "met" : "NOT met");
    return closed && free;
}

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
    runUntil([&] { return card.status().number("frames") > framesBefore; }, 10s);
    runFor(500ms);
    const bool ended = exitAndMeasure(dialog);
    probe.stop();
    return ended && watcher.text == QStringLiteral("汉字库发送失败!");
}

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

int main(int argc, char** argv)
{
    int blocks = 25;
    const auto take = [&blocks](const Word& word) -> std::optional<Mistake> {
        if (!word.option)
            return unexpectedArgument(word);
        const int asked = std::atoi(word.text.c_str());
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
    app.installEventFilter(&watcher);

    const bool silent = silentCard(watcher);
    const bool slow = slowCard(blocks);
    return silent && slow ? 0 : 1;
}
