#include "glyphpad_options.h"

#include "command_line.h"

namespace glyphs {

namespace {

const cli::ProgramTexts kTexts = {
    "glyphpad",
    "用法: glyphpad [选项]\n"
    "修改当前文件夹中汉字库 hz16.lib 的汉字点阵\n"
    "输入一个字符后,左键点亮,右键熄灭,\"保存\"把点阵写回它在文件中的位置\n"
    "\n"
    "选项:\n"
    "  --help     显示本帮助并退出\n"
    "  --version  显示版本并退出\n",
    "用 glyphpad --help 查看用法\n",
    "未知选项",
};

}  // namespace

std::optional<int> answerGlyphpadOptions(int argc, char** argv)
{
    return cli::answer(cli::scanStandardOptions(argc, argv, cli::OptionSyntax::Dashes), kTexts);
}

}  // namespace glyphs
