// fontpush for Windows without Qt: the command line alone, with the link settings the registry holds
// and COMn as Windows names it. The window needs a build with Qt for Windows.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "console_text.h"
#include "fontpush_cli.h"
#include "fontpush_options.h"
#include "registry_settings.h"
#include "fontpush_messages.h"
#include "utf16_text.h"

namespace glyphfeed {

namespace {

// The arguments as UTF-8, the text of the portable code: main's own are in the ANSI code page,
// which cannot hold every file name.
std::vector<std::string> utf8Arguments()
{
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; words && i < count; ++i)
        arguments.push_back(utf8Text(words[i]));
    ::LocalFree(words);
    return arguments;
}

}  // namespace

}  // namespace glyphfeed

using namespace glyphfeed;

int main()
{
    const std::vector<std::string> arguments = utf8Arguments();
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    const FontpushCommand command = parseFontpushCommand(static_cast<int>(argv.size()), argv.data());
    if (const auto status = answerFontpushCommand(command))
        return *status;
    StoredSettings settings;
    settings.read = &loadRegistryLinkSettings;
    if (const auto status = runWithoutWindow(command, settings))
        return *status;
    writeText(stderr, errorLine("这个 fontpush 只有命令行, 窗口要用 Qt 构建的 fontpush; 不开窗口发送字库请用 fontpush --upload"));
    return 2;
}
