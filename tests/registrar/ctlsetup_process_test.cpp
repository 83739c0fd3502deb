#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "control_cases.h"
#include "run_process.h"
#include "scratch_directory.h"
#include "system_error.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

// A message box as the recorder logs it: "caption|text|detail", the detail's line ends as " / ".
QString recordedFailure(const std::string& detail)
{
    return QStringLiteral("注册控件|控件注册失败,通讯屏软件不能正常执行!|") +
           QString::fromStdString(detail).replace(u'\n', QStringLiteral(" / "));
}
constexpr std::chrono::milliseconds kDeadline{20000};

// A copy of ctlsetup in a scratch directory, beside the control of a case, plus a second directory
// with a control that registers, which arguments may point at but which must never be loaded.
class ProgramBesideControl {
public:
    explicit ProgramBesideControl(const ControlCase& controlCase)
        : program_(home_.path() / "ctlsetup"), control_(placeControl(controlCase, home_.path())),
          decoy_(placeControl(controlCases().front(), elsewhere_.path()))
    {
        std::filesystem::copy_file(CTLSETUP_PATH, program_);
    }

    // Runs the copy through a symbolic link beside the decoy, as /usr/bin/ctlsetup leads to the
    // program in its own folder.
    bool runThroughLink()
    {
        const std::filesystem::path link = elsewhere_.path() / "ctlsetup";
        std::filesystem::create_symlink(program_, link);
        return run({}, true, link);
    }

    // Runs the copy until it ends by itself; false when it is still running at the deadline. Its
    // windows go to Qt's offscreen platform, or with `withoutDisplay` nowhere, as over ssh.
    bool run(const QStringList& arguments, bool answerMessages, const std::filesystem::path& started = {},
             bool withoutDisplay = false)
    {
        ProcessPlace place{{}, {"QT_QPA_PLATFORM=offscreen"}, elsewhere_.path().string()};
        if (withoutDisplay)
            place = ProcessPlace{{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}, {}, elsewhere_.path().string()};
        if (answerMessages)
            place.set.push_back(std::string("LD_PRELOAD=") + MESSAGE_BOX_RECORDER_PATH);
        std::vector<std::string> texts;
        for (const QString& argument : arguments)
            texts.push_back(argument.toStdString());
        const ProcessResult run = runProcess((started.empty() ? program_ : started).string(), texts, kDeadline, place);
        exitCode_ = run.exitCode;
        standardError_ = QString::fromStdString(run.err);
        return run.finished;
    }

    // The lines ctlsetup itself wrote on standard error, without those of the Qt libraries.
    QStringList reports() const
    {
        QStringList own;
        for (const QString& line : standardError_.split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(QStringLiteral("ctlsetup:")))
                own << line;
        }
        return own;
    }

    QStringList messages() const
    {
        QFile log(QString::fromStdString((home_.path() / "messages.log").string()));
        if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QString standardError() const { return standardError_; }
    QString elsewhere() const { return QString::fromStdString(elsewhere_.path().string()); }
    const std::filesystem::path& control() const { return control_; }
    const std::filesystem::path& decoy() const { return decoy_; }
    int exitCode() const { return exitCode_; }

private:
    ScratchDirectory home_{"ctlsetup-test"};
    ScratchDirectory elsewhere_{"ctlsetup-test"};
    std::filesystem::path program_;
    std::filesystem::path control_;
    std::filesystem::path decoy_;
    int exitCode_ = -1;
    QString standardError_;
};

// Command lines whose last slash or backslash lies in an argument and names the other directory.
struct ArgumentCase {
    const char* name;
    QStringList (*arguments)(const QString& elsewhere);
};

