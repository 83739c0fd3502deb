/*
 * Tests parseCommandLine, the command-line parser the tools share, using a small made-up program
 * with three options. The parser splits argv into words and hands each option value, flag and
 * argument to the program's callback in order. A Mistake returned by the callback stops the parse
 * with Refuse. Foreign decides what happens to options the program does not declare: they are
 * refused, passed on to Qt in forQt, or ignored. Further tests cover the one-line mistake message,
 * the help layout, the argv built for Qt and the platform and display Qt would take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "option_parser.h"
#include "qt_options.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

// Identifiers of the test program's options, given in its declaration and seen back through
// word.option.
enum { kRate, kPort, kUpload };

// --rate takes a value, --port takes one and may be repeated, and --upload, whose value name is
// empty, is a flag.
ProgramDeclaration testProgram(Foreign foreign)
{
    return {"prog",
            "用法: prog [选项] [文件]\n",
            {
                {kRate, "--rate", "波特率", "线路的波特率"},
                {kPort, "--port", "串口", "串口;\n可给多次", true},
                {kUpload, "--upload", "", "发送"},
            },
            {},
            foreign};
}

// What the program was handed, in order: "--rate=9600" for an option with a value, "--upload" for a
// flag, "<a.lib>" for an argument.
struct ParseRun {
    ParsedCommandLine parsed;
    std::vector<std::string> taken;
};

// The program refuses the value "bad" and the argument "extra"; it takes every other word.
ParseRun parse(Foreign foreign, const std::vector<std::string>& words)
{
    // argv[0] is the program's name, which the parser passes over as with a real argv.
    std::vector<const char*> argv{"prog"};
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    ParseRun run;
    const ProgramDeclaration program = testProgram(foreign);
    // Words taken before a mistake stay in run.taken, as the MissingValue, Repeated and
    // UnexpectedArgument rows show.
    run.parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data(), program,
                                  [&run](const Word& word) -> std::optional<Mistake> {
                                           if (!word.option && word.text == "extra")
                                               return unexpectedArgument(word, "只能给一个文件");
                                           if (word.option && word.text == "bad")
                                               return badValue(word, "应为数字");
                                           // word.option is null for an argument; for an option,
                                           // takesValue() tells a value from a flag.
                                           if (!word.option)
                                               run.taken.push_back("<" + word.text + ">");
                                           else if (word.option->takesValue())
                                               run.taken.push_back(word.option->name + "=" + word.text);
                                           else
                                               run.taken.push_back(word.option->name);
                                           return std::nullopt;
                                       });
    return run;
}

struct ParseCase {
    const char* name;
    Foreign foreign;
    std::vector<std::string> words;  // after the program's name
    Request request;
    std::vector<std::string> taken;
    const char* mistake;  // describe() of the mistake, with Refuse
    std::vector<std::string> forQt;
};

// Of --help and a mistake, whichever comes first decides the request. After -- every word is an
// argument, --help and -h included. The word after an option that takes a value is its value,
// whatever it looks like. No abbreviation of an option is taken.
const ParseCase kParseCases[] = {
    {"Nothing", Foreign::Refuse, {}, Request::Run, {}, "", {}},
    {"ValueAsNextWord", Foreign::Refuse, {"--rate", "9600"}, Request::Run, {"--rate=9600"}, "", {}},
    {"ValueAfterEquals", Foreign::Refuse, {"--rate=9600"}, Request::Run, {"--rate=9600"}, "", {}},
    {"EmptyValueAfterEquals", Foreign::Refuse, {"--rate="}, Request::Run, {"--rate="}, "", {}},
    {"NextWordIsTheValueWhateverItLooksLike", Foreign::Refuse, {"--rate", "--upload"}, Request::Run,
     {"--rate=--upload"}, "", {}},
    {"Flag", Foreign::Refuse, {"--upload"}, Request::Run, {"--upload"}, "", {}},
    {"OptionsAndArgumentsInOrder", Foreign::Refuse, {"a.lib", "--upload", "--port", "COM1"}, Request::Run,
     {"<a.lib>", "--upload", "--port=COM1"}, "", {}},
    {"RepeatableOption", Foreign::Refuse, {"--port", "COM1", "--port=/dev/ttyUSB0"}, Request::Run,
     {"--port=COM1", "--port=/dev/ttyUSB0"}, "", {}},
    {"LoneDashIsAnArgument", Foreign::Refuse, {"-"}, Request::Run, {"<->"}, "", {}},
    {"EndOfOptions", Foreign::Refuse, {"--", "--rate", "-x", "--"}, Request::Run, {"<--rate>", "<-x>", "<-->"}, "", {}},
    {"Help", Foreign::Refuse, {"a.lib", "--help"}, Request::Help, {"<a.lib>"}, "", {}},
    {"Version", Foreign::Refuse, {"--version"}, Request::Version, {}, "", {}},
    {"HelpBeforeAMistakeWins", Foreign::Refuse, {"--help", "--fnot"}, Request::Help, {}, "", {}},
    {"HelpAfterEndOfOptionsIsAnArgument", Foreign::Refuse, {"--", "--help"}, Request::Run, {"<--help>"}, "", {}},
    {"ShortHelp", Foreign::Refuse, {"a.lib", "-h", "--fnot"}, Request::Help, {"<a.lib>"}, "", {}},
    {"ShortHelpAmongQtOptions", Foreign::PassToQt, {"-reverse", "-h"}, Request::Help, {}, "", {"-reverse"}},
    {"ShortHelpAmongIgnoredWords", Foreign::Ignore, {"/s", "-x", "-h"}, Request::Help, {"</s>"}, "", {}},
    {"ShortHelpAfterEndOfOptionsIsAnArgument", Foreign::Refuse, {"--", "-h"}, Request::Run, {"<-h>"}, "", {}},

    {"UnknownOption", Foreign::Refuse, {"--fnot"}, Request::Refuse, {}, "未知选项 --fnot", {}},
    {"UnknownOptionWithValue", Foreign::Refuse, {"--fnot=3"}, Request::Refuse, {}, "未知选项 --fnot", {}},
    {"UnknownSingleDash", Foreign::Refuse, {"-x"}, Request::Refuse, {}, "未知选项 -x", {}},
    {"AbbreviationIsUnknown", Foreign::Refuse, {"--rat", "9600"}, Request::Refuse, {}, "未知选项 --rat", {}},
    {"MistakeBeforeHelpWins", Foreign::Refuse, {"--fnot", "--help"}, Request::Refuse, {}, "未知选项 --fnot", {}},
    {"MissingValue", Foreign::Refuse, {"--upload", "--rate"}, Request::Refuse, {"--upload"}, "选项 --rate 需要一个值",
     {}},
    {"UnwantedValue", Foreign::Refuse, {"--upload=yes"}, Request::Refuse, {}, "选项 --upload 不带值", {}},
    {"HelpWithAValue", Foreign::Refuse, {"--help=all"}, Request::Refuse, {}, "选项 --help 不带值", {}},
    {"BadValue", Foreign::Refuse, {"--rate", "bad", "--help"}, Request::Refuse, {},
     "选项 --rate 的值 \"bad\" 无效: 应为数字", {}},
    {"Repeated", Foreign::Refuse, {"--rate", "1", "--rate=2"}, Request::Refuse, {"--rate=1"}, "选项 --rate 只能给一次",
     {}},
    {"UnexpectedArgument", Foreign::Refuse, {"a.lib", "extra"}, Request::Refuse, {"<a.lib>"},
     "多余的参数 extra: 只能给一个文件", {}},

    {"QtOptionWithItsValue", Foreign::PassToQt, {"-platform", "offscreen", "a.lib"}, Request::Run, {"<a.lib>"}, "",
     {"-platform", "offscreen"}},
    {"QtOptionWithTwoDashes", Foreign::PassToQt, {"--style", "fusion"}, Request::Run, {}, "", {"--style", "fusion"}},
    {"QtOptionWithEquals", Foreign::PassToQt, {"-style=fusion", "--upload"}, Request::Run, {"--upload"}, "",
     {"-style=fusion"}},
    {"QtFlag", Foreign::PassToQt, {"-reverse", "a.lib"}, Request::Run, {"<a.lib>"}, "", {"-reverse"}},
    {"QtOptionWithoutItsValue", Foreign::PassToQt, {"-platform"}, Request::Refuse, {}, "选项 -platform 需要一个值",
     {}},
    {"NotQtsOwn", Foreign::PassToQt, {"-Z"}, Request::Refuse, {}, "未知选项 -Z", {}},
    {"QtWordsAfterEndOfOptionsAreArguments", Foreign::PassToQt, {"--", "-reverse"}, Request::Run, {"<-reverse>"}, "",
     {}},
    {"QtOptionInAProgramWithoutWindows", Foreign::Refuse, {"-platform", "offscreen"}, Request::Refuse, {},
     "未知选项 -platform", {}},

    {"IgnoredUnknownOptions", Foreign::Ignore, {"--fnot", "-x", "/s", "--help=all"}, Request::Run, {"</s>"}, "", {}},
    {"IgnoringStillAnswersHelp", Foreign::Ignore, {"--fnot", "--help"}, Request::Help, {}, "", {}},
};

class CommandLineParse : public testing::TestWithParam<ParseCase> {};

}  // namespace

TEST_P(CommandLineParse, TakesEachWordOrNamesTheMistake)
{
    const ParseCase& row = GetParam();
    const ParseRun run = parse(row.foreign, row.words);

    EXPECT_EQ(run.parsed.request, row.request);
    EXPECT_EQ(run.taken, row.taken);
    // The mistake is compared only when the line is refused, and forQt only when it is not.
    if (row.request == Request::Refuse)
        EXPECT_EQ(describe(run.parsed.mistake), row.mistake);
    else
        EXPECT_EQ(run.parsed.forQt, row.forQt);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, CommandLineParse, testing::ValuesIn(kParseCases), RowName());

TEST(CommandLineMistake, IsOneLineWithTheWayToTheHelp)
{
    Mistake mistake;
    mistake.word = "--fnot";
    // The program's name comes first, then the mistake, then a pointer to its --help, ending with
    // a newline.
    EXPECT_EQ(mistakeLine("mkfontlib", mistake), "mkfontlib: 未知选项 --fnot; 请用 mkfontlib --help 查看用法\n");
}

TEST(CommandLineMistake, OfEachKindHasItsOwnWords)
{
    using Kind = Mistake::Kind;
    // Rows fill Mistake's members in order: the kind, the word, a second option and the name of a
    // missing argument, each left empty where the kind has none.
    const struct {
        Mistake mistake;
        const char* words;
    } rows[] = {
        {{Kind::Conflict, "--list-ports", "--upload", {}}, "选项 --list-ports 不能与 --upload 同时使用"},
        {{Kind::OnlyWith, "--rate", "--upload", {}}, "选项 --rate 只用于 --upload"},
        {{Kind::UnexpectedArgument, "b.lib", {}, {}}, "多余的参数 b.lib"},
        {{Kind::MissingArgument, {}, {}, "输出文件"}, "缺少参数: 输出文件"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.words);
        EXPECT_EQ(describe(row.mistake), row.words);
    }
}

TEST(CommandLineHelp, ListsTheOptionsInAlignedColumnsWithHelpAndVersionLast)
{
    // --rate 波特率 is the widest entry at 13 columns, each Chinese character counting two, so
    // descriptions start 17 columns in. The continued line of --port starts there too. --help and
    // --version follow the declared options.
    const std::string help = helpText(testProgram(Foreign::Refuse));

    EXPECT_EQ(help,
              "用法: prog [选项] [文件]\n"
              "\n"
              "选项:\n"
              "  --rate 波特率  线路的波特率\n"
              "  --port 串口    串口;\n"
              "                 可给多次\n"
              "  --upload       发送\n"
              "  --help         显示本帮助并退出\n"
              "  --version      显示版本并退出\n");
}

TEST(CommandLineHelp, OfAProgramWithWindowsNamesQtsOptions)
{
    // Only with PassToQt does the help mention Qt's own options.
    EXPECT_NE(helpText(testProgram(Foreign::PassToQt)).find("-platform offscreen"), std::string::npos);
    EXPECT_EQ(helpText(testProgram(Foreign::Refuse)).find("-platform"), std::string::npos);
}

TEST(QtArguments, AreTheProgramsNameAndQtsWordsEndedLikeArgv)
{
    // count() leaves out the closing null pointer, which the words keep as argv does.
    ArgumentVector arguments("/usr/bin/glyphpad", {"-platform", "offscreen"});

    ASSERT_EQ(arguments.count(), 3);
    EXPECT_STREQ(arguments.words()[0], "/usr/bin/glyphpad");
    EXPECT_STREQ(arguments.words()[1], "-platform");
    EXPECT_STREQ(arguments.words()[2], "offscreen");
    EXPECT_EQ(arguments.words()[3], nullptr);
}

TEST(QtTarget, IsThePlatformAndDisplayQtTakesFromItsOptions)
{
    // One or two dashes are read alike, and the last value given wins. A word taken as another
    // option's value, such as -display after -title, is not read as an option, and words Qt does
    // not know are passed over.
    const struct {
        const char* name;
        std::vector<std::string> options;
        const char* platform;
        const char* display;
    } rows[] = {
        {"none", {}, "", ""},
        {"both", {"-platform", "xcb", "-display", ":1"}, "xcb", ":1"},
        {"two dashes", {"--display", ":1", "--platform", "xcb"}, "xcb", ":1"},
        {"last one wins", {"-display", ":1", "-display", ":2"}, "", ":2"},
        {"a value that looks like one", {"-title", "-display", "-reverse"}, "", ""},
        {"among words Qt does not take", {"--log=/tmp/x", "-platform", "offscreen", "-q"}, "offscreen", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QtTarget target = qtTargetOf(row.options);
        EXPECT_EQ(target.platform, row.platform);
        EXPECT_EQ(target.display, row.display);
    }
}

}  // namespace glyphfeed
