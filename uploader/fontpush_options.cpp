/*
 * Answers fontpush's standard dashed options with its program name, usage text, help hint and
 * unknown-option word, returning what cli::answer gives.
 */
#include "fontpush_options.h"

#include "command_line.h"

namespace {

const cli::ProgramTexts kTexts = {
    "fontpush",
    "用法: fontpush [选项]\n"
    "把当前文件夹中的汉字库 hz16.lib 经串口发送到显示屏控制卡\n"
    "\"设置...\"选择控制卡类型,串口,波特率和卡号,设置保存在 ~/.config/Taviq/GlyphFeed1.conf\n"
    "\n"
    "选项:\n"
    "  --help     显示本帮助并退出\n"
    "  --version  显示版本并退出\n",
    "用 fontpush --help 查看用法\n",
    "未知选项",
};

}  // namespace

std::optional<int> answerFontpushOptions(int argc, char** argv)
{
    return cli::answer(cli::scanStandardOptions(argc, argv, cli::OptionSyntax::Dashes), kTexts);
}
