#include "message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>

#include "dialog_font.h"
#include "user_settings.h"
#include "zoomed_window.h"

namespace glyphfeed {

namespace {

class PlacedMessageBox : public QMessageBox {
public:
    PlacedMessageBox(QWidget* owner, const QString& text, const QString& caption, MessagePlacement placement,
                     QMessageBox::StandardButtons buttons = QMessageBox::Ok)
        : QMessageBox(QMessageBox::NoIcon, caption, text, buttons, owner), placement_(placement)
    {
        addZoomKeys(this, [this](ZoomKey key) {
            const int before = zoom_;
            zoomToFit(zoomAfter(key, before));
            moveOntoScreen(*this);
            if (zoom_ != before)
                rememberZoom(this, zoom_);
        });
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (!event->spontaneous())
            zoomToFit(readUserSettings().zoom);
        // Sizes the box and centres it over its owner, before the window appears.
        QMessageBox::showEvent(event);
        if (placement_ != MessagePlacement::ScreenCentre || event->spontaneous())
            return;
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }

private:
    // Shows the box in its font `wanted` times its size, or the largest factor below that at which
    // the box fits on its screen.
    void zoomToFit(int wanted)
    {
        const PixelSize available = availableArea(*this);
        for (zoom_ = wanted; zoom_ >= kSmallestZoom; --zoom_) {
            setFont(zoom_ == kSmallestZoom ? QFont() : zoomedFont(zoom_));
            makeRoom();
            // The box takes the size its layout asks for at the new font.
            QEvent relayout(QEvent::LayoutRequest);
            QApplication::sendEvent(this, &relayout);
            const PixelSize frame = windowFrame(*this);
            // The box keeps to a width its screen allows, which its content may need more than.
            const bool whole = layout()->totalMinimumSize().width() <= width();
            if (whole && width() + frame.width <= available.width && height() + frame.height <= available.height)
                break;
        }
        zoom_ = std::max(zoom_, kSmallestZoom);
    }

    QFont zoomedFont(int factor) const
    {
        QFont font = QApplication::font(this);
        // Chinese from the dialogs' own fonts, which grow, rather than from a fallback that may be
        // a bitmap font of one size.
        font.setFamilies(QStringList{font.family()} + dialogFont().families());
        if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() * factor);
        else
            font.setPointSizeF(font.pointSizeF() * factor);
        return font;
    }

    // A box sizes itself to its main text and buttons alone, so a short text would cut its caption
    // off in the title bar and squeeze a reason beneath it into a narrow column. Window managers
    // centre the caption in the title bar, between the window's icon and up to three buttons: the
    // caption in the dialog font, with room for three buttons on each side, and the reason's longest
    // line up to a comfortable length become the least width of the buttons' row, which the box's
    // own sizing then respects.
    void makeRoom()
    {
        auto* buttons = findChild<QDialogButtonBox*>();
        if (buttons == nullptr || layout() == nullptr)
            return;
        const int titleBarItem = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        int width = QFontMetrics(dialogFont()).horizontalAdvance(windowTitle()) + 6 * titleBarItem;
        int longestReasonLine = 0;
        for (const QString& line : informativeText().split(QLatin1Char('\n')))
            longestReasonLine = std::max(longestReasonLine, fontMetrics().horizontalAdvance(line));
        width = std::max(width, std::min(longestReasonLine, kComfortableLine * fontMetrics().height()));
        // No wider than QMessageBox lets itself be on this screen, or its content would be cut off.
        const int screenWidth = availableArea(*this).width;
        width = std::min(width, screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000));
        const QMargins margins = layout()->contentsMargins();
        buttons->setMinimumWidth(width - margins.left() - margins.right());
    }

    // About as many Chinese characters as a line of a reason holds before it wraps.
    static constexpr int kComfortableLine = 32;

    MessagePlacement placement_;
    int zoom_ = kSmallestZoom;
};

// The buttons read as they do on the Chinese desktops these tools were made for.
void labelButton(QMessageBox& box, QMessageBox::StandardButton which, const char* text)
{
    QAbstractButton* button = box.button(which);
    button->setText(QString::fromUtf8(text));
    button->setIcon(QIcon());
}

}  // namespace

void showMessage(QWidget* owner, const QString& text, const QString& caption, MessagePlacement placement)
{
    showMessageWithReason(owner, text, QString(), caption, placement);
}

void showMessageWithReason(QWidget* owner, const QString& text, const QString& reason, const QString& caption,
                           MessagePlacement placement)
{
    PlacedMessageBox box(owner, text, caption, placement);
    box.setInformativeText(reason);
    labelButton(box, QMessageBox::Ok, "确定");
    box.exec();
}

ReadyMessageBox::ReadyMessageBox(QWidget* owner, const QString& caption)
    : box_(std::make_unique<PlacedMessageBox>(owner, QString(), caption, MessagePlacement::OverOwner))
{
    labelButton(*box_, QMessageBox::Ok, "确定");
    box_->ensurePolished();
    box_->layout()->activate();
    box_->winId();
}

ReadyMessageBox::~ReadyMessageBox() = default;

void ReadyMessageBox::show(const QString& text, const QString& reason)
{
    box_->setText(text);
    box_->setInformativeText(reason);
    box_->exec();
}

SaveAnswer askToSave(QWidget* owner, const QString& text, const QString& caption)
{
    PlacedMessageBox box(owner, text, caption, MessagePlacement::OverOwner,
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    labelButton(box, QMessageBox::Save, "保存");
    labelButton(box, QMessageBox::Discard, "不保存");
    labelButton(box, QMessageBox::Cancel, "取消");
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

bool askToGoOn(QWidget* owner, const QString& text, const QString& caption)
{
    PlacedMessageBox box(owner, text, caption, MessagePlacement::OverOwner, QMessageBox::Yes | QMessageBox::No);
    labelButton(box, QMessageBox::Yes, "是");
    labelButton(box, QMessageBox::No, "否");
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace glyphfeed
