#include "emulated_card.h"

#include "link_frame.h"
#include "replace_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

EmulatedCard::EmulatedCard(const CardOptions& options, PtyLine& line)
    : options_(options)
    , line_(line)
    , reader_(CardNumbers().set(static_cast<std::size_t>(options.cardNumber)), options.cardKind)
    , memory_(options.accessCode)
{
    if (options.paceRate > 0)
        characterTime_ = std::chrono::nanoseconds(10'000'000'000LL / options.paceRate);
    // The status shows the line as the card found it until the other end sends something.
    readLineSettings(line_.terminalFd(), status_.line);
}

bool EmulatedCard::receive()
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

void EmulatedCard::sendDueReplies()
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

std::optional<EmulatedCard::Clock::duration> EmulatedCard::timeUntilNextReply() const
{
    if (replies_.empty())
        return std::nullopt;
    return std::max(replies_.front().due - Clock::now(), Clock::duration::zero());
}

void EmulatedCard::hangUp()
{
    line_.hangUp();
    status_.hungUp = true;
    saveStatus();
}

void EmulatedCard::saveStatus() const
{
    std::string error;
    if (!options_.statusPath.empty() && !writeStatus(options_.statusPath, status_, error))
        std::fprintf(stderr, "cardsim: %s: %s\n", options_.statusPath.c_str(), error.c_str());
}

bool EmulatedCard::handle(const LineEvent& event)
{
    ++status_.frames;
    if (!event.accepted()) {
        ++status_.rejected;
        status_.lastRejection = event.reason();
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

bool EmulatedCard::saveImage() const
{
    if (options_.imagePath.empty())
        return true;
    std::string error;
    if (replaceFile(options_.imagePath, memory_.image(), error))
        return true;
    std::fprintf(stderr, "cardsim: %s: %s\n", options_.imagePath.c_str(), error.c_str());
    return false;
}

void EmulatedCard::scheduleReply(const std::string& payload)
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
