/*
 * Declares mkfontlib's usage text, its single option --font and its exit statuses to the shared
 * option parser, then turns the parsed words into an MkfontlibCommandLine. Plain words and --font
 * values go into one list, in the order given. The last entry of that list is then split off as
 * the output, after checks that it is a file and that a font remains.
 */
#include "mkfontlib_options.h"

#include "card_facts.h"
#include "library_geometry.h"
#include "option_parser.h"

namespace glyphfeed {

namespace {

enum OptionId { kFont };

const ProgramDeclaration& program()
{
    // Computed on every call, but only the first call's value goes into the static declaration.
    const std::string library = kFontLibraryFileName;
    static const ProgramDeclaration declaration{
        "mkfontlib",
        "用法: mkfontlib 字体|--font 字体族 [字体|--font 字体族]... 输出文件\n"
        "\n"
        "用 16 像素高的字体制作汉字库 (如 " + library + "). 字体是 FreeType 能读的字体文件\n"
        "(PCF, 也可以用 gzip 压缩, BDF, TrueType, OpenType, ...) 或 GNU Unifont 的 .hex 文件;\n"
        "--font 字体族 取已安装的该字体族的字体 (见 fc-list : family), 有多种点阵尺寸时取 16 像素的.\n"
        "有 16 像素点阵的字体直接用它的点阵; 其他可缩放的字体在 16 像素下画成黑白点阵.\n"
        "\n"
        "128 个单字节字符作为 8 x 16 点阵放在位置 0 到 127, 代码页 936 中首字节和尾字节都在\n"
        "0xA1 到 0xFE 之间的每个双字节字符 (GB2312) 作为 16 x 16 点阵放在它的位置. 每个点阵立在\n"
        "字体的基线上, 左右居中; 超出上下 16 行的移到里面, 太大的留空.\n"
        "给了几个字体时, 每个字符取第一个有它而且放得下的字体的点阵, 后面的字体补前面的空缺.\n"
        "输出文件共 " + std::to_string(kLibrarySize) + " 字节, 没有点阵的地方为零, 整个汉字库写完后才替换原文件.\n"
        "\n"
        "例如: mkfontlib --font 'WenQuanYi Bitmap Song' " + library + "\n"
        "      mkfontlib --font 'WenQuanYi Bitmap Song' /usr/share/unifont/unifont.hex " + library + "\n"
        "      mkfontlib /usr/share/unifont/unifont.hex " + library + "\n",
        {
            {kFont, "--font", "字体族", "已安装的该字体族的字体; 可给多次", true},
        },
        "退出状态: 0 完成, 1 出错, 2 用法有误.\n",
        Foreign::Refuse,
    };
    return declaration;
}

Mistake missingArgument(std::string what)
{
    return Mistake{Mistake::Kind::MissingArgument, {}, {}, std::move(what)};
}

}  // namespace

MkfontlibCommandLine readMkfontlibCommandLine(int argc, char** argv)
{
    MkfontlibCommandLine commandLine;
    const ParsedCommandLine parsed =
        parseCommandLine(argc, argv, program(), [&commandLine](const Word& word) -> std::optional<Mistake> {
            // A word that came with an option is a --font value and so a family; a plain word is a
            // file.
            commandLine.fonts.push_back({word.text, word.option != nullptr});
            return std::nullopt;
        });
    // When answer gives a status, such as for help, version or a mistake, nothing else is read.
    if (const auto status = answer(parsed, program())) {
        commandLine.exitStatus = status;
        return commandLine;
    }
    // The last file named is the output.
    if (!commandLine.fonts.empty() && commandLine.fonts.back().family) {
        // Example: `mkfontlib --font X` is refused instead of taking the family X as the output
        // file.
        commandLine.exitStatus = refuse(program(), missingArgument("输出文件 (--font " +
                                                                         commandLine.fonts.back().text + " 之后)"));
    } else if (commandLine.fonts.size() < 2) {
        // A single file would leave no font to read once it became the output.
        commandLine.exitStatus = refuse(program(), missingArgument("需要至少一个字体和一个输出文件"));
    } else {
        commandLine.output = commandLine.fonts.back().text;
        commandLine.fonts.pop_back();
    }
    return commandLine;
}

}  // namespace glyphfeed