const ArgumentCase kArgumentCases[] = {
    {"NoArguments", [](const QString&) { return QStringList(); }},
    {"DirectoryWithSlash", [](const QString& elsewhere) { return QStringList{elsewhere + u'/'}; }},
    {"DirectoryWithBackslash",
     [](const QString& elsewhere) { return QStringList{QString(elsewhere).replace(u'/', u'\\') + u'\\'}; }},
    {"QuotedDirectoryAmongOthers",
     [](const QString& elsewhere) {
         return QStringList{QStringLiteral("/s"), u'"' + elsewhere + QStringLiteral("\\\""), elsewhere + u'/'};
     }},
    {"LongerThanTheOldBuffer",
     [](const QString& elsewhere) { return QStringList{QString(300, u'\\'), elsewhere + u'/'}; }},
    {"SingleDashWords",
     [](const QString& elsewhere) { return QStringList{QStringLiteral("-s"), QStringLiteral("-x"), elsewhere + u'/'}; }},
    {"UnknownOptionsOfAnInstaller",
     [](const QString& elsewhere) {
         return QStringList{QStringLiteral("--silent"), QStringLiteral("--log=") + elsewhere + u'/',
                            QStringLiteral("--version=2"), QStringLiteral("-q")};
     }},
    {"HelpAfterEndOfOptions",
     [](const QString& elsewhere) { return QStringList{QStringLiteral("--"), QStringLiteral("--help"), elsewhere + u'/'}; }},
};

using RunCase = std::tuple<ControlCase, ArgumentCase>;

class CtlsetupRun : public testing::TestWithParam<RunCase> {};

}  // namespace

TEST_P(CtlsetupRun, ReportsEachFailureByMessageStandardErrorAndStatusWithArgumentsChangingNothing)
{
    const auto& [controlCase, argumentCase] = GetParam();
    ProgramBesideControl setup(controlCase);

    ASSERT_TRUE(setup.run(argumentCase.arguments(setup.elsewhere()), true)) << "ctlsetup did not end by itself";

    EXPECT_EQ(setup.exitCode(), controlCase.expectsMessage() ? 1 : 0);
    const std::filesystem::path tried =
        std::filesystem::canonical(setup.control().parent_path()) / setup.control().filename();
    EXPECT_EQ(setup.messages(), controlCase.expectsMessage() ? QStringList{recordedFailure(expectedDetail(controlCase, tried))}
                                                             : QStringList());
    const std::string report = expectedReport(controlCase, tried);
    EXPECT_EQ(setup.reports(), report.empty() ? QStringList() : QStringList{QString::fromStdString(report)});
    EXPECT_EQ(entryCalls(setup.control()), controlCase.entryCalls);
    EXPECT_EQ(entryCalls(setup.decoy()), 0) << "a control was loaded from a directory named in the arguments";
}

INSTANTIATE_TEST_SUITE_P(Controls, CtlsetupRun,
                         testing::Combine(testing::ValuesIn(controlCases()), testing::ValuesIn(kArgumentCases)),
                         [](const testing::TestParamInfo<RunCase>& row) {
                             return std::string(std::get<0>(row.param).name) + '_' + std::get<1>(row.param).name;
                         });

// Installed, ctlsetup is reached through /usr/bin/ctlsetup, a link to the program in its own folder:
// the control is the one beside the program, never one beside the link.
TEST(CtlsetupRun, StartedThroughALinkTakesTheControlBesideTheProgram)
{
    for (const ControlCase& controlCase : {controlCases().front(), controlCases().back()}) {
        SCOPED_TRACE(controlCase.name);
        ProgramBesideControl setup(controlCase);

        ASSERT_TRUE(setup.runThroughLink()) << "ctlsetup did not end by itself";

        EXPECT_EQ(setup.exitCode(), controlCase.expectsMessage() ? 1 : 0);
        EXPECT_EQ(entryCalls(setup.control()), controlCase.entryCalls);
        EXPECT_EQ(entryCalls(setup.decoy()), 0) << "the control beside the link was loaded";
        const std::filesystem::path tried =
            std::filesystem::canonical(setup.control().parent_path()) / setup.control().filename();
        EXPECT_EQ(setup.reports().join(u'\n').toStdString(), expectedReport(controlCase, tried));
    }
}

