#include "glyph_editor_dialog.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app_icon.h"
#include "code_page_936.h"
#include "glyph_grid.h"

namespace glyphs {
namespace {

using ui::ControlKind;

const ui::DialogSpec kGlyphEditorDialog{
    "修改汉字点阵", 118, 163, ui::DialogFrame::Captioned,
    {
        {ui::kStaticId, ControlKind::StaticText, "输入汉字:", 12, 10, 37, 8},
        {GlyphEditorDialog::kIdInput, ControlKind::EditBox, "", 49, 8, 12, 12},
        {ui::kIdOk, ControlKind::DefaultPushButton, "确定", 74, 7, 31, 14},
        {GlyphEditorDialog::kIdSave, ControlKind::PushButton, "保存", 87, 43, 26, 14, ui::kDisabled},
        {GlyphEditorDialog::kIdHexText, ControlKind::EditBox, "", 10, 83, 97, 77, ui::kMultiLine | ui::kReadOnly},
    }};

}  // namespace

GlyphEditorDialog::GlyphEditorDialog(QWidget* parent)
    : ui::TemplateDialog(kGlyphEditorDialog, parent), input_(requireControl<QLineEdit>(kIdInput)),
      okButton_(requireControl<QPushButton>(ui::kIdOk)), saveButton_(requireControl<QPushButton>(kIdSave)),
      hexView_(requireControl<QPlainTextEdit>(kIdHexText))
{
    setWindowIcon(ui::applicationIcon());
    connect(okButton_, &QPushButton::clicked, this, &GlyphEditorDialog::loadTypedCharacter);
    connect(saveButton_, &QPushButton::clicked, this, &GlyphEditorDialog::save);
}

void GlyphEditorDialog::loadTypedCharacter()
{
    const std::optional<std::string> bytes = toCodePage936(input_->text().toStdString());
    const std::optional<GlyphSlot> location = bytes ? FontLibraryFile::glyphIndex(*bytes) : std::nullopt;
    if (!location)
        return;
    // The text is one character here, so the next character typed replaces it.
    input_->selectAll();
    const std::optional<GlyphSlotBytes> slot = FontLibraryFile::readGlyph(location->offset);
    if (!slot)
        return;
    slotOffset_ = location->offset;
    glyph_.load(*slot, location->bytesPerRow);
    update();
    showHexText();
    editable_ = true;
    saveButton_->setEnabled(false);
}

void GlyphEditorDialog::save()
{
    // A save that did not reach the file keeps the button enabled, so the edit is not shown as saved.
    if (FontLibraryFile::writeGlyph(slotOffset_, glyph_.slotImage()))
        saveButton_->setEnabled(false);
}

void GlyphEditorDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        editDot(event->position().toPoint(), true);
    else if (event->button() == Qt::RightButton)
        editDot(event->position().toPoint(), false);
    ui::TemplateDialog::mousePressEvent(event);
}

void GlyphEditorDialog::editDot(QPoint position, bool lit)
{
    if (!editable_)
        return;
    if (const std::optional<GlyphCell> cell = cellAt(position.x(), position.y(), glyph_.bytesPerRow())) {
        glyph_.setDot(cell->row, cell->column, lit);
        saveButton_->setEnabled(true);
    }
    update();
    showHexText();
}

void GlyphEditorDialog::showHexText()
{
    // Rewriting an unchanged text would move the caret and scroll the box back to the top.
    const QString text = QString::fromStdString(glyph_.hexText());
    if (hexView_->toPlainText() != text)
        hexView_->setPlainText(text);
}

void GlyphEditorDialog::paintEvent(QPaintEvent* event)
{
    ui::TemplateDialog::paintEvent(event);
    QPainter painter(this);
    for (int row = 0; row < GlyphBuffer::kRows; ++row) {
        for (int column = 0; column < GlyphBuffer::kColumns; ++column) {
            const QRect cell(kGridLeft + kCellPitch * column, kGridTop + kCellPitch * row, kCellPaintSize,
                             kCellPaintSize);
            painter.fillRect(cell, glyph_.dot(row, column) ? Qt::white : Qt::black);
        }
    }
}

}  // namespace glyphs
