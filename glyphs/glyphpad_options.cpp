#include "glyphpad_options.h"

#include <cstdio>

#include "command_line.h"

namespace glyphs {

namespace {

const cli::ProgramTexts kTexts = {
    "glyphpad",
    "用法: glyphpad [选项] [文件]\n"
    "修改汉字库文件中的汉字点阵,不给文件时用当前文件夹中的 hz16.lib,\n"
    "当前文件夹中没有 hz16.lib 时先让你选择汉字库文件\n"
    "输入一个字符后,左键点亮,右键熄灭(可以拖动),方向键移动光标,空格键切换,\n"
    "Ctrl+Z 撤销,Ctrl+Y 或 Ctrl+Shift+Z 重做,\"保存\"把点阵写回它在文件中的位置\n"
    "\n"
    "选项:\n"
    "  --help     显示本帮助并退出\n"
    "  --version  显示版本并退出\n",
    "用 glyphpad --help 查看用法\n",
    "未知选项",
};

}  // namespace

GlyphpadCommandLine readGlyphpadCommandLine(int argc, char** argv)
{
    if (const std::optional<int> status =
            cli::answer(cli::scanStandardOptions(argc, argv, cli::OptionSyntax::Dashes), kTexts))
        return {status, std::nullopt};
    const std::vector<std::string> files = cli::arguments(argc, argv, cli::OptionSyntax::Dashes);
    if (files.size() > 1) {
        std::fprintf(stderr, "%s: 多余的参数 %s\n%s", kTexts.name, files[1].c_str(), kTexts.usage);
        return {2, std::nullopt};
    }
    if (files.empty())
        return {};
    return {std::nullopt, files.front()};
}

}  // namespace glyphs
