/*
 * Checks that encodeBlockWrite turns a block index and its bytes into a "J" payload, made of four
 * uppercase hex address digits and two uppercase hex digits per byte, and that decodeBlockWrite
 * reverses it to the bytes and blockOffset of the index. It also checks the closing payload built
 * from an access code. countingBlock supplies blocks whose byte values differ by position, so a
 * misplaced byte shows up in the comparison.
 */
#include "font_payloads.h"
#include "link_frame.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace glyphfeed {

namespace {

std::array<std::uint8_t, kFontBlockSize> countingBlock(std::uint8_t first)
{
    std::array<std::uint8_t, kFontBlockSize> block{};
    // Values wrap at 0xFF, so a block starting at 0xF0 reaches 0xFF at position 15 and 0x00 at
    // position 16.
    std::iota(block.begin(), block.end(), first);
    return block;
}

TEST(BlockWrite, OfBlock3BeginsJ000CAndCarriesEveryByteAsTwoUppercaseDigits)
{
    const auto block = countingBlock(0xF0);
    const std::string payload = encodeBlockWrite(3, block);
    ASSERT_EQ(payload.size(), kMaxPayloadLength);
    EXPECT_EQ(payload.substr(0, 13), "J000CF0F1F2F3");
    // Skipping "J", the four address digits and 15 bytes lands on bytes 15 and 16, which are 0xFF
    // and the wrapped 0x00.
    EXPECT_EQ(payload.substr(5 + 2 * 15, 4), "FF00");
}

TEST(BlockWrite, AddressesCountIn256ByteUnits)
{
    const auto block = countingBlock(0);
    EXPECT_EQ(encodeBlockWrite(0, block).substr(0, 5), "J0000");
    // Block 256 at address 0x400 means four 256-byte units per block, so 0x7F8 for the last block
    // makes that last index 510.
    EXPECT_EQ(encodeBlockWrite(256, block).substr(0, 5), "J0400");
    EXPECT_EQ(encodeBlockWrite(kFontBlockCount - 1, block).substr(0, 5), "J07F8");
}

// Decoding what was encoded gives the block back at its offset, for every block of an upload.
TEST(BlockWrite, DecodesBackToTheBlockAndItsOffset)
{
    for (int index = 0; index < kFontBlockCount; ++index) {
        const auto block = countingBlock(static_cast<std::uint8_t>(index));
        const auto decoded = decodeBlockWrite(encodeBlockWrite(index, block));
        ASSERT_TRUE(decoded) << index;
        EXPECT_EQ(decoded->offset, blockOffset(index));
        EXPECT_EQ(decoded->bytes, block) << index;
    }
}

struct BadPayload {
    const char* name;
    std::string payload;
};

std::string goodBlockWrite()
{
    return encodeBlockWrite(1, countingBlock(0));
}

std::string withCharacter(std::size_t position, char c)
{
    std::string payload = goodBlockWrite();
    // In the rows, position 0 is the command letter, 4 the last address digit, 7 a digit of the
    // second byte and 2052 the final data digit.
    payload[position] = c;
    return payload;
}

// Each row carries exactly one fault.
const BadPayload kBadPayloads[] = {
    {"OtherCommand", withCharacter(0, 'K')},
    {"AddressLowercase", withCharacter(4, 'a')},
    {"DataLowercase", withCharacter(7, 'a')},
    {"DataNotHex", withCharacter(2052, 'G')},
    {"OneDigitShort", goodBlockWrite().substr(0, kMaxPayloadLength - 1)},
    {"OneDigitLong", goodBlockWrite() + "0"},
    {"Empty", ""},
};

class BlockWriteRefused : public testing::TestWithParam<BadPayload> {};

TEST_P(BlockWriteRefused, WhenMalformed)
{
    EXPECT_FALSE(decodeBlockWrite(GetParam().payload));
}

INSTANTIATE_TEST_SUITE_P(Payloads, BlockWriteRefused, testing::ValuesIn(kBadPayloads), RowName());

TEST(Closing, IsFTheAccessCodeAndCB2000)
{
    const std::string payload = encodeClosing("3141592653589793");
    EXPECT_EQ(payload, "F3141592653589793CB2000");
    EXPECT_EQ(payload.size(), 23u);
    // The reply is the two-digit count 07 followed by the payload's first five characters and
    // "OK".
    EXPECT_EQ(replyTo(payload), "07F3141OK");
    EXPECT_TRUE(isClosing(payload, "3141592653589793"));
    EXPECT_FALSE(isClosing(payload, "3141592653589794"));
    // The same code with one trailing character dropped is refused, so the whole "CB2000" tail is
    // required.
    EXPECT_FALSE(isClosing("F3141592653589793CB200", "3141592653589793"));
}

} // namespace

}  // namespace glyphfeed
