/*
 * Tests CardMemory, which takes card command payloads and keeps a memory image of kLibrarySize
 * bytes. A fixed pseudo-random library is cut into kFontBlockSize blocks. Each table row feeds one
 * payload to a fresh memory and checks two things: the command it was taken as, and that only a
 * well-formed block write changed the image. Two more tests write every block out of order and
 * overwrite one block twice.
 */
#include "card_memory.h"

#include "font_payloads.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace glyphfeed {

namespace {

using Command = CardMemory::Command;

constexpr std::string_view kCode = "1234567890123456";

// A linear congruential generator: each step multiplies by 1103515245 and adds 12345 with unsigned
// wraparound, and bits 16 to 23 of the state become the byte. The same seed therefore always gives
// the same bytes.
std::vector<std::uint8_t> pattern(std::size_t size, unsigned seed)
{
    std::vector<std::uint8_t> bytes(size);
    unsigned state = seed;
    for (auto& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

// Seed 3 gives the library every test compares against; blockOf(index) points into it at
// blockOffset(index) for kFontBlockSize bytes.
const std::vector<std::uint8_t> kLibrary = pattern(kLibrarySize, 3);

FontBlock blockOf(int index)
{
    return FontBlock(kLibrary.data() + blockOffset(index), kFontBlockSize);
}

std::string blockWrite(int index)
{
    return encodeBlockWrite(index, blockOf(index));
}

// One payload, the command CardMemory::apply must report for it, and the block expected in memory
// afterwards.
struct MemoryCase {
    const char* name;
    std::string payload;
    Command command;
    int storedBlock; // the block whose bytes land in memory, or -1
};

// One fault per row; a refused command leaves the memory as it was (erased: every byte 0xFF).
const MemoryCase kMemoryCases[] = {
    {"FirstBlock", blockWrite(0), Command::BlockWrite, 0},
    {"LastBlock", blockWrite(510), Command::BlockWrite, 510},
    {"BlockBeyondTheMemory", encodeBlockWrite(511, blockOf(0)), Command::Refused, -1},
    {"LowercaseDataDigit", [] { auto p = blockWrite(2); p[5] = 'a'; p[6] = '0'; return p; }(), Command::Refused, -1},
    {"LowercaseAddress", encodeBlockWrite(10, blockOf(10)).replace(3, 1, "a"), Command::Refused, -1},
    {"BlockWriteOneByteShort", blockWrite(1).substr(0, 2051), Command::Refused, -1},
    {"BlockWriteOneDigitLong", blockWrite(1) + "0", Command::Refused, -1},
    {"Closing", encodeClosing(kCode), Command::Finalize, -1},
    {"ClosingWithOtherCode", encodeClosing("1234567890123457"), Command::Refused, -1},
    {"ClosingWithTrailingCharacter", encodeClosing(kCode) + "0", Command::Refused, -1},
    {"UnknownCommand", "K0000", Command::Refused, -1},
    {"Empty", "", Command::Refused, -1},
};

class CardMemoryCommand : public testing::TestWithParam<MemoryCase> {};

TEST_P(CardMemoryCommand, StoresOnlyWellFormedBlocks)
{
    const MemoryCase& row = GetParam();
    // Each row starts from a fresh memory holding kCode, so Closing with kCode is taken and a code
    // differing in its last digit is refused.
    CardMemory memory{std::string(kCode)};
    EXPECT_EQ(memory.apply(row.payload), row.command);

    // The expected image is the erased memory with at most the row's stored block copied in at its
    // offset.
    std::vector<std::uint8_t> expected(kLibrarySize, 0xFF);
    if (row.storedBlock >= 0) {
        const auto block = blockOf(row.storedBlock);
        std::copy(block.begin(), block.end(), expected.begin() + static_cast<std::ptrdiff_t>(blockOffset(row.storedBlock)));
    }
    // The size is asserted first, so the whole-image comparison never reads past a shorter image.
    ASSERT_EQ(memory.image().size(), expected.size());
    EXPECT_TRUE(memory.image() == expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, CardMemoryCommand, testing::ValuesIn(kMemoryCases), RowName());

TEST(CardMemoryImage, HoldsTheLibraryAfterEveryBlockInAnyOrder)
{
    // Goes down by twos from the last block, then up by twos from block 1, so blocks arrive out of
    // order and the image must still equal the library.
    CardMemory memory{std::string(kCode)};
    for (int index = kFontBlockCount - 1; index >= 0; index -= 2)
        ASSERT_EQ(memory.apply(blockWrite(index)), Command::BlockWrite);
    for (int index = 1; index < kFontBlockCount; index += 2)
        ASSERT_EQ(memory.apply(blockWrite(index)), Command::BlockWrite);
    EXPECT_TRUE(memory.image() == kLibrary);
}

TEST(CardMemoryImage, ALaterWriteOfABlockReplacesTheEarlier)
{
    CardMemory memory{std::string(kCode)};
    // Seed 9 gives bytes other than the library's block 5, so the final check shows the second
    // write replaced the first.
    const auto other = pattern(kFontBlockSize, 9);
    ASSERT_EQ(memory.apply(encodeBlockWrite(5, FontBlock(other.data(), kFontBlockSize))), Command::BlockWrite);
    ASSERT_EQ(memory.apply(blockWrite(5)), Command::BlockWrite);
    const auto image = memory.image();
    // Block 5 starts at 5 * kFontBlockSize in the image.
    EXPECT_TRUE(std::equal(blockOf(5).begin(), blockOf(5).end(), image.begin() + 5 * kFontBlockSize));
}

} // namespace

}  // namespace glyphfeed
