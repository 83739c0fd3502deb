/*
 * Checks how the windows zoom: an UploadDialog built after a factor is stored opens that many
 * times its own size, with each control's rectangle and the font's pixel size scaled alike. The
 * zoom keys change the factor between 1 and 4 and store it at once. SettingsDialog is cut back to
 * the largest factor the primary screen holds, without storing the smaller factor.
 * IsolatedSettings in each test keeps stored factors from carrying over between tests.
 */
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

#include "settings_dialog.h"
#include "upload_dialog.h"
#include "upload_test_support.h"
#include "user_settings.h"

namespace glyphfeed {

namespace {

// Every addressed control's rectangle, to compare a dialog with its own size.
std::map<int, QRect> controlRects(const TemplateDialog& dialog, std::initializer_list<int> ids)
{
    // The rectangles are keyed by control id so the zoomed dialog's can be looked up against its
    // own.
    std::map<int, QRect> rects;
    for (int id : ids)
        rects[id] = dialog.control(id)->geometry();
    return rects;
}

// The keys, as the user presses them in the window, and the factor the window then shows and remembers.
struct KeyStep {
    const char* name;
    QKeySequence keys;
    int factor;
};

// Applied in order from a stored 3: minus gives 2, equals 3, plus 4, equals at 4 stays 4, zero
// resets to 1, and minus at 1 stays 1.
const KeyStep kKeySteps[] = {
    {"CtrlMinusShrinks", QKeySequence(Qt::CTRL | Qt::Key_Minus), 2},
    {"CtrlEqualsGrows", QKeySequence(Qt::CTRL | Qt::Key_Equal), 3},
    {"CtrlPlusGrows", QKeySequence(Qt::CTRL | Qt::Key_Plus), 4},
    {"NoFurtherThanFour", QKeySequence(Qt::CTRL | Qt::Key_Equal), 4},
    {"CtrlZeroIsTheOwnSize", QKeySequence(Qt::CTRL | Qt::Key_0), 1},
    {"NoSmallerThanOne", QKeySequence(Qt::CTRL | Qt::Key_Minus), 1},
};

constexpr std::initializer_list<int> kUploadControls = {UploadDialog::kSettingsButton, UploadDialog::kSendButton,
                                                        UploadDialog::kExitButton};

TEST(FontpushZoom, TheMainWindowOpensAtTheRememberedFactorWithEveryControlAndTheFontInProportion)
{
    const IsolatedSettings settings;
    const UploadDialog own;
    // With nothing stored, the factor is 1.
    ASSERT_EQ(own.scale(), 1) << "nothing remembered is the window's own size";
    const std::map<int, QRect> ownRects = controlRects(own, kUploadControls);

    ASSERT_TRUE(storeSettings(zoomChange(3)));
    const UploadDialog zoomed;
    EXPECT_EQ(zoomed.scale(), 3);
    EXPECT_EQ(zoomed.size(), own.size() * 3);
    EXPECT_EQ(zoomed.font().pixelSize(), own.font().pixelSize() * 3);
    for (const auto& [id, rect] : controlRects(zoomed, kUploadControls))
        EXPECT_EQ(rect, QRect(ownRects.at(id).topLeft() * 3, ownRects.at(id).size() * 3)) << id;
}

TEST(FontpushZoom, TheZoomKeysChangeTheMainWindowAndRememberTheFactorForEveryWindow)
{
    const IsolatedSettings settings;
    ASSERT_TRUE(storeSettings(zoomChange(3)));
    UploadDialog dialog;
    // The unzoomed size, derived from the factor the dialog opened at.
    const QSize ownSize = dialog.size() / dialog.scale();
    dialog.show();
    // The window must be active for the key sequences to reach its focus widget.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (const KeyStep& step : kKeySteps) {
        SCOPED_TRACE(step.name);
        QTest::keySequence(QApplication::focusWidget(), step.keys);
        EXPECT_EQ(dialog.scale(), step.factor);
        EXPECT_EQ(dialog.size(), ownSize * step.factor);
        // Each step is stored at once, as every window later reads it.
        EXPECT_EQ(readUserSettings().zoom, step.factor);
    }
}

TEST(FontpushZoom, TheSettingsDialogOpensAtTheRememberedFactorAsFarAsTheScreenHoldsIt)
{
    const IsolatedSettings settings;
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    const SettingsDialog own(LinkSettings{});
    // A precondition on the test screen: without it, the test below would prove nothing.
    ASSERT_TRUE(own.width() <= available.width() && own.width() * kLargestZoom > available.width())
        << "the test screen holds the dialog at its own size, but not four times over";

    ASSERT_TRUE(storeSettings(zoomChange(kLargestZoom)));
    const SettingsDialog zoomed(LinkSettings{});
    const int shown = zoomed.scale();
    EXPECT_EQ(zoomed.size(), own.size() * shown);
    EXPECT_LE(zoomed.width(), available.width());
    EXPECT_LE(zoomed.height(), available.height());
    // The largest that fits: a step larger would not.
    EXPECT_LT(shown, kLargestZoom);
    // One factor larger would overflow the screen in width or height.
    EXPECT_TRUE(own.width() * (shown + 1) > available.width() || own.height() * (shown + 1) > available.height());
    // The main window, smaller, fits the same screen at the factor remembered.
    EXPECT_EQ(UploadDialog().scale(), kLargestZoom);
    // Fitting stores nothing: the next window larger than this one still gets the factor chosen.
    EXPECT_EQ(readUserSettings().zoom, kLargestZoom);
}

}  // namespace

}  // namespace glyphfeed
