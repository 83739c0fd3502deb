// Sends a whole font upload through FontLink to the emulated card on a pseudo-terminal and prints
// what it costs: the software's own cost per block with an unpaced card, and the total time
// against the line's own time with the card paced like a real line.
#include "cardsim_process.h"
#include "card_values.h"
#include "font_link.h"
#include "option_parser.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/resource.h>

namespace glyphfeed {

namespace {

using Clock = std::chrono::steady_clock;

// Each character counts as ten bits of line time, so 57600 baud moves 5760 characters a second.
constexpr double kBitsPerCharacter = 10.0;
// Characters in one block's frame; at 57600 baud a frame takes 2073 × 10 / 57600 ≈ 359.9 ms.
constexpr double kFrameCharacters = 2073.0;
// Characters of the card's answer to a frame, counted only in the paced estimate.
constexpr double kReplyCharacters = 9.0;

// CPU seconds of every thread of this process; two readings taken around the sending loop give the
// link's own cost.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// User plus system CPU of children that have ended and been waited for, which is why the result is
// read after the card is stopped.
double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// ok stays false on any failure, and the callers then print no times.
struct UploadCost {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
};

// Writes a pattern library into the card's folder, opens FontLink at `rate` and sends every block.
// Only the sending loop is timed; writing the file and opening the link are not. Returns with ok
// false after a message on stderr when the open fails or a block goes unacknowledged.
UploadCost upload(CardSimProcess& card, int rate)
{
    UploadCost cost;
    const std::vector<unsigned char> font = writePatternFile(card.folder() + "/hz16.lib", kLibrarySize);
    LinkParameters parameters;
    parameters.port = {1, card.linkPath()};
    parameters.baudRate = rate;
    parameters.display = {128, 32, 0};
    FontLink link;
    if (const auto opened = link.open(parameters); !opened) {
        // An error of zero means the open failed without a system error, which the message reports
        // as a refused rate.
        const int error = opened.failure().error;
        std::fprintf(stderr, "link_bench: cannot open %s: %s\n", card.linkPath().c_str(),
                     error != 0 ? std::strerror(error) : "the link refuses this rate");
        return cost;
    }
    const double cpuBefore = processCpuSeconds();
    const auto started = Clock::now();
    for (int block = 0; block < link.fontBlockCount(); ++block) {
        // Each block is kFontBlockSize bytes of the font starting at blockOffset(block); the first
        // block that goes unacknowledged ends the run.
        if (!link.sendFontBlock(block, FontBlock(font.data() + blockOffset(block), kFontBlockSize))) {
            std::fprintf(stderr, "link_bench: block %d was not acknowledged\n", block);
            return cost;
        }
    }
    cost.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    cost.cpuSeconds = processCpuSeconds() - cpuBefore;
    cost.ok = true;
    return cost;
}

// With an unpaced card, the time measured is what the software and the pseudo-terminal cost. It is
// set per block against how long the same frame would take on a real line at `rate`.
bool measureSoftwareCost(int rate)
{
    CardSimProcess card;
    const std::string error = card.start();
    if (!error.empty()) {
        std::fprintf(stderr, "link_bench: %s\n", error.c_str());
        return false;
    }
    // Read before the upload and again after the card has stopped, so the difference holds the
    // card process's CPU.
    const double cardCpuBefore = childrenCpuSeconds();
    const UploadCost cost = upload(card, rate);
    // The card is stopped before the result is checked, so a failed upload ends it too.
    card.stop();
    if (!cost.ok)
        return false;
    const double cardCpu = childrenCpuSeconds() - cardCpuBefore;

    const double blocks = kFontBlockCount;
    // rate is in bits a second: at 57600, 2073 × 10 / 57600 × 1000 ≈ 359.9 ms, so the 1% goal
    // allows about 3.6 ms of wall time per block.
    const double blockLineMs = kFrameCharacters * kBitsPerCharacter / rate * 1000.0;
    const double wallMs = cost.wallSeconds * 1000.0 / blocks;
    const double cpuMs = cost.cpuSeconds * 1000.0 / blocks;
    std::printf("Unpaced card, %d blocks through a pseudo-terminal\n", kFontBlockCount);
    std::printf("  wall per block        %8.3f ms  (%.3f%% of a block's line time at %d, %.1f ms)\n", wallMs,
                100.0 * wallMs / blockLineMs, rate, blockLineMs);
    std::printf("  link CPU per block    %8.3f ms  (%.3f%%)\n", cpuMs, 100.0 * cpuMs / blockLineMs);
    std::printf("  card CPU per block    %8.3f ms  (the emulated card, for comparison)\n", cardCpu * 1000.0 / blocks);
    std::printf("  goal: under 1%% (%.1f ms) per block: %s\n", blockLineMs / 100.0,
                wallMs < blockLineMs / 100.0 ? "met" : "NOT met");
    return true;
}

// Here the card answers at the line's own speed, so the total is set against the time the frames
// and answers alone need.
bool measurePacedUpload(int rate)
{
    CardSimProcess card;
    const std::string error = card.start({"--pace", std::to_string(rate)});
    if (!error.empty()) {
        std::fprintf(stderr, "link_bench: %s\n", error.c_str());
        return false;
    }
    std::printf("Card paced at %d baud, %d blocks (takes about %.0f s)\n", rate, kFontBlockCount,
                kFontBlockCount * (kFrameCharacters + kReplyCharacters) * kBitsPerCharacter / rate);
    // Flushed so the time estimate shows before the long paced run begins.
    std::fflush(stdout);
    const UploadCost cost = upload(card, rate);
    card.stop();
    if (!cost.ok)
        return false;

    // Each block costs a frame and an answer, (2073 + 9) × 10 = 20820 bits, about 361.5 ms at
    // 57600 baud; excess is the percentage by which the measured total passes kFontBlockCount of
    // those.
    const double lineSeconds = kFontBlockCount * (kFrameCharacters + kReplyCharacters) * kBitsPerCharacter / rate;
    const double excess = 100.0 * (cost.wallSeconds - lineSeconds) / lineSeconds;
    std::printf("  total                 %8.2f s\n", cost.wallSeconds);
    std::printf("  line's own time       %8.2f s  (%d frames of %.0f and replies of %.0f characters)\n", lineSeconds,
                kFontBlockCount, kFrameCharacters, kReplyCharacters);
    std::printf("  over the line's time  %8.3f %%\n", excess);
    std::printf("  link CPU per block    %8.3f ms\n", cost.cpuSeconds * 1000.0 / kFontBlockCount);
    std::printf("  goal: within 2%% of the line's time: %s\n", excess < 2.0 ? "met" : "NOT met");
    return true;
}

enum OptionId { kRate, kSkipPaced };

// A static local is built once, on the first call, because its help text joins in rateChoices() at
// run time.
const ProgramDeclaration& program()
{
    static const ProgramDeclaration declaration{
        "link_bench",
        "用法: link_bench [--rate 波特率] [--skip-paced]\n"
        "经 FontLink 把整个汉字库发送到伪终端上的模拟卡, 列出每块的软件开销 (卡不限速时),\n"
        "以及卡按真实线路限速时的总时间与线路本身所需时间之比.\n",
        {
            {kRate, "--rate", "波特率", "线路和限速的卡的波特率: " + rateChoices() + " (默认 57600)"},
            {kSkipPaced, "--skip-paced", "", "只测不限速时的软件开销 (限速的一次要几分钟)"},
        },
        {},
        Foreign::Refuse,
    };
    return declaration;
}

} // namespace

}  // namespace glyphfeed

using namespace glyphfeed;

int main(int argc, char** argv)
{
    int rate = 57600;
    bool paced = true;
    // Called for each word the parser returns; a Mistake rejects the command line. A word without
    // an option is refused, and --rate's value must pass rateOption.
    const auto take = [&](const Word& word) -> std::optional<Mistake> {
        if (!word.option)
            return unexpectedArgument(word);
        if (word.option->id == kSkipPaced) {
            paced = false;
            return std::nullopt;
        }
        // A rate the link refuses would measure nothing.
        const auto asked = rateOption(word.text);
        if (!asked)
            return badValue(word, asked.failure());
        rate = *asked;
        return std::nullopt;
    };
    // When answer gives a status, main returns it without measuring anything.
    if (const auto status = answer(parseCommandLine(argc, argv, program(), take), program()))
        return *status;
    // The unpaced measurement always runs first; the paced one is skipped with --skip-paced, and
    // either failure gives exit status 1.
    if (!measureSoftwareCost(rate))
        return 1;
    if (paced && !measurePacedUpload(rate))
        return 1;
    return 0;
}
