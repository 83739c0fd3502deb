/*
 * Tests DialogUnits, which turns dialog units into pixels from a pair of base units, and
 * TemplateDialog. TemplateDialog builds a fixed-size dialog of Qt widgets from a DialogTemplate
 * table whose rectangles are in those units. The tests cover rounding and scaling, lookup of
 * controls by identifier, integer scaling of window, controls and font, the status line's
 * accessibility, and how radio groups are split. They also cover requireControl and
 * requireRadioGroup, which a subclass calls while it is being constructed. These throw
 * std::logic_error naming the class and the identifier when the table lacks what is asked for.
 */
#include <QAccessible>
#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

#include "dialog_units.h"
#include "status_line.h"
#include "table_rows.h"
#include "template_dialog.h"

namespace glyphfeed {

TEST(DialogUnits, ConvertsWithRoundingFromBaseUnits)
{
    const DialogUnits units(6, 14);   // "宋体" 9 point on a 96 dpi screen
    // x and width are multiplied by 6/4 and y and height by 14/8, then rounded: 34 to 51, 17 to
    // 29.75 to 30, 40 to 60, 14 to 24.5 to 25.
    EXPECT_EQ(units.toPixels(QRect(34, 17, 40, 14)), QRect(51, 30, 60, 25));
    EXPECT_EQ(units.toPixelsX(1), 2);   // 1.5 rounds up
    EXPECT_EQ(units.toPixelsY(1), 2);   // 1.75 rounds up
}

TEST(DialogUnits, AScaledConversionMultipliesThePixelsOfTheOwnSize)
{
    const DialogUnits units(6, 14);
    // Scaling multiplies the 1× pixels: (51, 30, 60, 25) × 3 gives (153, 90, 180, 75).
    EXPECT_EQ(units.scaled(3).toPixels(QRect(34, 17, 40, 14)), QRect(153, 90, 180, 75));
    EXPECT_EQ(units.scaled(3).toPixelsX(1), 6);   // 2 pixels at 1×, not the 1.5 × 3 rounded
    EXPECT_EQ(units.scaled(1).toPixels(QRect(34, 17, 40, 14)), units.toPixels(QRect(34, 17, 40, 14)));
    // 8 × 14 / 8 = 14 pixels at 1×, and 14 × 2 = 28, so the later scaled(2) replaces the 4 rather
    // than compounding to 8, which would give 112.
    EXPECT_EQ(units.scaled(4).scaled(2).toPixelsY(8), 28);
}

namespace {

// The first group is 10 and 11 and is ended by the static text. The second starts at 12 with
// kGroupStart. Identifier 13 is disabled, 20 is a drop-down whose 60 is the opened list's height,
// 30 is a status line, and OK is the default button.
const DialogTemplate kSample{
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
        {30, ControlKind::StatusLine, "状态", 0, 72, 100, 8},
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
    // Each control's object name is its identifier in decimal. An identifier not in the table
    // gives nullptr.
    EXPECT_EQ(dialog.findChild<QWidget*>("13"), dialog.control(13));
    EXPECT_FALSE(dialog.control(13)->isEnabled());
    EXPECT_EQ(dialog.control(999), nullptr);
    // The closed drop-down list keeps its own height; the table gives the opened list's.
    EXPECT_LT(dialog.control(20)->height(), dialog.units().toPixelsY(60));
}

TEST(TemplateDialog, AScaleMultipliesTheWindowEveryControlAndTheFontAndOneGivesTheTablesOwnSize)
{
    TemplateDialog dialog(kSample);
    const QSize ownSize = dialog.size();
    const int ownFont = dialog.font().pixelSize();
    std::map<int, QRect> own;
    for (int id : {10, 11, 12, 13, kIdOk, 30})
        own[id] = dialog.control(id)->geometry();
    const int listHeight = dialog.control(20)->height();

    // The order 3, 2, 4, 1 checks that each factor applies to the table's own size and that 1
    // restores it exactly. Equal minimum and maximum sizes mean the window is fixed.
    for (int factor : {3, 2, 4, 1}) {
        SCOPED_TRACE(factor);
        dialog.setScale(factor);
        EXPECT_EQ(dialog.scale(), factor);
        EXPECT_EQ(dialog.size(), ownSize * factor);
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_EQ(dialog.font().pixelSize(), ownFont * factor);
        for (const auto& [id, rect] : own)
            EXPECT_EQ(dialog.control(id)->geometry(),
                      QRect(rect.x() * factor, rect.y() * factor, rect.width() * factor, rect.height() * factor))
                << id;
        // The list's position must match units() at every factor, so units() follows the current
        // scale.
        EXPECT_EQ(dialog.control(20)->pos(), dialog.units().toPixels(QRect(4, 55, 30, 60)).topLeft());
        // The closed list keeps its own height, which grows with the font.
        EXPECT_EQ(dialog.control(20)->height() > listHeight, factor > 1);
    }
}

TEST(TemplateDialog, AStatusLineIsAStatusBarByItsNameThatShowsItsText)
{
    TemplateDialog dialog(kSample);
    dialog.show();
    auto* status = dialog.controlAs<StatusLine>(30);
    ASSERT_NE(status, nullptr);
    status->setText(QStringLiteral("已保存"));
    EXPECT_EQ(status->text(), QStringLiteral("已保存"));
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(status);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->role(), QAccessible::StatusBar);
    // The accessible name is the table's text, while what the line shows is found among its
    // children's names.
    EXPECT_EQ(line->text(QAccessible::Name), QStringLiteral("状态"));
    // What it says is read from the text inside it.
    QStringList texts;
    for (int i = 0; i < line->childCount(); ++i)
        texts << line->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(texts.contains(QStringLiteral("已保存"))) << texts.join(QLatin1Char('|')).toStdString();
}

TEST(TemplateDialog, RadioGroupsEndAtTheNextGroupStartOrNonRadioControl)
{
    TemplateDialog dialog(kSample);
    dialog.show();
    QButtonGroup& first = *dialog.radioGroup(10);
    QButtonGroup& second = *dialog.radioGroup(12);
    // Only a group's first identifier finds it, so 11 gives nullptr.
    EXPECT_EQ(dialog.radioGroup(11), nullptr);
    // The table checks nothing, so the first group starts at -1.
    EXPECT_EQ(radioIndex(first), -1);
    QTest::mouseClick(dialog.button(11), Qt::LeftButton);
    QTest::mouseClick(dialog.button(12), Qt::LeftButton);
    EXPECT_EQ(radioIndex(first), 1);
    EXPECT_EQ(radioIndex(second), 0);
    QTest::mouseClick(dialog.button(10), Qt::LeftButton);
    EXPECT_EQ(radioIndex(first), 0);
    // Clicks in one group leave the other alone, and within a group they are exclusive: clicking
    // 10 unchecks 11.
    EXPECT_FALSE(dialog.button(11)->isChecked());
}

TEST(TemplateDialog, SetRadioIndexOutsideTheGroupChecksNone)
{
    TemplateDialog dialog(kSample);
    QButtonGroup& group = *dialog.radioGroup(10);
    // -1, one past the end and far past it each clear the check that was set to 1 just before.
    for (int index : {-1, 2, 7}) {
        SCOPED_TRACE(index);
        setRadioIndex(group, 1);
        setRadioIndex(group, index);
        EXPECT_EQ(radioIndex(group), -1);
        EXPECT_FALSE(dialog.button(10)->isChecked());
        EXPECT_FALSE(dialog.button(11)->isChecked());
    }
}

namespace {

// A dialog over the sample table that keeps one control, or one radio group, found at construction.
class SampleDialog : public TemplateDialog {
    Q_OBJECT

public:
    enum class Keeps { PushButton, ComboBox, RadioGroup };

