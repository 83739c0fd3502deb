#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "dialog_units.h"
#include "template_dialog.h"

using namespace ui;

TEST(DialogUnits, ConvertsWithRoundingFromBaseUnits)
{
    const DialogUnits units(6, 14);   // "宋体" 9 point on a 96 dpi screen
    EXPECT_EQ(units.toPixels(QRect(34, 17, 40, 14)), QRect(51, 30, 60, 25));
    EXPECT_EQ(units.toPixelsX(1), 2);   // 1.5 rounds up
    EXPECT_EQ(units.toPixelsY(1), 2);   // 1.75 rounds up
}

namespace {

const DialogSpec kSample{
    "样例", 100, 80, DialogFrame::Captioned,
    {
        {kStaticId, ControlKind::GroupBox, " 组 ", 2, 2, 90, 30},
        {10, ControlKind::RadioButton, "a", 4, 10, 20, 10, kGroupStart},
        {11, ControlKind::RadioButton, "b", 30, 10, 20, 10},
        {kStaticId, ControlKind::StaticText, "x:", 60, 10, 10, 8},
        {12, ControlKind::RadioButton, "c", 4, 40, 20, 10, kGroupStart},
        {13, ControlKind::RadioButton, "d", 30, 40, 20, 10, kDisabled},
        {20, ControlKind::DropDownList, "", 4, 55, 30, 60},
        {kIdOk, ControlKind::DefaultPushButton, "确定", 50, 60, 40, 14},
    }};

}  // namespace

TEST(TemplateDialog, BuildsControlsFromTheTable)
{
    TemplateDialog dialog(kSample);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("样例"));
    EXPECT_EQ(dialog.size(), QSize(dialog.units().toPixelsX(100), dialog.units().toPixelsY(80)));
    ASSERT_NE(dialog.controlAs<QPushButton>(kIdOk), nullptr);
    EXPECT_TRUE(dialog.controlAs<QPushButton>(kIdOk)->isDefault());
    EXPECT_EQ(dialog.control(kIdOk)->geometry(), dialog.units().toPixels(QRect(50, 60, 40, 14)));
    EXPECT_EQ(dialog.findChild<QWidget*>("13"), dialog.control(13));
    EXPECT_FALSE(dialog.control(13)->isEnabled());
    EXPECT_EQ(dialog.control(999), nullptr);
    // The closed drop-down list keeps its own height; the table gives the opened list's.
    EXPECT_LT(dialog.control(20)->height(), dialog.units().toPixelsY(60));
}

TEST(TemplateDialog, RadioGroupsEndAtTheNextGroupStartOrNonRadioControl)
{
    TemplateDialog dialog(kSample);
    dialog.show();
    EXPECT_EQ(dialog.radioIndex(10), -1);
    QTest::mouseClick(dialog.button(11), Qt::LeftButton);
    QTest::mouseClick(dialog.button(12), Qt::LeftButton);
    EXPECT_EQ(dialog.radioIndex(10), 1);
    EXPECT_EQ(dialog.radioIndex(12), 0);
    QTest::mouseClick(dialog.button(10), Qt::LeftButton);
    EXPECT_EQ(dialog.radioIndex(10), 0);
    EXPECT_FALSE(dialog.button(11)->isChecked());
}

TEST(TemplateDialog, SetRadioIndexOutsideTheGroupChecksNone)
{
    TemplateDialog dialog(kSample);
    for (int index : {-1, 2, 7}) {
        SCOPED_TRACE(index);
        dialog.setRadioIndex(10, 1);
        dialog.setRadioIndex(10, index);
        EXPECT_EQ(dialog.radioIndex(10), -1);
        EXPECT_FALSE(dialog.button(10)->isChecked());
        EXPECT_FALSE(dialog.button(11)->isChecked());
    }
}
