/*
 * Drives UploadDialogModel, the dialog's logic without widgets, and checks each returned Next
 * (what the dialog should do next, and the message to show) together with the send button's text,
 * the settings button and the uploading flag. A run starts with press, which asks for Prepare;
 * checked then receives the library check and answers Open, Ask or Tell. Progress reports and a
 * finished or refused outcome follow. Every failure row ends idle with a Tell whose reason uses
 * the command line's wording. After stop, later reports from the stopped upload return Nothing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "scratch_directory.h"
#include "fontpush_messages.h"
#include "upload_dialog_model.h"
#include "upload_messages.h"
#include "upload_report.h"

namespace glyphfeed {

namespace {

using What = UploadDialogModel::Next::What;
using Phase = UploadDialogModel::Phase;

// A library of `size` bytes read as an upload reads it.
FontLibraryImage libraryOf(std::size_t size)
{
    // The folder lives only for this call, but the image is read before it goes, and the read
    // result is dereferenced directly, so a test using this expects the read to succeed.
    const ScratchDirectory folder("upload-model-test");
    const std::string path = (folder.path() / "hz16.lib").string();
    // Every byte is the same; the tests vary only the size, and the size alone decides between
    // Open (kLibrarySize) and the short-library question (1000).
    std::ofstream(path, std::ios::binary) << std::string(size, '\x5A');
    return *FontLibraryImage::read(path);
}

// COM1 mapped to /dev/ttyS0; the first test checks that this device reaches checkedUpload()
// unchanged.
const PlannedLine kLine{"COM1", {1, "/dev/ttyS0"}};

// The warning defaults to empty, so Open brings an empty message; the standard error test passes
// one in to see it echoed.
UploadCheck checkedLibrary(std::size_t size, std::string settingsWarning = {})
{
    CheckedUpload upload{"hz16.lib", kLine, LinkParameters{}, libraryOf(size)};
    return {std::move(settingsWarning), std::move(upload)};
}

// What the user sees of the dialog: "发送"'s text, whether "设置..." is enabled, whether it uploads.
void expectShown(const UploadDialogModel& model, const std::string& sendText, bool uploading)
{
    EXPECT_EQ(model.sendText(), sendText);
    // The settings button is enabled exactly when no upload runs, so one flag covers both.
    EXPECT_EQ(model.settingsEnabled(), !uploading);
    EXPECT_EQ(model.isUploading(), uploading);
}

// Idle → Uploading on "发送" with a library of full size.
UploadDialogModel sending()
{
    // Returns a model that is uploading but has had no progress report yet, the state from which
    // the closing test stops it.
    UploadDialogModel model;
    EXPECT_EQ(model.press().what, What::Prepare);
    EXPECT_EQ(model.checked(checkedLibrary(kLibrarySize)).what, What::Open);
    return model;
}

TEST(UploadDialogModel, PressShowsWorkAtOnceAndAnUploadCountsBlocksToTheSuccessMessage)
{
    UploadDialogModel model;
    expectShown(model, "发送", false);
    // The button shows "  0, 0%" from the press itself, before the library is checked, so the user
    // sees work at once.
    EXPECT_EQ(model.press().what, What::Prepare);
    expectShown(model, "  0, 0%", true);
    EXPECT_EQ(model.press().what, What::Nothing) << "发送 while an upload runs changes nothing";
    // The second press leaves the model in Preparing rather than starting again.
    EXPECT_EQ(model.phase(), Phase::Preparing);

    const UploadDialogModel::Next open = model.checked(checkedLibrary(kLibrarySize));
    EXPECT_EQ(open.what, What::Open);
    // With no settings warning, Open brings no message at all.
    EXPECT_EQ(open.message, UploadDialogMessage{});
    EXPECT_EQ(model.checkedUpload().line.port.device, "/dev/ttyS0");
    expectShown(model, "  0, 0%", true);

    // Text is the block count right-aligned in three columns, a comma, then the percentage of
    // kFontBlockCount rounded down: 256 of 511 gives 50%, and 510 of 511 gives 99%, not 100%.
    const struct {
        int blocks;
        const char* text;
    } kProgress[] = {{1, "  1, 0%"}, {2, "  2, 0%"}, {256, "256,50%"}, {510, "510,99%"}};
    for (const auto& step : kProgress) {
        model.progress(step.blocks, kFontBlockCount);
        expectShown(model, step.text, true);
    }
    EXPECT_EQ(model.press().what, What::Nothing);

    const UploadDialogModel::Next done = model.finished(Done{});
    EXPECT_EQ(done.what, What::Tell);
    // Success carries only the box text; reason and standard error stay empty.
    EXPECT_EQ(done.message, (UploadDialogMessage{"汉字库发送成功!", "", ""}));
    expectShown(model, "发送", false);
    EXPECT_EQ(model.press().what, What::Prepare) << "a later 发送 starts again";
}

// One row, one way an upload ends in a failure: the box's fixed text, and the reason in the words
// the command line uses.
struct FailureCase {
    // Text is the box's fixed text, reason the words shown beneath it, standardError the exact
    // standard error output, and fail drives a model already in Preparing to that failure and
    // returns its Next.
    const char* name;
    const char* text;
    std::string reason;
    std::string standardError;
    UploadDialogModel::Next (*fail)(UploadDialogModel&);
};

// Lets gtest print a row by its name instead of its raw bytes.
void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

// A stored rate of 12345 that planning refuses.
const PlanFailure kRateRefused{PlanFailure::What::InvalidStoredValue, PlanFailure::Setting::Rate, 12345, {}, {}, {}};
const LibraryFailure kEmptyLibrary{"hz16.lib", LibraryFailure::What::Empty};
// The device is refused with ENOENT; the settings file path is passed along because the reason
// names it.
const LineRefusal kPortRefused{{"COM1", {1, "/dev/ttyUSB7"}}, LinkOpenFailure::deviceRefused("/dev/ttyUSB7", ENOENT),
                               "/home/user/.config/Taviq/GlyphFeed1.conf"};
// No answer from the card to block 0 after 5 attempts.
const StepFailure kSilentCard{StepFailure::What::Block, 0, kFontBlockCount, {ExchangeFailure::What::NoAnswer, 5, {}}};

std::vector<FailureCase> failureCases()
{
    // The expected reasons come from the same helpers the command line uses, so the rows follow
    // the wording wherever it changes.
    const std::string rate = planFailureReason(kRateRefused);
    const std::string silent = stepFailureReason(kSilentCard, LinkParameters{});
    std::string port;
    // The box's reason joins the open-failure lines with newlines and no trailing newline, while
    // the standard error expectation takes openFailureLines as a whole.
    for (const std::string& line : openFailureReasons(kPortRefused.line, kPortRefused.failure, kPortRefused.settingsFile))
        port += (port.empty() ? "" : "\n") + line;
    return {
        {"StoredRateRefused", "初始化串口失败!", rate, errorLine(rate),
         [](UploadDialogModel& model) { return model.checked({{}, StartRefusal{kRateRefused}}); }},
        {"EmptyLibrary", "找不到汉字库文件!", libraryProblem(kEmptyLibrary),
         errorLine(libraryFailureReason(kEmptyLibrary)),
         [](UploadDialogModel& model) { return model.checked({{}, StartRefusal{kEmptyLibrary}}); }},
        {"PortRefused", "初始化串口失败!", port,
         openFailureLines(kPortRefused.line, kPortRefused.failure, kPortRefused.settingsFile),
         [](UploadDialogModel& model) {
             // Open comes first so the model is uploading when the port refusal arrives.
             model.checked(checkedLibrary(kLibrarySize));
             return model.refused(kPortRefused);
         }},
        {"CardSilent", "汉字库发送失败!", silent, failedCardLine(kLine, 0, silent),
         [](UploadDialogModel& model) {
             model.checked(checkedLibrary(kLibrarySize));
             // A progress report of 0 means the failure at the very first block still arrives from
             // the uploading state.
             model.progress(0, kFontBlockCount);
             return model.finished(kSilentCard);
         }},
    };
}

class UploadDialogModelFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(UploadDialogModelFailure, ShowsItsMessageWithTheReasonAndLeavesTheDialogIdle)
{
    const FailureCase& row = GetParam();
    UploadDialogModel model;
    // Every row's fail expects the model in Preparing.
    model.press();
    const UploadDialogModel::Next next = row.fail(model);
    EXPECT_EQ(next.what, What::Tell);
    EXPECT_EQ(next.message.text, row.text);
    EXPECT_EQ(next.message.reason, row.reason);
    // Keeps a row with an empty reason from passing the comparison above on two empty strings.
    EXPECT_FALSE(row.reason.empty());
    EXPECT_EQ(next.message.standardError, row.standardError);
    expectShown(model, "发送", false);
    EXPECT_EQ(model.press().what, What::Prepare) << "a later 发送 starts again";
}

// Names each instance after its row, so a failing case shows as, for example, StoredRateRefused.
INSTANTIATE_TEST_SUITE_P(Failures, UploadDialogModelFailure, testing::ValuesIn(failureCases()),
                         [](const testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

TEST(UploadDialogModel, AShortLibraryIsSentOnlyWhenTheUserSaysYes)
{
    // Both answers are tried from a fresh model in the same state.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        UploadDialogModel model;
        model.press();
        // 1000 bytes is below kLibrarySize, so checked asks the user instead of opening.
        const UploadDialogModel::Next ask = model.checked(checkedLibrary(1000));
        EXPECT_EQ(ask.what, What::Ask);
        EXPECT_EQ(ask.message.text, shortLibraryQuestion("hz16.lib", 1000));
        expectShown(model, "  0, 0%", true);
        EXPECT_EQ(model.press().what, What::Nothing);

        const UploadDialogModel::Next next = model.answered(yes);
        EXPECT_EQ(next.what, yes ? What::Open : What::Nothing);
        // Yes opens and No returns to idle, both without a message.
        EXPECT_EQ(next.message, UploadDialogMessage{}) << "no answer brings a message";
        expectShown(model, yes ? "  0, 0%" : "发送", yes);
    }
}

TEST(UploadDialogModel, UnreadableSettingsAreToldOnStandardErrorBeforeWhateverComes)
{
    const std::string warning = "fontpush: the defaults stand in\n";
    UploadDialogModel model;
    model.press();
    const UploadDialogModel::Next open = model.checked(checkedLibrary(kLibrarySize, warning));
    EXPECT_EQ(open.what, What::Open);
    EXPECT_EQ(open.message.standardError, warning);

    // stop and a new press give a fresh Preparing for the second check.
    model.stop();
    model.press();
    const UploadDialogModel::Next refused = model.checked({warning, StartRefusal{kEmptyLibrary}});
    // On a refusal the warning comes first and the error line is appended after it.
    EXPECT_EQ(refused.message.standardError, warning + errorLine(libraryFailureReason(kEmptyLibrary)));
}

TEST(UploadDialogModel, ClosingStopsSilentlyAndWhatTheStoppedUploadReportsLaterChangesNothing)
{
    UploadDialogModel model = sending();
    model.progress(3, kFontBlockCount);
    // Stops after 3 acknowledged blocks, the way closing the window does.
    model.stop();
    expectShown(model, "发送", false);

    // Each later report from the stopped upload is ignored, including one that would have ended it
    // successfully.
    model.progress(4, kFontBlockCount);
    EXPECT_EQ(model.finished(Done{}).what, What::Nothing);
    EXPECT_EQ(model.refused(kPortRefused).what, What::Nothing);
    EXPECT_EQ(model.checked(checkedLibrary(kLibrarySize)).what, What::Nothing);
    EXPECT_EQ(model.answered(true).what, What::Nothing);
    expectShown(model, "发送", false);
}

}  // namespace

}  // namespace glyphfeed
