/*
 * Builds the Chinese texts that mkfontlib prints. These are a font's description, the summary of a
 * written library taken from its LibraryTally, warnings when printable ASCII or GB2312 hanzi are
 * not covered whole, and the reasons for refusing an output path. Each function only returns a
 * string and leaves printing to its caller.
 */
#include "library_report.h"

namespace glyphfeed {

const char* const kNoLibraryWritten = "没有写入字库";

std::string describeFont(const FontCandidate& file, const Font& font)
{
    // The face is named only when it is not face 0.
    const std::string face = file.faceIndex == 0 ? "" : "字面 " + std::to_string(file.faceIndex) + ", ";
    const char* drawing = font.drawing == Drawing::Bitmaps ? "16 像素点阵" : "轮廓按 16 像素绘制";
    return file.path + " (" + face + drawing + ")";
}

std::string librarySummary(const std::string& output, const std::vector<std::string>& fonts, const LibraryTally& tally)
{
    // With one font, the first line names it and the lines for each font are omitted;
    // fonts.front() needs at least one font.
    const bool several = fonts.size() > 1;
    std::string text = output + ": 写入了 " + std::to_string(tally.singleByteWritten + tally.doubleByteWritten) +
                       " 个字形 (单字节 " + std::to_string(tally.singleByteWritten) + " 个, 双字节 " +
                       std::to_string(tally.doubleByteWritten) + " 个), 来自 " +
                       (several ? std::to_string(fonts.size()) + " 个字体:" : fonts.front()) + "\n";
    for (std::size_t i = 0; several && i < fonts.size(); ++i)
        text += "  " + std::to_string(tally.fromFont[i]) + " 个来自 " + fonts[i] + "\n";
    text += "留空: " + std::to_string(tally.missing) + " 个字符" + (several ? "所有字体都没有" : "字体中没有") + ", " +
            std::to_string(tally.tooLarge) + " 个字符的字形太大, 放不进它的位置\n";
    text += "上下移动到 16 行之内: " + std::to_string(tally.moved) + " 个字形\n";
    text += "GB2312 之外有自己槽位的 GBK 字符：写入了 " + std::to_string(tally.extensionWritten) + " 个，" +
            std::to_string(tally.extensionLeft) + " 个留空\n";
    return text;
}

std::vector<std::string> coverageWarnings(const LibraryTally& tally)
{
    std::vector<std::string> warnings;
    // Adds a line only for a set that is short, giving the total, the count written and the
    // difference.
    const auto warn = [&](const char* what, int written, int all) {
        if (written < all)
            warnings.push_back("警告: " + std::string(what) + "共 " + std::to_string(all) + " 个, 字库中只有 " +
                               std::to_string(written) + " 个, 缺 " + std::to_string(all - written) +
                               " 个; 请检查选用的字体是否合适");
    };
    warn("可打印的 ASCII 字符", tally.printableAsciiWritten, kPrintableAscii);
    warn("GB2312 汉字", tally.hanziWritten, kGb2312Hanzi);
    return warnings;
}

namespace {

const char* const kOutputIsLast = "最后一个参数是要写入的字库文件, 如 hz16.lib";

}  // namespace

std::string outputIsAnInputText(const std::string& output, const std::string& font)
{
    // When the names differ, so the same file was reached by another path, the font's own name is
    // added.
    const std::string which = output == font ? "" : " " + font + " (同一个文件)";
    return "输出文件 " + output + " 就是输入的字体" + which + ", 不会用字库覆盖它; " + kOutputIsLast;
}

std::string outputIsAFontText(const std::string& output)
{
    return "输出文件 " + output + " 是一个字体, 不是字库, 不会用字库覆盖它; " + kOutputIsLast +
           " (确实要替换这个字体时, 请先删除它)";
}

}  // namespace glyphfeed
