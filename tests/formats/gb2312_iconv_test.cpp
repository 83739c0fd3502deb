#include "glyph_slot.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace glyphfeed {

namespace {

// GB2312's own characters as glibc's converter for it (EUC-CN) knows them, over every pair of bytes.
TEST(Gb2312, AgreesWithTheSystemsConverter)
{
    const iconv_t converter = iconv_open("UTF-32LE", "GB2312");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    int inGb2312 = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char output[8];
            char* in = bytes;
            char* out = output;
            std::size_t inLeft = 2;
            std::size_t outLeft = sizeof output;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
            const bool converts = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
                                  inLeft == 0 && outLeft == sizeof output - 4;
            EXPECT_EQ(isGb2312(lead, trail), converts) << std::hex << lead << ' ' << trail;
            inGb2312 += converts;
        }
    }
    iconv_close(converter);
    EXPECT_EQ(inGb2312, 7445);   // 6,763 hanzi and 682 other characters
}

}  // namespace

}  // namespace glyphfeed
