/*
 * Runs cardsim: it checks the link path, turns the stop signals into a readable descriptor, opens
 * the pseudo-terminal line with its start-up settings, then hands the line to an EmulatedCard. The
 * loop waits with ppoll on the signal descriptor and on the card side of the line, bounded by the
 * card's next paced reply. Incoming bytes go to receive, and due replies are sent after every
 * wake. A stop signal ends the loop with a hang-up, while receive returning false ends the run at
 * once with status 0.
 */
#include "card_loop.h"

#include "card_messages.h"
#include "emulated_card.h"
#include "line_link.h"
#include "line_settings.h"
#include "pty_line.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace glyphfeed {

namespace {

// The signals must be blocked before signalfd, or their default action would end the process
// before the descriptor could report them; a failure of either call gives -1.
int openSignalFd()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    if (sigprocmask(SIG_BLOCK, &stopSignals, nullptr) != 0)
        return -1;
    return signalfd(-1, &stopSignals, SFD_CLOEXEC);
}

int fail(const LineFailure& failure, int status)
{
    std::fprintf(stderr, "cardsim: %s\n", describe(failure).c_str());
    return status;
}

} // namespace

int runCard(const CardOptions& options)
{
    using Step = LineFailure::Step;
    if (!options.linkPath.empty()) {
        // A refused link path exits with status 2 before the line is created.
        if (const auto refusal = LineLink::refusal(options.linkPath))
            return fail(*refusal, 2);
    }
    const int signals = openSignalFd();
    if (signals < 0)
        return fail(systemFailure(Step::StopSignals), 1);
    // With SIGPIPE ignored, a write to a closed line fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    PtyLine line;
    if (const auto created = line.create(options.linkPath); !created)
        return fail(created.failure(), 1);
    if (options.twoStopBits && !setTwoStopBits(line.terminalFd()))
        return fail(systemFailure(Step::TwoStopBits), 1);
    if (options.holdLine && !line.holdLine())
        return fail(systemFailure(Step::HoldLine), 1);

    EmulatedCard card(options, line);
    card.removeStaleTemporaryFiles();
    card.saveStatus();
    std::fputs(readyLine(line.devicePath()).c_str(), stdout);
    std::fflush(stdout);

    for (;;) {
        pollfd watched[2] = {{signals, POLLIN, 0}, {line.cardFd(), POLLIN, 0}};
        // ppoll keeps the nanoseconds, so a paced answer is not late by a rounded-up millisecond.
        const auto wait = card.timeUntilNextReply();
        // Left zero when there is no pending reply, and then ppoll gets a null timeout and waits
        // without limit; a 2.5 ms wait gives tv_sec 0, tv_nsec 2500000.
        timespec timeout{};
        if (wait) {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(*wait).count();
            timeout.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        }
        const int ready = ::ppoll(watched, 2, wait ? &timeout : nullptr, nullptr);
        if (ready < 0 && errno != EINTR)
            return fail(systemFailure(Step::Wait), 1);
        // The signal is checked first, so a stop wins over line input that arrived in the same
        // wake.
        if (watched[0].revents & POLLIN)
            break;
        if ((watched[1].revents & POLLIN) && !card.receive())
            return 0;
        // Runs on every wake, timeouts included, which is how a delayed or paced reply goes out
        // once its time comes.
        card.sendDueReplies();
    }
    card.hangUp();
    return 0;
}

}  // namespace glyphfeed
