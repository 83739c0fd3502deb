#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "chooser_driver.h"
#include "font_file_fixture.h"
#include "glyph_editor_dialog.h"
#include "glyph_grid.h"
#include "message_box_catcher.h"
#include "scratch_directory.h"
#include "status_line.h"
#include "text_box.h"
#include "upload_test_support.h"

namespace glyphfeed {

namespace glyph_fixtures {

inline constexpr char kName[] = "hz16.lib";
inline constexpr std::size_t kLetterAOffset = 0x41 * 32;
inline constexpr std::size_t kHanziOffset = 65'568;   // 啊, bytes 0xB0 0xA1
inline constexpr std::size_t kOtherHanziOffset = 65'600;   // 阿, bytes 0xB0 0xA2
inline constexpr std::size_t kGuoOffset = 3290 * 32;        // 国, bytes 0xB9 0xFA

// Rows of A, then bytes that a single-byte glyph does not use.
inline const Bytes kLetterASlot = {0x00, 0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x00, 0x00,
                                   0x00, 0x00, 0x00, 0x00, 0x00, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5,
                                   0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5};
inline constexpr char kLetterAHex[] = "0x00,0x18,0x24,0x42,0x42,0x7E,0x42,0x42,\n0x42,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n";

// 啊: row 0 is 0x00 0x08, so dot (0, 12) is lit and the others of that row dark.
inline Bytes hanziSlot()
{
    Bytes slot(32);
    for (std::size_t i = 0; i < slot.size(); ++i)
        slot[i] = static_cast<std::uint8_t>(i * 8);
    return slot;
}
inline constexpr char kHanziHex[] =
    "0x00,0x08,0x10,0x18,0x20,0x28,0x30,0x38,0x40,0x48,0x50,0x58,0x60,0x68,0x70,\n0x78,\n"
    "0x80,0x88,0x90,0x98,0xA0,0xA8,0xB0,0xB8,0xC0,0xC8,0xD0,0xD8,0xE0,0xE8,0xF0,\n0xF8,\n";

// A pixel inside cell (row, column), in the dialog's client area at `zoom` times its size.
inline QPoint cellPoint(int row, int column, int zoom = 1)
{
    return QPoint(kGridLeft + kCellPitch * column + 1, kGridTop + kCellPitch * row + 1) * zoom;
}

inline Bytes glyphBytes(const GlyphEditorDialog& dialog)
{
    return Bytes(dialog.glyph().bytes().begin(), dialog.glyph().bytes().end());
}

// The lines that glyphpad wrote to standard error among what else (Qt's own warnings) was written.
inline std::vector<std::string> glyphpadLines(const std::string& captured)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < captured.size()) {
        std::size_t end = captured.find('\n', start);
        if (end == std::string::npos)
            end = captured.size();
        const std::string line = captured.substr(start, end - start);
        if (line.rfind("glyphpad: ", 0) == 0)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// glyphpad's dialog on a library in a scratch folder, with the user's hands: keys, an input method for
// Chinese text, and a mouse that presses whatever widget lies under a point of the dialog.
class GlyphEditorDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        font_ = patternBytes(kGuoOffset + 32 * 8);
        putBytes(font_, kLetterAOffset, kLetterASlot);
        putBytes(font_, kHanziOffset, hanziSlot());
        writeFile(kName, font_);
        dialog_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
        QApplication::setActiveWindow(&dialog_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
    }

    void load(const QString& text)
    {
        input()->setFocus();
        input()->clear();
        type(text);
        QTest::keyClick(input(), Qt::Key_Return);
    }
    // Letters come from the keyboard, Chinese text as an input method commits it.
    void type(const QString& text)
    {
        bool ascii = true;
        for (QChar ch : text)
            ascii = ascii && ch.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(input(), text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(input(), &commit);
    }
    // The widget under `point` of the dialog, and the point in its own coordinates.
    std::pair<QWidget*, QPoint> under(QPoint point)
    {
        QWidget* target = dialog_.childAt(point);
        if (target == nullptr)
            target = &dialog_;
        return {target, target->mapFrom(&dialog_, point)};
    }
    void press(QPoint point, Qt::MouseButton button = Qt::LeftButton) { drag({point}, button); }
    // A press at the first point, the pointer moved through the others with the button held, a release.
    void drag(std::initializer_list<QPoint> points, Qt::MouseButton button = Qt::LeftButton)
    {
        const auto [target, first] = under(*points.begin());
        QTest::mousePress(target, button, Qt::NoModifier, first);
        QPoint last = first;
        for (auto it = points.begin() + 1; it != points.end(); ++it) {
            last = target->mapFrom(&dialog_, *it);
            QTest::mouseMove(target, last);
        }
        QTest::mouseRelease(target, button, Qt::NoModifier, last);
    }
    void keys(QKeySequence sequence) { QTest::keySequence(QApplication::focusWidget(), sequence); }
    void key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    void save() { QTest::mouseClick(saveButton(), Qt::LeftButton); }

    QLineEdit* input() const { return dialog_.controlAs<QLineEdit>(GlyphEditorDialog::kIdInput); }
    QString hexText() const { return dialog_.controlAs<QPlainTextEdit>(GlyphEditorDialog::kIdHexText)->toPlainText(); }
    QAbstractButton* saveButton() const { return dialog_.button(GlyphEditorDialog::kIdSave); }
    QWidget* grid() const { return dialog_.findChild<QWidget*>(QStringLiteral("grid")); }
    TextBox* hexBox() const { return dialog_.controlAs<TextBox>(GlyphEditorDialog::kIdHexText); }
    QString status() const { return dialog_.controlAs<StatusLine>(GlyphEditorDialog::kIdStatus)->text(); }
    QColor pixel(QPoint position) { return dialog_.grab().toImage().pixelColor(position); }
    // The library as it should be after the glyph `slot` was saved at `offset`, and nothing else.
    Bytes fontWith(std::size_t offset, const Bytes& slot) const
    {
        Bytes expected = font_;
        putBytes(expected, offset, slot);
        return expected;
    }

    ScratchDirectory directory_{"glyphs-test"};
    WorkingDirectoryScope inDirectory_{directory_.path()};
    OrdinaryUserPermissions permissions_;
    IsolatedSettings settings_;   // before the dialog, which reads its zoom from them
    MessageBoxCatcher messages_;
    Bytes font_;
    GlyphEditorDialog dialog_;
};

}  // namespace glyph_fixtures

}  // namespace glyphfeed
