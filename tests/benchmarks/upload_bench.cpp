// Runs a whole font upload through fontpush's UploadDialog, one block a 100 ms tick, to the emulated
// card paced like a real line at 57600 baud, and prints the total time against the line's own time
// and the longest time the window's thread went without handling its events.
// Settings and the font library live in temporary folders; the user's own settings are never read.
#include <QAbstractButton>
#include <QApplication>
#include <cstdio>

#include "cardsim_process.h"
#include "option_parser.h"
#include "upload_dialog.h"
#include "window_bench.h"

namespace glyphfeed {

namespace {

constexpr int kRate = 57600;
constexpr double kBitsPerCharacter = 10.0;
constexpr double kFrameCharacters = 2073.0;
constexpr double kReplyCharacters = 9.0;

constexpr int kCardB = 80;
constexpr double kStallGoalMs = 50.0;
const ProgramDeclaration kProgram{
    "upload_bench",
    "用法: upload_bench\n"
    "不开屏幕, 经 fontpush 的发送窗口把整个汉字库发送到按 57600 波特限速的模拟卡, 列出总时间与\n"
    "线路本身所需时间之比, 以及窗口的线程最长多久没有处理事件 (约 3 分钟).\n",
    {},
    {},
    Foreign::Refuse,
};

}  // namespace

}  // namespace glyphfeed

using namespace glyphfeed;

int main(int argc, char** argv)
{
    const auto noArguments = [](const Word& word) { return std::optional(unexpectedArgument(word)); };
    if (const auto status = answer(parseCommandLine(argc, argv, kProgram, noArguments), kProgram))
        return *status;
    const BenchFolders folders;
    if (!folders.isValid()) {
        std::fprintf(stderr, "upload_bench: cannot make temporary folders\n");
        return 1;
    }
    QApplication app(argc, argv);

    CardSimProcess card;
    const std::string error = card.start({"--card-type", "B", "--pace", std::to_string(kRate)});
    if (!error.empty()) {
        std::fprintf(stderr, "upload_bench: %s\n", error.c_str());
        return 1;
    }
    useCard(card, kCardB, kRate);
    folders.enterWithFontLibrary();

    const double lineSeconds = kFontBlockCount * (kFrameCharacters + kReplyCharacters) * kBitsPerCharacter / kRate;
    std::printf("UploadDialog to a card paced at %d baud, %d blocks (takes about %.0f s)\n", kRate, kFontBlockCount,
                lineSeconds);
    std::fflush(stdout);

    UploadDialog dialog;
    dialog.show();
    MessageWatcher watcher;
    app.installEventFilter(&watcher);
    StallProbe probe;
    probe.start();
    watcher.start();
    dialog.button(UploadDialog::kSendButton)->click();
    runUntil([&] { return watcher.seen && !dialog.isUploading(); },
             std::chrono::seconds(static_cast<long long>(lineSeconds * 2)));
    probe.stop();

    const double totalSeconds = static_cast<double>(watcher.shownAtMs) / 1000.0;
    const double excess = 100.0 * (totalSeconds - lineSeconds) / lineSeconds;
    std::printf("  result                %s\n", watcher.text.toUtf8().constData());
    std::printf("  total                 %8.2f s  (from 发送 to the closing message)\n", totalSeconds);
    std::printf("  line's own time       %8.2f s  (%d frames of %.0f and replies of %.0f characters)\n", lineSeconds,
                kFontBlockCount, kFrameCharacters, kReplyCharacters);
    std::printf("  over the line's time  %8.3f %%\n", excess);
    std::printf("  goal: within 2%% of the line's time: %s\n", excess < 2.0 ? "met" : "NOT met");
    std::printf("  longest stall of the window's thread  %.1f ms  (goal: under %.0f ms: %s)\n", probe.longestStallMs(),
                kStallGoalMs, probe.longestStallMs() < kStallGoalMs ? "met" : "NOT met");
    return watcher.text == QStringLiteral("汉字库发送成功!") ? 0 : 1;
}
