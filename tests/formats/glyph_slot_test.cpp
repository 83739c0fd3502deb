#include "glyph_slot.h"
#include "library_geometry.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace glyphfeed {

namespace {

struct SlotCase {
    const char* name;
    std::string bytes;
    std::optional<GlyphSlot> expected;
};

const SlotCase kSlotCases[] = {
    {"HanziB0A1", "\xB0\xA1", GlyphSlot{65'568, 2}},
    {"LetterA", "A", GlyphSlot{2'080, 1}},
    {"NulByte", std::string(1, '\0'), GlyphSlot{0, 1}},
    {"Byte7F", "\x7F", GlyphSlot{127 * 32, 1}},
    {"FirstGb2312A1A1IsIndex129", "\xA1\xA1", GlyphSlot{129 * 32, 2}},
    {"LastGb2312FEFEIsIndex12126", "\xFE\xFE", GlyphSlot{12'126 * 32, 2}},
    // These would land in the slots of other characters (0x61 "a", 0x05, "A"): they own none.
    {"A181WouldTakeTheSlotOf61", "\xA1\x81", std::nullopt},
    {"A0A5WouldTakeTheSlotOf05", "\xA0\xA5", std::nullopt},
    {"A0E1WouldTakeTheSlotOfA", "\xA0\xE1", std::nullopt},
    // GBK characters with a trail from 0x81 to 0xA0 land in slots 97 to 128 of the row before,
    // which no GB2312 character uses.
    {"GbkAA81IsIndex1249", "\xAA\x81", GlyphSlot{1'249 * 32, 2}},
    {"GbkB081IsIndex2017", "\xB0\x81", GlyphSlot{2'017 * 32, 2}},
    {"TrailA0IsSlot128OfTheRowBefore", "\xB0\xA0", GlyphSlot{2'048 * 32, 2}},
    {"A1A0IsIndex128AfterTheSingleBytes", "\xA1\xA0", GlyphSlot{128 * 32, 2}},
    {"A19FWouldTakeTheSlotOf7F", "\xA1\x9F", std::nullopt},
    {"TrailFEOfLeadFE", "\xFE\x81", GlyphSlot{(94 * 128 - 31) * 32, 2}},
    {"TrailFF", "\xB0\xFF", std::nullopt},
    {"LeadFF", "\xFF\xA1", std::nullopt},
    {"A0A0", "\xA0\xA0", std::nullopt},
    {"HalfOfADoubleByteB0", "\xB0", std::nullopt},
    {"SingleByte80", "\x80", std::nullopt},
    {"Empty", "", std::nullopt},
    {"TwoSingleBytes", "AB", std::nullopt},
    {"ThreeBytes", "\xB0\xA1" "A", std::nullopt},
    {"TrailBelow80", "\x81\x40", std::nullopt},
    {"ExtensionLead81", "\x81\x81", std::nullopt},
};

class GlyphSlotOf : public testing::TestWithParam<SlotCase> {};

TEST_P(GlyphSlotOf, GivesTheOwnSlotOrNone)
{
    EXPECT_EQ(glyphSlot(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bytes, GlyphSlotOf, testing::ValuesIn(kSlotCases), RowName());

// Over every one- and two-byte text: no two characters share a slot, and every slot lies within
// the file's slots, so saving one glyph can never change another's.
TEST(GlyphSlots, BelongToOneCharacterEach)
{
    std::map<long, std::string> owners;
    auto claim = [&](const std::string& bytes) {
        const auto slot = glyphSlot(bytes);
        if (!slot)
            return;
        EXPECT_EQ(slot->offset % kGlyphSlotSize, 0);
        EXPECT_GE(slot->offset, 0);
        EXPECT_LE(static_cast<std::size_t>(slot->offset) + kGlyphSlotSize, kLibrarySize);
        const auto [owner, inserted] = owners.emplace(slot->offset, bytes);
        EXPECT_TRUE(inserted) << "slot " << slot->offset << " claimed twice";
    };
    for (int single = 0; single < 256; ++single)
        claim(std::string(1, static_cast<char>(single)));
    for (int lead = 0; lead < 256; ++lead)
        for (int trail = 0; trail < 256; ++trail)
            claim({static_cast<char>(lead), static_cast<char>(trail)});
    // The single bytes, the GB2312 rows, trails 0x81 to 0xA0 of leads 0xA2 to 0xFE, and 0xA1 0xA0.
    EXPECT_EQ(owners.size(), 128u + 94u * 94u + 93u * 32u + 1u);
}

} // namespace

}  // namespace glyphfeed
