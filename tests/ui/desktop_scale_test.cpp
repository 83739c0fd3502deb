#include <gtest/gtest.h>

#include "dialog_font.h"
#include "dialog_units.h"
#include "template_dialog.h"

namespace glyphfeed {

namespace {

// The size of fontpush's main window, without controls.
const DialogTemplate kWindow{"样例", 110, 103, DialogFrame::Captioned, {}};

// Run on a screen whose desktop sets its text to 144 dpi, however Qt turns that into its own pixels
// (QT_SCALE_FACTOR_ROUNDING_POLICY): the dialog on the screen is one and a half times what it is at
// 96 dpi, as the desktop's own dialogs are.
TEST(DesktopAt150Percent, ShowsTheDialogOneAndAHalfTimesItsSizeAt96Dpi)
{
    const DialogUnits units96(dialogFontAt96Dpi());
    TemplateDialog dialog(kWindow);
    dialog.show();

    const double ratio = dialog.devicePixelRatioF();
    const double widthRatio = dialog.width() * ratio / units96.toPixelsX(kWindow.width);
    const double heightRatio = dialog.height() * ratio / units96.toPixelsY(kWindow.height);
    // Within a rounding of each side.
    EXPECT_NEAR(widthRatio, 1.5, 0.02) << "device pixel ratio " << ratio;
    EXPECT_NEAR(heightRatio, 1.5, 0.02) << "device pixel ratio " << ratio;
    EXPECT_NEAR(dialog.font().pixelSize() * ratio, 18, 0.5);
}

}  // namespace

}  // namespace glyphfeed
