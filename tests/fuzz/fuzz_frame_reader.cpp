#include "frame_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The bytes arrive in two pieces, as a line gives them, and every event they make is taken.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    glyphfeed::FrameReader reader(glyphfeed::CardNumbers().set(0).set(1), glyphfeed::CardKind::CardA);
    const std::size_t cut = size / 2;
    reader.feed(bytes.substr(0, cut));
    while (auto event = reader.next())
        (void)event->reason();
    reader.feed(bytes.substr(cut));
    while (auto event = reader.next())
        (void)event->reason();
    return 0;
}
