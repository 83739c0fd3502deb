#include "card_memory.h"
#include "card_options.h"
#include "card_status.h"
#include "command_line.h"
#include "frame_reader.h"
#include "link_frame.h"
#include "pty_line.h"
#include "replace_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <optional>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct ScheduledReply {
    Clock::time_point due;
    std::string text;
};

// The card: reads its line, answers frames and misbehaves as the options ask.
class EmulatedCard {
public:
    EmulatedCard(const CardOptions& options, PtyLine& line)
        : options_(options)
        , line_(line)
        , reader_(options.cardNumber, options.cardKind)
        , memory_(options.accessCode)
    {
        if (options.paceRate > 0)
            characterTime_ = std::chrono::nanoseconds(10'000'000'000LL / options.paceRate);
    }

    // Handles what is readable on the line; false once the card has hung up.
    bool receive()
    {
        char chunk[65536];
        for (;;) {
            const ssize_t got = ::read(line_.cardFd(), chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return true;
            const auto now = Clock::now();
            receiveLineFree_ = std::max(receiveLineFree_, now) + characterTime_ * got;
            status_.bytes += got;
            readLineSettings(line_.terminalFd(), status_.line);
            reader_.feed(std::string_view(chunk, static_cast<std::size_t>(got)));
            while (auto event = reader_.next()) {
                if (!handle(*event))
                    return false;
            }
            saveStatus();
        }
    }

    // Sends every answer whose time has come.
    void sendDueReplies()
    {
        const auto now = Clock::now();
        while (!replies_.empty() && replies_.front().due <= now) {
            const std::string& text = replies_.front().text;
            if (::write(line_.cardFd(), text.data(), text.size()) == static_cast<ssize_t>(text.size()))
                ++status_.replies;
            replies_.pop_front();
            saveStatus();
        }
    }

    // How long until the next answer is due; nothing when none is waiting.
    std::optional<Clock::duration> timeUntilNextReply() const
    {
        if (replies_.empty())
            return std::nullopt;
        return std::max(replies_.front().due - Clock::now(), Clock::duration::zero());
    }

    void hangUp()
    {
        line_.hangUp();
        status_.hungUp = true;
        saveStatus();
    }

    void saveStatus() const
    {
        std::string error;
        if (!options_.statusPath.empty() && !writeStatus(options_.statusPath, status_, error))
            std::fprintf(stderr, "cardsim: %s: %s\n", options_.statusPath.c_str(), error.c_str());
    }

private:
    bool handle(const LineEvent& event)
    {
        ++status_.frames;
        if (!event.accepted) {
            ++status_.rejected;
            status_.lastRejection = event.reason;
            return true;
        }
        ++status_.accepted;
        status_.lastPayload = event.payload;
        if (options_.hangupAfterBlocks >= 0 && status_.blocks >= options_.hangupAfterBlocks) {
            hangUp();
            return false;
        }
        switch (memory_.apply(event.payload)) {
        case CardMemory::Command::BlockWrite:
            ++status_.blocks;
            break;
        case CardMemory::Command::Finalize:
            if (!saveImage())
                return true;
            ++status_.finalized;
            break;
        case CardMemory::Command::Refused:
            ++status_.refused;
            return true;
        }
        scheduleReply(event.payload);
        return true;
    }

    bool saveImage() const
    {
        if (options_.imagePath.empty())
            return true;
        std::string error;
        if (replaceFile(options_.imagePath, memory_.image(), error))
            return true;
        std::fprintf(stderr, "cardsim: %s: %s\n", options_.imagePath.c_str(), error.c_str());
        return false;
    }

    void scheduleReply(const std::string& payload)
    {
        const long long index = answered_++;
        if (options_.silent || index < options_.dropReplies)
            return;
        std::string text = replyTo(payload);
        if (index < static_cast<long long>(options_.dropReplies) + options_.corruptReplies)
            text.replace(text.size() - 2, 2, "NG");
        if (options_.lowercase)
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // A paced answer starts once the frame is in and the line back is free, and is read
        // when its last character has arrived.
        const auto start = std::max(receiveLineFree_, sendLineFree_) + std::chrono::milliseconds(options_.replyDelayMs);
        const auto due = start + characterTime_ * static_cast<long long>(text.size());
        sendLineFree_ = due;
        replies_.push_back({due, std::move(text)});
    }

    const CardOptions& options_;
    PtyLine& line_;
    FrameReader reader_;
    CardMemory memory_;
    CardStatus status_;
    std::deque<ScheduledReply> replies_;
    long long answered_ = 0;
    Clock::duration characterTime_ = Clock::duration::zero();
    Clock::time_point receiveLineFree_{};
    Clock::time_point sendLineFree_{};
};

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

int run(const CardOptions& options)
{
    const int signals = openSignalFd();
    if (signals < 0) {
        std::fprintf(stderr, "cardsim: signalfd: %s\n", std::strerror(errno));
        return 1;
    }
    std::signal(SIGPIPE, SIG_IGN);

    PtyLine line;
    const std::string error = line.create(options.linkPath);
    if (!error.empty()) {
        std::fprintf(stderr, "cardsim: %s\n", error.c_str());
        return 1;
    }
    if (options.holdLine && !line.holdLine()) {
        std::fprintf(stderr, "cardsim: cannot hold the line: %s\n", std::strerror(errno));
        return 1;
    }

    EmulatedCard card(options, line);
    card.saveStatus();
    std::printf("cardsim ready on %s\n", line.devicePath().c_str());
    std::fflush(stdout);

    for (;;) {
        pollfd watched[2] = {{signals, POLLIN, 0}, {line.cardFd(), POLLIN, 0}};
        // ppoll keeps the nanoseconds, so a paced answer is not late by a rounded-up millisecond.
        const auto wait = card.timeUntilNextReply();
        timespec timeout{};
        if (wait) {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(*wait).count();
            timeout.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        }
        const int ready = ::ppoll(watched, 2, wait ? &timeout : nullptr, nullptr);
        if (ready < 0 && errno != EINTR) {
            std::fprintf(stderr, "cardsim: poll: %s\n", std::strerror(errno));
            return 1;
        }
        if (watched[0].revents & POLLIN)
            break;
        if ((watched[1].revents & POLLIN) && !card.receive())
            return 0;
        card.sendDueReplies();
    }
    card.hangUp();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CardOptions options;
    std::string message;
    switch (parseOptions(argc, argv, options, message)) {
    case ParseResult::Help:
        std::fputs(usageText(), stdout);
        return 0;
    case ParseResult::Version:
        std::fputs(cli::versionText("cardsim").c_str(), stdout);
        return 0;
    case ParseResult::Error:
        std::fprintf(stderr, "cardsim: %s\n%s", message.c_str(), usageText());
        return 2;
    case ParseResult::Run:
        break;
    }
    return run(options);
}
