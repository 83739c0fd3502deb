#include <cerrno>
#include <gtest/gtest.h>

#include "glyphpad_messages.h"
#include "table_rows.h"
#include "typed_character.h"

namespace glyphfeed {

namespace messages = messages;

namespace {

// One row per kind of input: what the editor looks up and what its status line says of it.
struct TypedCase {
    const char* name;
    const char* text;
    const char* bytes;            // its code page 936 bytes; null for none
    long slotIndex;               // -1 without a slot of its own
    NoGlyph reason;               // when it has none
    const char* characterLine;    // the status line's first line
};

const TypedCase kTypedCases[] = {
    {"Letter", "A", "\x41", 65, {}, "A: GB 码 41, 第 65 槽"},
    {"Hanzi", "国", "\xB9\xFA", 3290, {}, "国: GB 码 B9FA, 第 3290 槽"},
    {"FirstGb2312Character", "　", "\xA1\xA1", 129, {}, "　: GB 码 A1A1, 第 129 槽"},
    {"Nothing", "", nullptr, -1, NoGlyph::Empty, ""},
    {"TwoLetters", "AB", nullptr, -1, NoGlyph::SeveralCharacters, ""},
    {"HanziAndLetter", "啊A", nullptr, -1, NoGlyph::SeveralCharacters, ""},
    {"LetterWithCombiningAccent", "e\xCC\x81", nullptr, -1, NoGlyph::SeveralCharacters, ""},
    {"Emoji", "😀", nullptr, -1, NoGlyph::NotInCodePage936, "😀"},
    // GBK characters whose slot no other character reaches; the status line says GB2312 lacks them.
    {"GbkTrail81OfLeadAA", "獊", "\xAA\x81", 1249, {},
     "獊: GB 码 AA81, 第 1249 槽；不在 GB2312 中，控制卡的文字输入可能没有它"},
    {"GbkTrail81OfLeadB0", "皝", "\xB0\x81", 2017, {},
     "皝: GB 码 B081, 第 2017 槽；不在 GB2312 中，控制卡的文字输入可能没有它"},
    // In GB2312's rows, but added by GBK: its slot is its own, and GB2312 lacks it.
    {"GbkAdditionInTheGb2312Rows", "ⅰ", "\xA2\xA1", 2 * 128 + 1, {},
     "ⅰ: GB 码 A2A1, 第 257 槽；不在 GB2312 中，控制卡的文字输入可能没有它"},
    // 犪 (A0 E1) would land in the slot of "a"; lead bytes below 0xA0 and trail bytes below 0xA1 have none.
    {"LeadByteA0", "犪", "\xA0\xE1", -1, NoGlyph::OutsideOwnSlots, "犪: GB 码 A0E1"},
    {"LeadByteBelowA0", "亖", "\x81\x81", -1, NoGlyph::OutsideOwnSlots, "亖: GB 码 8181"},
    {"TrailByteBelowA1", "癅", "\xB0\x40", -1, NoGlyph::OutsideOwnSlots, "癅: GB 码 B040"},
    {"SingleByteAbove7F", "€", "\x80", -1, NoGlyph::OutsideOwnSlots, "€: GB 码 80"},
};

class TypedCharacterOf : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedCharacterOf, HasItsBytesAndItsSlotOrWhyNot)
{
    const TypedCase& c = GetParam();
    const TypedCharacter typed = lookUpCharacter(c.text);
    EXPECT_EQ(typed.text, c.text);
    EXPECT_EQ(typed.codePage936, c.bytes ? std::optional<std::string>(c.bytes) : std::nullopt);
    if (c.slotIndex >= 0) {
        ASSERT_TRUE(typed.slot.ok());
        EXPECT_EQ(typed.slot->offset, c.slotIndex * 32);
    } else {
        ASSERT_FALSE(typed.slot.ok());
        EXPECT_EQ(typed.slot.failure(), c.reason);
    }
    EXPECT_EQ(messages::characterLine(typed), c.characterLine);
}

INSTANTIATE_TEST_SUITE_P(Inputs, TypedCharacterOf, testing::ValuesIn(kTypedCases), RowName());

TEST(GlyphpadMessages, EachReasonForNoGlyphHasItsOwnWords)
{
    EXPECT_EQ(messages::noGlyphReason(NoGlyph::Empty), "请输入一个字符");
    EXPECT_EQ(messages::noGlyphReason(NoGlyph::SeveralCharacters), "请只输入一个字符");
    EXPECT_EQ(messages::noGlyphReason(NoGlyph::NotInCodePage936), "不是 GBK 字符, 汉字库里没有它的点阵");
    EXPECT_EQ(messages::noGlyphReason(NoGlyph::OutsideOwnSlots), "不在 GB2312 中, 汉字库里没有它的点阵");
}

struct FailureCase {
    const char* name;
    GlyphFileFailure failure;
    const char* reason;
};

using Step = GlyphFileFailure::Step;

const FailureCase kFailureCases[] = {
    {"Missing", {Step::OpenForReading, "/media/usb/hz16.lib", ENOENT}, "无法打开: 没有那个文件或文件夹"},
    {"Unreadable", {Step::OpenForReading, "/media/usb/hz16.lib", EACCES}, "无法打开: 权限不够"},
    {"FolderAtRead", {Step::Read, "/media/usb/hz16.lib", EISDIR}, "是文件夹, 不是汉字库文件"},
    {"FolderAtWrite", {Step::OpenForWriting, "/media/usb/hz16.lib", EISDIR}, "是文件夹, 不是汉字库文件"},
    {"ReadFails", {Step::Read, "/media/usb/hz16.lib", EIO}, "无法读取: 输入输出错误"},
    {"SeekFails", {Step::Seek, "/media/usb/hz16.lib", EINVAL}, "无法定位到点阵: 参数无效"},
    {"ReadOnly", {Step::OpenForWriting, "/media/usb/hz16.lib", EACCES}, "无法以写入方式打开: 权限不够"},
    {"DiskFull", {Step::Write, "/media/usb/hz16.lib", ENOSPC}, "无法写入: 设备上没有空间了"},
};

class GlyphpadFailureWords : public testing::TestWithParam<FailureCase> {};

TEST_P(GlyphpadFailureWords, SayWhatFailedInChineseWithTheSystemsReason)
{
    const FailureCase& c = GetParam();
    EXPECT_EQ(messages::libraryFailureReason(c.failure), c.reason);
    EXPECT_EQ(messages::libraryFailureLine(c.failure), std::string("glyphpad: /media/usb/hz16.lib: ") + c.reason);
    EXPECT_EQ(messages::saveFailed(c.failure), std::string("保存失败, ") + c.reason);
}

INSTANTIATE_TEST_SUITE_P(Failures, GlyphpadFailureWords, testing::ValuesIn(kFailureCases), RowName());

}  // namespace

}  // namespace glyphfeed
