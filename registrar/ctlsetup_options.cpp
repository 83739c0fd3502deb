#include "ctlsetup_options.h"

#include "command_line.h"

namespace {

const cli::ProgramTexts kTexts = {
    "ctlsetup",
    "用法: ctlsetup [选项]\n"
    "注册与 ctlsetup 在同一文件夹中的通讯控件 TaviqCommQ8.ocx\n"
    "注册成功时不显示任何内容,失败时显示一条消息\n"
    "控件只在 ctlsetup 所在的文件夹中查找,其他参数不起作用\n"
    "\n"
    "选项:\n"
    "  --help     显示本帮助并退出\n"
    "  --version  显示版本并退出\n",
    "用 ctlsetup --help 查看用法\n",
    "未知选项",
};

}  // namespace

std::optional<int> answerCtlsetupOptions(int argc, char** argv)
{
    return cli::answer(cli::scanStandardOptions(argc, argv, cli::OptionSyntax::DoubleDash), kTexts);
}
