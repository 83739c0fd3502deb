#include <QFile>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include "control_cases.h"
#include "scratch_directory.h"

namespace glyphfeed {

namespace {

// A message box as the recorder logs it: "caption|text|detail", the detail's line ends as " / ".
QString recordedFailure(const std::string& detail)
{
    return QStringLiteral("注册控件|控件注册失败,通讯屏软件不能正常执行!|") +
           QString::fromStdString(detail).replace(u'\n', QStringLiteral(" / "));
}
constexpr int kDeadlineMs = 20000;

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
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (withoutDisplay) {
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                environment.remove(QString::fromLatin1(name));
        }
        if (answerMessages)
            environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MESSAGE_BOX_RECORDER_PATH));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(elsewhere_.path().string()));
        process.start(QString::fromStdString((started.empty() ? program_ : started).string()), arguments);
        if (!process.waitForStarted(kDeadlineMs))
            return false;
        if (!process.waitForFinished(kDeadlineMs)) {
            process.kill();
            process.waitForFinished(kDeadlineMs);
            return false;
        }
        exitCode_ = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        standardError_ = QString::fromUtf8(process.readAllStandardError());
        return true;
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

void PrintTo(const ArgumentCase& argumentCase, std::ostream* out) { *out << argumentCase.name; }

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