// A FIFO under the control's name would hold the loader's open for ever; a device or a folder is no
// library either. Each is named by its kind, at once.
TEST(CtlsetupRun, AControlThatIsNoRegularFileIsRefusedAtOnceByItsKind)
{
    const struct {
        const char* name;
        void (*occupy)(const std::filesystem::path& control);
        const char* reason;
    } rows[] = {
        {"Fifo", [](const std::filesystem::path& control) { ::mkfifo(control.c_str(), 0600); },
         "无法加载: 是命名管道 (FIFO)，不是库文件"},
        {"LinkToDevZero", [](const std::filesystem::path& control) { std::filesystem::create_symlink("/dev/zero", control); },
         "无法加载: 是字符设备，不是库文件"},
        {"Folder", [](const std::filesystem::path& control) { std::filesystem::create_directory(control); },
         "无法加载: 是文件夹，不是库文件"},
    };
    const ControlCase& nothing = controlCases().back();
    ASSERT_EQ(nothing.placed, ControlCase::Placed::Nothing);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramBesideControl setup(nothing);
        row.occupy(setup.control());

        ASSERT_TRUE(setup.run({}, true)) << "ctlsetup waited on the control";

        EXPECT_EQ(setup.exitCode(), 1);
        const std::filesystem::path tried =
            std::filesystem::canonical(setup.control().parent_path()) / setup.control().filename();
        EXPECT_EQ(setup.reports(), QStringList{QString::fromStdString("ctlsetup: 无法注册控件 " + tried.string() + ": " +
                                                                      row.reason)});
    }
}

// A folder whose path is longer than the kernel writes out for /proc/self/exe (4096 bytes), made and
// removed step by step through relative names, as no call takes its whole path. It is the working
// folder while it lives.
class DeepFolder {
public:
    DeepFolder() : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(scratch_.path());
        const std::string segment(200, 'd');
        for (int depth = 0; depth < 22; ++depth) {
            if (::mkdir(segment.c_str(), 0700) != 0 || ::chdir(segment.c_str()) != 0)
                break;
            ++depth_;
        }
    }
    ~DeepFolder()
    {
        ::unlink("ctlsetup");
        ::unlink("messages.log");
        for (; depth_ > 0; --depth_) {
            if (::chdir("..") != 0)
                break;
            ::rmdir(std::string(200, 'd').c_str());
        }
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    bool made() const { return depth_ == 22; }

private:
    ScratchDirectory scratch_{"ctlsetup-test"};
    std::filesystem::path previous_;
    int depth_ = 0;
};

TEST(CtlsetupRun, AProgramFolderTooLongToLearnIsNamedAsTheReason)
{
    DeepFolder deep;
    ASSERT_TRUE(deep.made());
    std::filesystem::copy_file(CTLSETUP_PATH, "ctlsetup");

    const ProcessPlace place{{}, {"QT_QPA_PLATFORM=offscreen", std::string("LD_PRELOAD=") + MESSAGE_BOX_RECORDER_PATH}, {}};
    const ProcessResult run = runProcess("./ctlsetup", {}, kDeadline, place);
    ASSERT_TRUE(run.finished) << "ctlsetup did not end by itself";
    EXPECT_EQ(run.exitCode, 1);
    const std::string expected = "ctlsetup: 无法注册控件: 无法得知 ctlsetup 所在的文件夹：" + systemErrorText(ENAMETOOLONG);
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
}

TEST(CtlsetupRun, RegistersAndEndsWithNobodyAtTheScreen)
{
    ProgramBesideControl setup(controlCases().front());

    ASSERT_TRUE(setup.run({}, false)) << "ctlsetup did not end by itself";

    EXPECT_EQ(setup.exitCode(), 0);
    EXPECT_EQ(entryCalls(setup.control()), 1);
}

// Over ssh or from an installer's script: registering needs no display, and a failure is the one
// line on standard error with status 1, the message box left out.
TEST(CtlsetupRun, WithoutADisplayRegistersOrReportsInOneLine)
{
    for (const ControlCase& controlCase : controlCases()) {
        SCOPED_TRACE(controlCase.name);
        ProgramBesideControl setup(controlCase);

        ASSERT_TRUE(setup.run({}, true, {}, true)) << "ctlsetup did not end by itself";

        EXPECT_EQ(setup.exitCode(), controlCase.expectsMessage() ? 1 : 0);
        EXPECT_EQ(entryCalls(setup.control()), controlCase.entryCalls);
        const std::filesystem::path tried =
            std::filesystem::canonical(setup.control().parent_path()) / setup.control().filename();
        const std::string report = expectedReport(controlCase, tried);
        EXPECT_EQ(setup.standardError().toStdString(), report.empty() ? "" : report + "\n");
        EXPECT_EQ(setup.messages(), QStringList());
    }
}

}  // namespace glyphfeed
