/*
 * Checks three parts of window sizing against tables whose rows are named through RowName. The
 * first is the largest zoom factor, up to the wanted one, at which a 177 × 287 client area plus
 * its frame fits the available screen. The others are the factor each zoom key asks for next and
 * the dialog font's pixel size at a given text resolution.
 */
#include <gtest/gtest.h>

#include <utility>

#include "table_rows.h"
#include "window_zoom.h"

namespace glyphfeed {

namespace {

struct ZoomCase {
    const char* name;
    int wanted;
    PixelSize available;
    int shown;
};

// A client area of 177 × 287 at 1× under a title bar of 30 and borders of 2 either side.
constexpr PixelSize kClient{177, 287};
// The frame adds 4 to the width and 32 to the height at every factor; the rows below scale only
// the client area.
constexpr PixelSize kFrame{4, 32};

// In LaptopScreen, 4× needs 712 × 1180 and 3× needs 535 × 893, both taller than 740, while 2×
// needs 358 × 606 and fits, so 2 is shown. NothingFitsGivesOneTimes shows 1 is the floor even
// where 1× (181 × 319) does not fit 100 × 100.
const ZoomCase kZoomCases[] = {
    {"OneTimesAlways", 1, {800, 600}, 1},
    {"AsWantedWhereItFits", 3, {1920, 1080}, 3},
    {"ExactFitCounts", 3, {177 * 3 + 4, 287 * 3 + 32}, 3},
    {"OnePixelShortStepsDown", 3, {177 * 3 + 4, 287 * 3 + 31}, 2},
    {"TooNarrowStepsDown", 4, {177 * 4 + 3, 2000}, 3},
    {"LaptopScreen", 4, {1366, 740}, 2},
    {"NothingFitsGivesOneTimes", 2, {100, 100}, 1},
};

class FittingZoom : public testing::TestWithParam<ZoomCase> {};

TEST_P(FittingZoom, IsTheLargestFactorUpToTheWantedOneAtWhichTheWindowFits)
{
    EXPECT_EQ(fittingZoom(GetParam().wanted, kClient, kFrame, GetParam().available), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Screens, FittingZoom, testing::ValuesIn(kZoomCases), RowName());

struct KeyCase {
    const char* name;
    ZoomKey key;
    int shown;
    int asked;
};

// Factors stay within 1 to 4: Larger from 4 and Smaller from 1 ask for the shown factor again, and
// OwnSize asks for 1 whatever is shown.
const KeyCase kKeyCases[] = {
    {"LargerIsOneStepUp", ZoomKey::Larger, 2, 3},
    {"LargerStopsAtFour", ZoomKey::Larger, 4, 4},
    {"SmallerIsOneStepDown", ZoomKey::Smaller, 3, 2},
    {"SmallerStopsAtOne", ZoomKey::Smaller, 1, 1},
    {"OwnSizeFromAnyFactor", ZoomKey::OwnSize, 4, 1},
};

class ZoomAfter : public testing::TestWithParam<KeyCase> {};

TEST_P(ZoomAfter, AsksForTheNextFactorWithinOneToFour)
{
    EXPECT_EQ(zoomAfter(GetParam().key, GetParam().shown), GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(Keys, ZoomAfter, testing::ValuesIn(kKeyCases), RowName());

TEST(DialogFontPixels, AreTwelveAt96DpiAndInProportionToTheDesktopsTextResolution)
{
    // 100 %, 125 %, 150 %, 200 %, and Qt's own 72 dpi when it rounds 150 % up to twice the pixels.
    const std::pair<double, int> rows[] = {{96, 12}, {120, 15}, {144, 18}, {192, 24}, {72, 9}};
    for (const auto& [dpi, pixels] : rows)
        EXPECT_EQ(dialogFontPixels(dpi), pixels) << dpi << " dpi";
    // A resolution of zero gives the 96 dpi size rather than zero pixels.
    EXPECT_EQ(dialogFontPixels(0), 12) << "a screen that reports no resolution";
}

}  // namespace

}  // namespace glyphfeed
