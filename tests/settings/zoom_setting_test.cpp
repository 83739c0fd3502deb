/*
 * Checks the zoom factor kept as Zoom under [GlyphEditor]: with none stored it reads as 1, stored
 * factors read back, and a hand-edited value counts only as a whole number after trimming blanks,
 * with anything above 4 read as 4 and anything below 1 or not a whole number read as 1.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "table_rows.h"
#include "upload_test_support.h"
#include "user_settings.h"

namespace glyphfeed {

namespace {

TEST(ZoomSetting, AStoredFactorIsReadBackAndNoneIsOneTimes)
{
    const IsolatedSettings settings;
    EXPECT_EQ(readUserSettings().zoom, 1);
    for (int factor : {3, 4, 1, 2}) {
        SCOPED_TRACE(factor);
        // The status converts to bool, true when storing succeeded.
        ASSERT_TRUE(storeSettings(zoomChange(factor)));
        EXPECT_EQ(readUserSettings().zoom, factor);
    }
    // The loop ends on 2, and the bytes show the value written unquoted under its own group.
    EXPECT_TRUE(settings.fileBytes().contains("[GlyphEditor]\nZoom=2\n")) << settings.fileBytes().toStdString();
}

struct StoredCase {
    const char* name;
    const char* text;   // the value as a hand-edited file holds it
    int factor;
};

const StoredCase kStoredCases[] = {
    {"InRange", "3", 3},
    {"WithBlanks", " 2 ", 2},
    {"BeyondTheLargest", "9", 4},
    {"Zero", "0", 1},
    {"Negative", "-2", 1},
    {"NoNumber", "big", 1},
    {"Fraction", "2.5", 1},
    {"Empty", "", 1},
};

class ZoomSettingRead : public testing::TestWithParam<StoredCase> {};

TEST_P(ZoomSettingRead, KeepsTheFactorWithinOneToFourTimes)
{
    const IsolatedSettings settings;
    // The value is quoted so leading and trailing blanks survive the file format and reach the
    // zoom parsing.
    settings.writeFile(QByteArray("[GlyphEditor]\nZoom=\"") + GetParam().text + "\"\n");
    EXPECT_EQ(readUserSettings().zoom, GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Values, ZoomSettingRead, testing::ValuesIn(kStoredCases), RowName());

TEST(ZoomSetting, AFileThatCannotBeWrittenIsReportedWithItsName)
{
    const IsolatedSettings settings;
    // A folder where the file should be: it can be neither read nor replaced.
    QDir().mkpath(settings.filePath());
    const Status<SettingsFailure> stored = storeSettings(zoomChange(2));
    ASSERT_FALSE(stored);
    EXPECT_EQ(QString::fromStdString(stored.failure().file), settings.filePath());
}

}  // namespace

}  // namespace glyphfeed