    // The base class is fully built before kept_ is initialized, so find can look up controls the
    // table created.
    SampleDialog(Keeps keeps, int id, int buttonCount = 0) : TemplateDialog(kSample), kept_(find(keeps, id, buttonCount))
    {
    }

    QObject* kept() const { return kept_; }

private:
    QObject* find(Keeps keeps, int id, int buttonCount) const
    {
        switch (keeps) {
        case Keeps::PushButton:
            return requireControl<QPushButton>(id);
        case Keeps::ComboBox:
            return requireControl<QComboBox>(id);
        case Keeps::RadioGroup:
            return requireRadioGroup(id, buttonCount);
        }
        // Reached only for a keeps value outside the enum.
        return nullptr;
    }

    QObject* const kept_;
};

struct KeepCase {
    const char* name;
    SampleDialog::Keeps keeps;
    int id;
    int buttonCount;
    // Messages name the subclass, SampleDialog, then the Qt class and identifier, or the button
    // count and first identifier for a group. kIdOk appears as 1.
    const char* fault;   // the whole message when the table lacks it; nullptr when it has it
};

// 11 is a radio button but starts no group. The group at 12 has two buttons, so asking for three
// fails. kIdOk is a push button, so asking for a combo box fails.
const KeepCase kKeepCases[] = {
    {"PushButtonPresent", SampleDialog::Keeps::PushButton, kIdOk, 0, nullptr},
    {"ComboBoxPresent", SampleDialog::Keeps::ComboBox, 20, 0, nullptr},
    {"RadioGroupPresent", SampleDialog::Keeps::RadioGroup, 10, 2, nullptr},
    {"IdentifierAbsent", SampleDialog::Keeps::PushButton, 999, 0,
     "SampleDialog: its table has no QPushButton with identifier 999"},
    {"ControlOfAnotherKind", SampleDialog::Keeps::ComboBox, kIdOk, 0,
     "SampleDialog: its table has no QComboBox with identifier 1"},
    {"RadioButtonThatStartsNoGroup", SampleDialog::Keeps::RadioGroup, 11, 1,
     "SampleDialog: its table has no group of 1 radio buttons starting with identifier 11"},
    {"RadioGroupOfAnotherSize", SampleDialog::Keeps::RadioGroup, 12, 3,
     "SampleDialog: its table has no group of 3 radio buttons starting with identifier 12"},
};

class TemplateDialogKeeps : public testing::TestWithParam<KeepCase> {};

}  // namespace

TEST_P(TemplateDialogKeeps, AControlMissingFromTheTableFailsTheConstructionNamingDialogAndIdentifier)
{
    const KeepCase& row = GetParam();
    if (row.fault == nullptr) {
        const SampleDialog dialog(row.keeps, row.id, row.buttonCount);
        EXPECT_NE(dialog.kept(), nullptr);
        return;
    }
    // Present rows must construct with a non-null kept. Absent rows must throw from the
    // constructor with exactly the expected message, and reaching ADD_FAILURE means nothing was
    // thrown.
    try {
        SampleDialog dialog(row.keeps, row.id, row.buttonCount);
        ADD_FAILURE() << "constructed without control " << row.id;
    } catch (const std::logic_error& fault) {
        EXPECT_STREQ(fault.what(), row.fault);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateDialogKeeps, testing::ValuesIn(kKeepCases), RowName());

#include "template_dialog_test.moc"

}  // namespace glyphfeed
