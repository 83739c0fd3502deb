// Runs a whole font upload through UploadWorker at the card's pace, one block per 100 ms at most, to
// an emulated card on a pseudo-terminal inside this program, and prints the total time against 511
// periods and the gaps between the starts of blocks as the card receives them.
#include "access_code.h"
#include "cardsim_status.h"
#include "emulated_card.h"
#include "option_parser.h"
#include "pty_line.h"
#include "scratch_directory.h"
#include "upload_worker.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <optional>
#include <poll.h>
#include <thread>
#include <vector>

namespace glyphfeed {

namespace {

using Clock = std::chrono::steady_clock;

const ProgramDeclaration kProgram{
    "pacing_bench",
    "用法：pacing_bench\n"
    "经 UploadWorker 按控制卡的节奏（每块至少相隔 100 毫秒）把整个汉字库发送到本程序内伪终端上的模拟卡，\n"
    "列出总时间与 511 个周期之比，以及卡收到的相邻两块开头之间的间隔（约 1 分钟）。\n",
    {},
    {},
    Foreign::Refuse,
};

// The card's side of the line, on a thread of its own: answers every frame and notes when each
// frame's first bytes arrive.
class TimedCard {
public:
    explicit TimedCard(PtyLine& line) : card_(options(), line), line_(line), thread_([this] { run(); }) {}
    ~TimedCard() { stop(); }

    // Stops the card and tells when each frame began.
    std::vector<Clock::time_point> stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return starts_;
    }

private:
    static const CardOptions& options()
    {
        static const CardOptions card = [] {
            CardOptions options;
            options.accessCode = std::string(closingAccessCode());
            return options;
        }();
        return card;
    }

    void run()
    {
        bool betweenFrames = true;
        while (!stop_) {
            pollfd line{line_.cardFd(), POLLIN, 0};
            if (::poll(&line, 1, 10) > 0 && (line.revents & POLLIN)) {
                if (betweenFrames)
                    starts_.push_back(Clock::now());
                card_.receive();
                // A whole frame has come once its answer waits.
                betweenFrames = card_.timeUntilNextReply().has_value();
            }
            card_.sendDueReplies();
        }
    }

    EmulatedCard card_;
    PtyLine& line_;
    std::atomic<bool> stop_{false};
    std::vector<Clock::time_point> starts_;  // the card's thread's until it stops
    std::thread thread_;
};

double milliseconds(Clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

int measure()
{
    PtyLine line;
    if (const auto created = line.create({}); !created) {
        std::fprintf(stderr, "pacing_bench: cannot make a pseudo-terminal\n");
        return 1;
    }
    std::vector<Clock::time_point> starts;
    Clock::duration total{};
    {
        const ScratchDirectory folder("pacing-bench");
        writePatternFile(folder.file("hz16.lib"), kLibrarySize);
        const auto image = FontLibraryImage::read(folder.file("hz16.lib"));
        TimedCard card(line);
        UploadSequence sequence;
        LinkParameters parameters;
        parameters.port = {1, line.devicePath()};
        parameters.baudRate = 57600;
        parameters.display = {kUploadWidth, kUploadHeight, kUploadColourMode};
        if (!image || !sequence.start(parameters, *image)) {
            std::fprintf(stderr, "pacing_bench: cannot start the upload on %s\n", line.devicePath().c_str());
            return 1;
        }
        std::promise<bool> finished;
        const auto started = Clock::now();
        UploadWorker worker(sequence, kUploadBlockPeriod, [](int) {},
                            [&](const Status<StepFailure>& result) { finished.set_value(result.ok()); });
        const bool succeeded = finished.get_future().get();
        total = Clock::now() - started;
        if (!succeeded) {
            std::fprintf(stderr, "pacing_bench: the upload failed\n");
            return 1;
        }
        starts = card.stop();
    }

    // The closing command follows the last block at once: only the blocks are paced.
    std::vector<double> gaps;
    for (std::size_t frame = 1; frame < std::min<std::size_t>(starts.size(), kFontBlockCount); ++frame)
        gaps.push_back(milliseconds(starts[frame] - starts[frame - 1]));
    const double periodMs = milliseconds(kUploadBlockPeriod);
    const double expectedMs = kFontBlockCount * periodMs;
    const double excess = 100.0 * (milliseconds(total) - expectedMs) / expectedMs;
    const auto under = [&](double limitMs) {
        return std::count_if(gaps.begin(), gaps.end(), [&](double gap) { return gap < limitMs; });
    };
    std::printf("UploadWorker to a card on a pseudo-terminal, %d blocks and the closing command\n", kFontBlockCount);
    std::printf("  total                 %8.2f s  (511 periods: %.2f s, %+.3f %%)\n", milliseconds(total) / 1000.0,
                expectedMs / 1000.0, excess);
    std::printf("  goal: within 1%% of 511 periods: %s\n", excess < 1.0 ? "met" : "NOT met");
    // The card notes a frame when its thread wakes to the first bytes, so a late wake-up shortens
    // the gap after it; the pace itself is the unit test's.
    std::printf("  frames the card saw   %8zu\n", starts.size());
    std::printf("  gap start to start    %8.2f ms shortest, %.2f ms longest\n",
                gaps.empty() ? 0.0 : *std::min_element(gaps.begin(), gaps.end()),
                gaps.empty() ? 0.0 : *std::max_element(gaps.begin(), gaps.end()));
    std::printf("  gaps under 99, 90 ms  %8td, %td  (of the %zu between blocks, as the card's thread woke to them)\n", under(periodMs - 1),
                under(periodMs - 10), gaps.size());
    return 0;
}

}  // namespace

}  // namespace glyphfeed

using namespace glyphfeed;

int main(int argc, char** argv)
{
    const auto noArguments = [](const Word& word) { return std::optional(unexpectedArgument(word)); };
    if (const auto status = answer(parseCommandLine(argc, argv, kProgram, noArguments), kProgram))
        return *status;
    return measure();
}
