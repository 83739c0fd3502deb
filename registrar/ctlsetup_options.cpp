#include "ctlsetup_options.h"

#include "option_parser.h"

namespace glyphfeed {

namespace {

const ProgramDeclaration& program()
{
    static const ProgramDeclaration declaration{
        "ctlsetup",
        "用法: ctlsetup [选项]\n"
        "注册与 ctlsetup 在同一文件夹中的通讯控件 TaviqCommQ8.ocx\n"
        "注册成功时不显示任何内容,失败时显示一条消息\n"
        "控件只在 ctlsetup 所在的文件夹中查找,其他参数都不起作用\n",
        {},
        {},
        Foreign::Ignore,
    };
    return declaration;
}

}  // namespace

std::optional<int> answerCtlsetupOptions(int argc, char** argv)
{
    const auto ignore = [](const Word&) -> std::optional<Mistake> { return std::nullopt; };
    return answer(parseCommandLine(argc, argv, program(), ignore), program());
}

}  // namespace glyphfeed
