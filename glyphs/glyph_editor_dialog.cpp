#include "glyph_editor_dialog.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "app_icon.h"
#include "dialog_font.h"
#include "failure_report.h"
#include "font_library_chooser.h"
#include "glyph_grid_view.h"
#include "message_box.h"
#include "settings_messages.h"
#include "status_line.h"
#include "text_box.h"
#include "user_settings.h"
#include "window_zoom.h"
#include "zoomed_window.h"

namespace glyphfeed {

namespace {

// One notch of an ordinary mouse wheel, in eighths of a degree.
constexpr int kWheelStep = 120;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Whether every character of the hexadecimal text is as wide as every other in `font`.
bool hexCharactersEvenlyWide(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('0'));
    for (QChar ch : QStringLiteral("0123456789ABCDEFx,"))
        if (metrics.horizontalAdvance(ch) != width)
            return false;
    return true;
}

}  // namespace

GlyphEditorDialog::GlyphEditorDialog(std::optional<std::string> libraryPath, QWidget* parent)
    : TemplateDialog(kGlyphEditorDialog, parent), input_(requireControl<QLineEdit>(kIdInput)),
      okButton_(requireControl<QPushButton>(kIdOk)), saveButton_(requireControl<QPushButton>(kIdSave)),
      hexView_(requireControl<TextBox>(kIdHexText)), status_(requireControl<StatusLine>(kIdStatus)),
      model_(std::move(libraryPath)), grid_(new GlyphGridView(model_, this))
{
    setWindowIcon(applicationIcon());
    connect(okButton_, &QPushButton::clicked, this, &GlyphEditorDialog::loadTypedCharacter);
    connect(saveButton_, &QPushButton::clicked, this, [this] {
        model_.save();
        showModel();
    });
    connect(grid_, &GlyphGridView::edited, this, &GlyphEditorDialog::showModel);
    // A character typed after editing dots replaces the one shown, as if the input had kept the focus.
    connect(grid_, &GlyphGridView::typed, this, [this](const QString& typed) {
        input_->setText(typed);
        input_->setFocus();
    });
    // Anywhere in the window, except in the input box, which keeps Ctrl+Z for its own text.
    const auto onKeys = [this](QKeySequence keys, auto handler) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, handler);
    };
    const auto undo = [this] {
        if (model_.undo())
            showModel();
    };
    const auto redo = [this] {
        if (model_.redo())
            showModel();
    };
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_Z), undo);
    onKeys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), redo);
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_Y), redo);
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_O), &GlyphEditorDialog::chooseLibrary);
    addZoomKeys(this, [this](ZoomKey key) { zoomTo(zoomAfter(key, scale())); });
    // Ctrl with the wheel zooms wherever the pointer is, also over the text box, which would zoom its text.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    showModel();
    setZoom(readUserSettings().zoom);
}

void GlyphEditorDialog::showEvent(QShowEvent* event)
{
    TemplateDialog::showEvent(event);
    if (checked_)
        return;
    checked_ = true;
    // After the window is up, so that a message about the library stands over it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const std::optional<GlyphEditorMessage> message = model_.checkLibrary();
            showModel();
            tell(message);
        },
        Qt::QueuedConnection);
}

void GlyphEditorDialog::loadTypedCharacter()
{
    // Whatever it was, the next character typed replaces it.
    input_->selectAll();
    if (!mayDropEdits())
        return;
    model_.load(input_->text().toStdString());
    showModel();
}

void GlyphEditorDialog::chooseLibrary()
{
    if (!mayDropEdits())
        return;
    if (const std::optional<std::string> chosen =
            withLastLibraryFolder([this](std::string& folder) { return chooseFontLibrary(folder, this); }))
        openLibrary(*chosen);
}

void GlyphEditorDialog::openLibrary(const std::string& path)
{
    const std::optional<GlyphEditorMessage> message = model_.openLibrary(path);
    showModel();
    tell(message);
}

