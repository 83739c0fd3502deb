#include "glyph_editor_dialog.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <iostream>

#include "app_icon.h"
#include "code_page_936.h"
#include "glyph_grid_view.h"
#include "message_box.h"

namespace glyphs {
namespace {

using ui::ControlKind;

constexpr char kCaption[] = "修改汉字点阵";

const ui::DialogTemplate kGlyphEditorDialog{
    kCaption, 118, 163, ui::DialogFrame::Captioned,
    {
        {ui::kStaticId, ControlKind::StaticText, "输入汉字:", 12, 10, 37, 8},
        {GlyphEditorDialog::kIdInput, ControlKind::EditBox, "", 49, 8, 12, 12},
        {ui::kIdOk, ControlKind::DefaultPushButton, "确定", 74, 7, 31, 14},
        {GlyphEditorDialog::kIdSave, ControlKind::PushButton, "保存", 87, 43, 26, 14, ui::kDisabled},
        {GlyphEditorDialog::kIdHexText, ControlKind::EditBox, "", 10, 83, 97, 77, ui::kMultiLine | ui::kReadOnly},
    }};

}  // namespace

GlyphEditorDialog::GlyphEditorDialog(std::string libraryPath, QWidget* parent)
    : ui::TemplateDialog(kGlyphEditorDialog, parent), input_(requireControl<QLineEdit>(kIdInput)),
      okButton_(requireControl<QPushButton>(ui::kIdOk)), saveButton_(requireControl<QPushButton>(kIdSave)),
      hexView_(requireControl<QPlainTextEdit>(kIdHexText)), library_(std::move(libraryPath)),
      grid_(new GlyphGridView(edits_, this))
{
    setWindowIcon(ui::applicationIcon());
    connect(okButton_, &QPushButton::clicked, this, &GlyphEditorDialog::loadTypedCharacter);
    connect(saveButton_, &QPushButton::clicked, this, &GlyphEditorDialog::save);
    connect(grid_, &GlyphGridView::edited, this, &GlyphEditorDialog::showEdits);
    // A character typed after editing dots replaces the one shown, as if the input had kept the focus.
    connect(grid_, &GlyphGridView::typed, this, [this](const QString& text) {
        input_->setText(text);
        input_->setFocus();
    });
    // Anywhere in the window, except in the input box, which keeps Ctrl+Z for its own text.
    const auto onKeys = [this](QKeySequence keys, void (GlyphEditorDialog::*handler)()) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, handler);
    };
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_Z), &GlyphEditorDialog::undo);
    onKeys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &GlyphEditorDialog::redo);
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_Y), &GlyphEditorDialog::redo);
}

void GlyphEditorDialog::loadTypedCharacter()
{
    const std::optional<std::string> bytes = toCodePage936(input_->text().toStdString());
    const std::optional<GlyphSlot> location = bytes ? FontLibraryFile::glyphIndex(*bytes) : std::nullopt;
    if (!location || !mayDropEdits())
        return;
    // The text is one character here, so the next character typed replaces it.
    input_->selectAll();
    const std::optional<GlyphSlotBytes> slot = library_.readGlyph(location->offset);
    if (!slot) {
        reportLibraryFailure();
        return;
    }
    slotOffset_ = location->offset;
    edits_.load(*slot, location->bytesPerRow);
    editable_ = true;
    grid_->setEditable(true);
    showEdits();
}

bool GlyphEditorDialog::save()
{
    // A save that did not reach the file keeps the button enabled, so the edit is not shown as saved.
    if (!library_.writeGlyph(slotOffset_, edits_.glyph().slotImage())) {
        reportLibraryFailure();
        return false;
    }
    edits_.markSaved();
    showEdits();
    return true;
}

void GlyphEditorDialog::undo()
{
    if (edits_.undo())
        showEdits();
}

void GlyphEditorDialog::redo()
{
    if (edits_.redo())
        showEdits();
}

void GlyphEditorDialog::reject()
{
    if (mayDropEdits())
        ui::TemplateDialog::reject();
}

bool GlyphEditorDialog::mayDropEdits()
{
    if (!edits_.isModified())
        return true;
    edits_.endStroke();
    switch (ui::askToSave(this, QString::fromUtf8("点阵已修改,是否保存?"), QString::fromUtf8(kCaption))) {
    case ui::SaveAnswer::Save:
        return save();
    case ui::SaveAnswer::Discard:
        return true;
    case ui::SaveAnswer::Cancel:
        return false;
    }
    return false;
}

void GlyphEditorDialog::showEdits()
{
    grid_->update();
    saveButton_->setEnabled(editable_ && edits_.isModified());
    // Rewriting an unchanged text would move the caret and scroll the box back to the top.
    const QString text = QString::fromStdString(edits_.glyph().hexText());
    if (hexView_->toPlainText() != text)
        hexView_->setPlainText(text);
}

void GlyphEditorDialog::reportLibraryFailure() const
{
    std::cerr << "glyphpad: " << library_.path() << ": " << library_.failure() << std::endl;
}

}  // namespace glyphs
