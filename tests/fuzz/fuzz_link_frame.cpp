#include "link_frame.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    glyphfeed::FrameHead head;
    std::string_view payload;
    (void)glyphfeed::decodeFrame(text, head, payload);
    if (text.size() >= glyphfeed::kFrameFixedLength)
        (void)glyphfeed::decodeFrameHead(text, head);
    // The reply check with a real acknowledgement, against the same bytes taken as a reply.
    (void)glyphfeed::checkReply(text.data(), text.size(), glyphfeed::expectedAck("J0000"));
    return 0;
}