void GlyphEditorDialog::reject()
{
    if (mayDropEdits())
        TemplateDialog::reject();
}

bool GlyphEditorDialog::mayDropEdits()
{
    if (!model_.asksBeforeDropping())
        return true;
    using Answer = GlyphEditorModel::DropAnswer;
    Answer answer = Answer::Cancel;
    switch (askToSave(this, text(kSaveQuestion), text(kGlyphEditorCaption))) {
    case SaveAnswer::Save:
        answer = Answer::Save;
        break;
    case SaveAnswer::Discard:
        answer = Answer::Discard;
        break;
    case SaveAnswer::Cancel:
        break;
    }
    const bool mayDrop = model_.answered(answer);
    showModel();
    return mayDrop;
}

void GlyphEditorDialog::showModel()
{
    if (const std::string lines = model_.takeStandardError(); !lines.empty())
        reportOnStandardError(lines);
    grid_->setEditable(model_.hasGlyph());
    saveButton_->setEnabled(model_.saveEnabled());
    // Rewriting an unchanged text would move the caret and scroll the box back to the top.
    const QString hex = text(model_.hexText());
    if (hexView_->toPlainText() != hex) {
        hexView_->setPlainText(hex);
        fitHexText();
    }
    status_->setText(text(model_.statusText()));
}

void GlyphEditorDialog::tell(const std::optional<GlyphEditorMessage>& message)
{
    if (message)
        showMessageWithReason(this, text(message->text), text(message->reason), text(kGlyphEditorCaption));
}

int GlyphEditorDialog::setZoom(int factor)
{
    const int zoom = zoomToFit(std::clamp(factor, kSmallestZoom, kLargestZoom));
    // Painted in pixels, the grid grows with the dialog font where the desktop's text is larger.
    grid_->setScale(zoom * dialogFontScale());
    fitHexText();
    return zoom;
}

void GlyphEditorDialog::zoomTo(int factor)
{
    const int before = scale();
    if (setZoom(factor) == before)
        return;
    if (const Status<SettingsFailure> stored = storeSettings(zoomChange(scale())); !stored) {
        model_.zoomNotRemembered(zoomNotRememberedText(stored.failure()));
        showModel();
    }
}

bool GlyphEditorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return TemplateDialog::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    // Fine-grained wheels send parts of a notch; whole notches count.
    wheelAngle_ += wheel->angleDelta().y();
    const int steps = wheelAngle_ / kWheelStep;
    wheelAngle_ -= steps * kWheelStep;
    if (steps != 0)
        zoomTo(scale() + steps);
    return true;
}

void GlyphEditorDialog::fitHexText()
{
    // The box breaks lines anywhere, so a line whose width holds whole values breaks only after a
    // comma. That needs characters of one width; the system's fixed-pitch font has them.
    QFont hexFont = font();
    if (!hexCharactersEvenlyWide(hexFont)) {
        const int pixels = hexFont.pixelSize();
        hexFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        hexFont.setPixelSize(pixels);
    }
    hexView_->setFont(hexFont);
    hexView_->setWordWrapMode(QTextOption::WrapAnywhere);
    const QFontMetricsF metrics(hexFont);
    const qreal characterWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    const qreal margin = hexView_->document()->documentMargin();
    const int frame = hexView_->frameWidth();
    const qreal height = hexView_->height() - 2 * frame - 2 * margin;
    qreal width = hexView_->width() - 2 * frame - 2 * margin;

    // A scroll bar only when the glyph's values need more lines than the box has.
    const std::string hex = model_.hexText();
    const int lines = hexLineCount(hex, hexValuesPerLine(width, characterWidth));
    const bool scrolls = lines * metrics.lineSpacing() > height;
    if (scrolls)
        width -= hexView_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, hexView_);
    hexView_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    hexView_->setTextMargins(QMargins(0, 0, hexLineSpare(width, characterWidth), 0));
}

}  // namespace glyphfeed
