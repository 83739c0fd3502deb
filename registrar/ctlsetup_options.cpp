/*
 * Declares ctlsetup's help text and option policy once and passes the command line to the shared
 * parser, whose answer gives the exit status for --help and --version.
 */
#include "ctlsetup_options.h"

#include "option_parser.h"

namespace glyphfeed {

namespace {

const ProgramDeclaration& program()
{
    static const ProgramDeclaration declaration{
        "ctlsetup",
        "用法: ctlsetup [选项]\n"
        "注册与 ctlsetup 在同一文件夹中的通讯控件 TaviqCommQ8.ocx，控件只在这个文件夹中查找。\n"
        "注册成功时什么也不显示，退出状态为 0，不需要显示器。\n"
        "失败时在标准错误上写一行原因，退出状态为 1；能打开窗口时还显示一条消息。\n",
        {},
        "起作用的参数只有上面的选项（--help 也可写作 -h），以及 Qt 的选项（如 -platform offscreen、\n"
        "-display :1），后者只决定失败的消息显示在哪里。其他参数，包括不认识的选项，都不起作用。\n",
        Foreign::Ignore,
    };
    return declaration;
}

}  // namespace

std::optional<int> answerCtlsetupOptions(int argc, char** argv)
{
    // The checker reports no mistake for any word, so no argument becomes an error here.
    const auto ignore = [](const Word&) -> std::optional<Mistake> { return std::nullopt; };
    return answer(parseCommandLine(argc, argv, program(), ignore), program());
}

}  // namespace glyphfeed
