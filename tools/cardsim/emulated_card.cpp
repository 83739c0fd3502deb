/*
 * Emulates the cards on one pseudo-terminal line. receive() reads the card's end, passes the bytes
 * through a FrameReader and handles each event: it counts it in the status, applies accepted
 * payloads to that card's memory and queues timed answers in replies_. The caller drains replies_
 * with sendDueReplies, using timeUntilNextReply to know how long to wait. When pacing is on,
 * receiveLineFree_ and sendLineFree_ keep an answer from starting before its frame has fully
 * arrived or while an earlier answer is still going out. The options add faults: dropped,
 * corrupted, lowercase, overlong, split, noisy or XOFF-led answers, and a hang-up after some
 * blocks.
 */
#include "emulated_card.h"

#include "card_image_path.h"
#include "link_frame.h"
#include "replace_failure_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <unistd.h>

namespace glyphfeed {

EmulatedCard::EmulatedCard(const CardOptions& options, PtyLine& line)
    : options_(options)
    , line_(line)
    , reader_(options.cardNumbers, options.cardKind)
{
    // Only the numbers set in cardNumbers get a memory and a zeroed counter entry. The reader
    // checks the same set and rejects frames for any other number as OtherCard, so handle's
    // memories_.at finds every number it is given.
    for (int number = 0; number < kCardNumberCount; ++number) {
        if (options.cardNumbers.test(static_cast<std::size_t>(number))) {
            memories_.emplace(number, CardMemory(options.accessCode));
            status_.cards[number] = {};
        }
    }
    // A character lasts 10 s divided by paceRate: at 9600 that is 10'000'000'000 / 9600 =
    // 1'041'666 ns. With paceRate zero or below, characterTime_ stays zero and nothing is paced.
    if (options.paceRate > 0)
        characterTime_ = std::chrono::nanoseconds(10'000'000'000LL / options.paceRate);
    // The status shows the line as the card found it until the other end sends something.
    readLineSettings(line_.terminalFd(), status_.line);
}

bool EmulatedCard::receive()
{
    char chunk[65536];
    for (;;) {
        // cardFd was opened with O_NONBLOCK, so once the line is drained read fails with EAGAIN
        // and the loop returns true, as it does on zero. Only EINTR is retried.
        const ssize_t got = ::read(line_.cardFd(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return true;
        const auto now = Clock::now();
        // The paced arrival of this chunk starts now if the line was idle, otherwise where the
        // previous chunk ended. For example, 100 bytes at 1 ms each on an idle line finish at now
        // + 100 ms.
        receiveLineFree_ = std::max(receiveLineFree_, now) + characterTime_ * got;
        status_.bytes += got;
        // The settings are read again with each chunk, so the status shows the latest setup the
        // other end made.
        readLineSettings(line_.terminalFd(), status_.line);
        reader_.feed(std::string_view(chunk, static_cast<std::size_t>(got)));
        // Every complete event in the buffer is handled before the status is saved. A hang-up
        // leaves at once, because hangUp has already saved the status.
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
    // The queue is served from the front only, in the order scheduleReply appended the pieces. A
    // piece that is not yet due holds back the pieces behind it.
    while (!replies_.empty() && replies_.front().due <= now) {
        const ScheduledReply& reply = replies_.front();
        const ssize_t written = ::write(line_.cardFd(), reply.text.data(), reply.text.size());
        // A short or failed write still drops the piece. An answer is counted only when its last
        // piece went out whole, so with one-byte pieces only the final byte decides.
        if (written == static_cast<ssize_t>(reply.text.size()) && reply.endsAnswer)
            ++status_.replies;
        replies_.pop_front();
        saveStatus();
    }
}

std::optional<EmulatedCard::Clock::duration> EmulatedCard::timeUntilNextReply() const
{
    if (replies_.empty())
        return std::nullopt;
    // An overdue answer gives a wait of zero, never a negative one.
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
    // With no status path no file is written. A write failure is reported on stderr and otherwise
    // ignored.
    if (options_.statusPath.empty())
        return;
    if (const auto written = writeStatus(options_.statusPath, status_); !written)
        std::fprintf(stderr, "cardsim: %s\n", replaceFailureText(written.failure()).c_str());
}

void EmulatedCard::removeStaleTemporaryFiles() const
{
    // This collects the status path and one image path per card, numbered when more than one card
    // shares the line. Each path's leftovers are removed only if they are regular temporary files
    // older than a minute that no process holds locked.
    std::vector<std::string> written;
    if (!options_.statusPath.empty())
        written.push_back(options_.statusPath);
    for (const auto& [cardNumber, memory] : memories_) {
        if (!options_.imagePath.empty())
            written.push_back(cardImagePath(options_.imagePath, cardNumber, memories_.size() > 1));
    }
    for (const std::string& path : written) {
        for (const std::string& removed : glyphfeed::removeStaleTemporaryFiles(path))
            std::fprintf(stderr, "cardsim: %s\n", staleTemporaryRemovedText(removed).c_str());
    }
}

bool EmulatedCard::handle(const LineEvent& event)
{
    // Every event counts as a frame, whether it is rejected or accepted.
    ++status_.frames;
    if (!event.accepted()) {
        ++status_.rejected;
        status_.lastRejection = event.reason();
        return true;
    }
    ++status_.accepted;
    status_.lastPayload = event.payload;
    // The check comes before the payload is applied, and status_.blocks counts all cards together.
    // With hangupAfterBlocks 3, the first accepted frame after three block writes hangs up without
    // being applied or answered. A value of 0 hangs up on the first accepted frame; a negative
    // value never hangs up.
    if (options_.hangupAfterBlocks >= 0 && status_.blocks >= options_.hangupAfterBlocks) {
        hangUp();
        return false;
    }
    CardCounters& card = status_.cards[event.cardNumber];
    // A Finalize whose image cannot be saved is neither counted nor answered, and a Refused
    // command is not answered either.
    switch (memories_.at(event.cardNumber).apply(event.payload)) {
    case CardMemory::Command::BlockWrite:
        ++status_.blocks;
        ++card.blocks;
        break;
    case CardMemory::Command::Finalize:
        if (!saveImage(event.cardNumber))
            return true;
        ++status_.finalized;
        ++card.finalized;
        break;
    case CardMemory::Command::Refused:
        ++status_.refused;
        return true;
    }
    scheduleReply(event.payload);
    return true;
}

bool EmulatedCard::saveImage(int cardNumber) const
{
    // With no image path nothing is written, and the call counts as a success.
    if (options_.imagePath.empty())
        return true;
    const std::string path = cardImagePath(options_.imagePath, cardNumber, memories_.size() > 1);
    const auto replaced = replaceFile(path, memories_.at(cardNumber).image());
    if (!replaced)
        std::fprintf(stderr, "cardsim: %s\n", replaceFailureText(replaced.failure()).c_str());
    return replaced.ok();
}

void EmulatedCard::scheduleReply(const std::string& payload)
{
    // The index grows for every command that would be answered, including silent and dropped ones.
    // With dropReplies 2 and corruptReplies 1, answers 0 and 1 are dropped, answer 2 is corrupted
    // and the later ones are normal.
    const long long index = answered_++;
    if (options_.silent || index < options_.dropReplies)
        return;
    const std::string text = answerText(payload, index);
    // A paced answer starts once the frame is in and the line back is free, and each piece is read
    // when its last character has arrived.
    auto due = std::max(receiveLineFree_, sendLineFree_) + std::chrono::milliseconds(options_.replyDelayMs);
    // With splitReplyMs above zero each character becomes its own piece. Example: 4 characters,
    // replyDelayMs 5, splitReplyMs 2, 1 ms per character, lines free at T: the pieces fall due at
    // T+6, T+9, T+12 and T+15, and only the last one ends the answer.
    const std::size_t pieceSize = options_.splitReplyMs > 0 ? 1 : text.size();
    for (std::size_t from = 0; from < text.size(); from += pieceSize) {
        if (from > 0)
            due += std::chrono::milliseconds(options_.splitReplyMs);
        std::string piece = text.substr(from, pieceSize);
        due += characterTime_ * static_cast<long long>(piece.size());
        replies_.push_back({due, std::move(piece), from + pieceSize >= text.size()});
    }
    // The next answer cannot start before this one's last piece is due.
    sendLineFree_ = due;
}

std::string EmulatedCard::answerText(const std::string& payload, long long index) const
{
    constexpr char kXoff = '\x13';
    // Bytes a disturbed line may carry, none of them XON or XOFF.
    constexpr std::string_view kNoise("\0\xFF\r\n~", 5);

    std::string text = replyTo(payload);
    // Earlier indices have already returned in scheduleReply, so this corrupts answers dropReplies
    // through dropReplies+corruptReplies-1. The answer's last two characters become NG, so it
    // needs at least two characters.
    if (index < static_cast<long long>(options_.dropReplies) + options_.corruptReplies)
        text.replace(text.size() - 2, 2, "NG");
    if (options_.lowercase)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string answer = text;
    // The extra characters repeat the answer from its start, after corruption and lowercasing: ABC
    // with overlongReply 5 gives ABCABCAB.
    for (int i = 0; i < options_.overlongReply; ++i)
        text.push_back(answer[static_cast<std::size_t>(i) % answer.size()]);
    // strayXoffBefore counts from 1: a value of 3 puts XOFF before the answer with index 2. Zero
    // or below never matches.
    if (index + 1 == options_.strayXoffBefore)
        text.insert(text.begin(), kXoff);
    // The junk cycles through the five noise bytes and follows any overlong part.
    for (int i = 0; i < options_.junkAfterReply; ++i)
        text.push_back(kNoise[static_cast<std::size_t>(i) % kNoise.size()]);
    return text;
}

}  // namespace glyphfeed
