/*
 * Formats a CardStatus as "name value" lines and replaces the status file with them: first the
 * totals and line settings, then each card's own counters, then the last rejection and last
 * payload.
 */
#include "card_status.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace glyphfeed {

Status<ReplaceFailure> writeStatus(const std::string& path, const CardStatus& status)
{
    char numbers[512];
    // Flags are written as 1 or 0 and an empty line format as "-", so every line carries a value.
    std::snprintf(numbers, sizeof numbers,
                  "bytes %lld\nframes %lld\naccepted %lld\nrejected %lld\nrefused %lld\nreplies %lld\n"
                  "blocks %lld\nfinalized %lld\nhung-up %d\n"
                  "line-rate %u\nline-format %s\nline-raw %d\nline-xon-xoff %d\nline-rts-cts %d\n",
                  status.bytes, status.frames, status.accepted, status.rejected, status.refused, status.replies,
                  status.blocks, status.finalized, status.hungUp ? 1 : 0, status.line.rate,
                  status.line.format.empty() ? "-" : status.line.format.c_str(), status.line.raw ? 1 : 0,
                  status.line.xonXoff ? 1 : 0, status.line.hardwareFlow ? 1 : 0);
    std::string text = numbers;
    // std::map iterates in key order, so the cards appear by number; the one 512-byte buffer is
    // reused for each card's pair of lines, and snprintf cuts output short rather than overrunning
    // the buffer.
    for (const auto& [number, counters] : status.cards) {
        std::snprintf(numbers, sizeof numbers, "card-%d-blocks %lld\ncard-%d-finalized %lld\n", number, counters.blocks,
                      number, counters.finalized);
        text += numbers;
    }
    text += "last-rejection " + status.lastRejection + "\n";
    text += "last-payload " + status.lastPayload + "\n";
    // Read by whoever watches the card now; it need not survive a power cut.
    return replaceFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                       Durability::Unflushed);
}

}  // namespace glyphfeed
