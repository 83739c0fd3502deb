/*
 * Declares glyphpad's command line (its name and help text, and passing foreign options on to Qt)
 * and reads it. At most one file argument becomes the library. help, version and mistakes end with
 * an exit status before any window.
 */
#include "glyphpad_options.h"

#include "card_facts.h"
#include "option_parser.h"

namespace glyphfeed {

namespace {

const ProgramDeclaration& program()
{
    // This is a function-local static, built once on first use and shared by both calls below.
    static const ProgramDeclaration declaration{
        "glyphpad",
        "用法: glyphpad [选项] [文件]\n"
        "修改汉字库文件中的汉字点阵,不给文件时用当前文件夹中的 " + std::string(kFontLibraryFileName) + ",\n"
        "当前文件夹中没有 " + std::string(kFontLibraryFileName) + " 时先让你选择汉字库文件\n"
        "输入一个字符后,左键点亮,右键熄灭(可以拖动),方向键移动光标,空格键切换,\n"
        "Ctrl+Z 撤销,Ctrl+Y 或 Ctrl+Shift+Z 重做,\"保存\"把点阵写回它在文件中的位置\n"
        "Ctrl+O 打开另一个汉字库文件; Ctrl+= 放大, Ctrl+- 缩小, Ctrl+0 恢复原大 (或按住 Ctrl 转动滚轮),\n"
        "1 到 4 倍, 下次启动时照旧\n",
        {},
        {},
        Foreign::PassToQt,
    };
    return declaration;
}

}  // namespace

GlyphpadCommandLine readGlyphpadCommandLine(int argc, char** argv)
{
    GlyphpadCommandLine commandLine;
    const ParsedCommandLine parsed =
        parseCommandLine(argc, argv, program(), [&commandLine](const Word& word) -> std::optional<Mistake> {
            // A second file argument is reported as a mistake instead of replacing the first.
            if (commandLine.library)
                return unexpectedArgument(word, "只能给一个文件");
            commandLine.library = word.text;
            return std::nullopt;
        });
    // When answer gives a status, the result carries only that status, with no library and no Qt
    // options.
    if (const std::optional<int> status = answer(parsed, program()))
        return {status, std::nullopt, {}};
    commandLine.qtOptions = parsed.forQt;
    return commandLine;
}

}  // namespace glyphfeed
