/*
 * Builds the window's and standard error's texts from file failures and typed characters. File
 * failures become a reason (the failed step plus the system's error text) that the message box,
 * the status line and the standard error line all share. characterLine and noGlyphReason build the
 * status line's two parts for a typed character.
 */
#include "glyphpad_messages.h"

#include "file_kind.h"
#include "system_error.h"

#include <cerrno>
#include <cstdio>

namespace glyphfeed {

namespace messages {
namespace {

std::string withSystemReason(const char* what, int error) { return std::string(what) + ": " + systemErrorText(error); }

std::string hexBytes(const std::string& bytes)
{
    std::string text;
    for (const char byte : bytes) {
        char digits[3];
        // The cast to unsigned char keeps bytes above 0x7F as two digits. The buffer of 3 holds
        // them plus the terminator.
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(byte));
        text += digits;
    }
    return text;
}

}  // namespace

std::string libraryFailureReason(const GlyphFileFailure& failure)
{
    using Step = GlyphFileFailure::Step;
    // Opening a directory fails with EISDIR at whatever step, and it is reported like a
    // non-regular file of kind Directory.
    if (failure.step == Step::NotRegular || failure.error == EISDIR) {
        const FileKind kind = failure.step == Step::NotRegular ? failure.kind : FileKind::Directory;
        return std::string("是") + fileKindName(kind) + ", 不是汉字库文件";
    }
    switch (failure.step) {
    // NotRegular has already returned above, and it is listed so that the switch names every step.
    case Step::NotRegular:
        break;
    case Step::OpenForReading:
        return withSystemReason("无法打开", failure.error);
    case Step::Seek:
        return withSystemReason("无法定位到点阵", failure.error);
    case Step::Read:
        return withSystemReason("无法读取", failure.error);
    case Step::OpenForWriting:
        return withSystemReason("无法以写入方式打开", failure.error);
    case Step::Write:
        return withSystemReason("无法写入", failure.error);
    }
    // This covers any step value that has no case of its own.
    return withSystemReason("无法使用", failure.error);
}

std::string libraryFailureLine(const GlyphFileFailure& failure)
{
    return "glyphpad: " + failure.path + ": " + libraryFailureReason(failure);
}

std::string unusableLibraryText(const std::string& path) { return "无法使用汉字库文件 " + path; }

std::string characterLine(const TypedCharacter& typed)
{
    // With no GB bytes, only a single character that cannot be encoded is named. Empty input and
    // several characters give an empty line.
    if (!typed.codePage936)
        return typed.slot.failure() == NoGlyph::NotInCodePage936 ? typed.text : std::string();
    std::string text = typed.text + ": GB 码 " + hexBytes(*typed.codePage936);
    if (typed.slot)
        text += ", 第 " + std::to_string(typed.slot->offset / kGlyphSlotSize) + " 槽";
    if (typed.beyondGb2312)
        text += "；不在 GB2312 中，控制卡的文字输入可能没有它";
    return text;
}

std::string noGlyphReason(NoGlyph reason)
{
    switch (reason) {
    case NoGlyph::Empty:
        return "请输入一个字符";
    case NoGlyph::SeveralCharacters:
        return "请只输入一个字符";
    case NoGlyph::NotInCodePage936:
        return "不是 GBK 字符, 汉字库里没有它的点阵";
    case NoGlyph::OutsideOwnSlots:
        return "不在 GB2312 中, 汉字库里没有它的点阵";
    }
    // This is the fallback for a value outside the named reasons.
    return {};
}

std::string saveFailed(const GlyphFileFailure& failure) { return "保存失败, " + libraryFailureReason(failure); }

std::string libraryLine(const std::string& path) { return "汉字库: " + path; }


}  // namespace messages

}  // namespace glyphfeed
