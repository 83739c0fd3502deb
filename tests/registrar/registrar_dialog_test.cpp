/*
 * Tests the registration dialog in two ways. Built for a control that does not exist, it must be a
 * frameless, untitled one-unit dialog with no child widgets. Opened for each failing control case,
 * it must finish by itself within ten seconds after showing exactly one failure box, whose text,
 * detail, caption, icon, button, owner and centre are compared, and the control's entry calls and
 * loaded state must match the case table.
 */
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "control_cases.h"
#include "message_box_catcher.h"
#include "registrar_dialog.h"
#include "scratch_directory.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

// The model test holds the same text as a literal, so both must change together.
const QString kFailureText = QStringLiteral("控件注册失败,通讯屏软件不能正常执行!");
const QString kFailureCaption = QStringLiteral("注册控件");

// The dialog opens only for a control that was not registered.
std::vector<ControlCase> failingCases()
{
    std::vector<ControlCase> failing;
    for (const ControlCase& controlCase : controlCases()) {
        // A case that registers cleanly shows no box, so the run test below would find nothing to
        // check; those cases are covered by the model test instead.
        if (controlCase.expectsMessage())
            failing.push_back(controlCase);
    }
    return failing;
}

}  // namespace

TEST(RegistrarDialog, IsOneCaptionlessDialogUnitAtUnitOneOneWithoutControls)
{
    const ScratchDirectory directory("ctlsetup-test");
    // kControlFileName is never placed in the fresh directory, so the dialog is built around a
    // control that does not exist.
    RegistrarDialog dialog(registerControlAt((directory.path() / kControlFileName).string()));
    const DialogUnits& units = dialog.units();
    // Position and size are each one dialog unit, converted separately per axis, so the check
    // holds whatever pixel size a unit has on the test machine.
    EXPECT_EQ(dialog.geometry(), QRect(units.toPixelsX(1), units.toPixelsY(1), units.toPixelsX(1), units.toPixelsY(1)));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_TRUE(dialog.findChildren<QWidget*>().isEmpty());
    EXPECT_FALSE(dialog.windowIcon().isNull());
}

class RegistrarDialogRun : public testing::TestWithParam<ControlCase> {};

TEST_P(RegistrarDialogRun, ShowsTheFailureInTheScreensMiddleWhileItInitialisesAndClosesItself)
{
    const ControlCase& controlCase = GetParam();
    const ScratchDirectory directory("ctlsetup-test");
    const std::filesystem::path control = placeControl(controlCase, directory.path());
    RegistrarDialog dialog(registerControlAt(control.string()));
    QSignalSpy finished(&dialog, &QDialog::finished);
    MessageBoxCatcher catcher;

    dialog.open();
    // The test never closes the dialog itself, so finished firing within 10000 ms shows the dialog
    // closed on its own after the failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 10000)) << "the dialog stayed open";

    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(catcher.seen().size(), 1u);
    const MessageBoxCatcher::Seen& message = catcher.seen().front();
    EXPECT_EQ(message.text, kFailureText);
    EXPECT_EQ(message.informativeText.toStdString(), expectedDetail(controlCase, control));
    EXPECT_EQ(message.caption, kFailureCaption);
    EXPECT_EQ(message.icon, QMessageBox::NoIcon);
    EXPECT_EQ(message.buttons, QMessageBox::Ok);
    EXPECT_EQ(message.owner, &dialog);
    // Over the one-unit dialog the box would stand in the screen's corner.
    EXPECT_EQ(message.frame.center(), dialog.screen()->availableGeometry().center());
    EXPECT_EQ(entryCalls(control), controlCase.entryCalls);
    EXPECT_EQ(isLoaded(control), controlCase.staysLoaded());
}

INSTANTIATE_TEST_SUITE_P(Controls, RegistrarDialogRun, testing::ValuesIn(failingCases()), RowName());

}  // namespace glyphfeed
