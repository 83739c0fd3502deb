/*
 * Qt glue for the zoom arithmetic: it binds the zoom keys to a callback, stores a chosen factor
 * and reports a failed store, measures the room fittingZoom needs, and pulls a grown window back
 * onto its screen.
 */
#include "zoomed_window.h"

#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

#include "message_box.h"
#include "settings_messages.h"
#include "user_settings.h"

namespace glyphfeed {

void addZoomKeys(QWidget* window, std::function<void(ZoomKey)> zoom)
{
    const auto onKeys = [&](QKeySequence keys, ZoomKey key) {
        // The shortcut is a child of the window, and the window is the connection's context, so
        // both go with it. The slot copies zoom and key because onKeys captures by reference.
        QObject::connect(new QShortcut(keys, window), &QShortcut::activated, window, [zoom, key] { zoom(key); });
    };
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_Equal), ZoomKey::Larger);
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_Plus), ZoomKey::Larger);
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_Minus), ZoomKey::Smaller);
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_0), ZoomKey::OwnSize);
}

void rememberZoom(QWidget* window, int factor)
{
    // Only a failed store shows a box, titled like the window.
    if (const Status<SettingsFailure> stored = storeSettings(zoomChange(factor)); !stored)
        showMessage(window, QString::fromStdString(zoomNotRememberedText(stored.failure())), window->windowTitle());
}

PixelSize availableArea(const QWidget& window)
{
    const QSize available = window.screen()->availableGeometry().size();
    return {available.width(), available.height()};
}

PixelSize windowFrame(const QWidget& window)
{
    const QWidget* framed = &window;
    if (!window.isVisible())
        framed = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    if (framed == nullptr || !framed->isVisible())
        return {0, 0};
    // A frame not yet known to Qt can read as smaller than the window itself.
    const QSize frame = (framed->frameGeometry().size() - framed->size()).expandedTo(QSize(0, 0));
    return {frame.width(), frame.height()};
}

void moveOntoScreen(QWidget& window)
{
    if (!window.isVisible())
        return;
    const QRect screenArea = window.screen()->availableGeometry();
    QRect placed = window.frameGeometry();
    // The right and bottom edges are pulled in first, then the top-left is clamped, so a window
    // larger than the screen keeps its top-left on it. Example: screen right 1919, frame 1500 to
    // 2099: it moves to start at 1320.
    placed.moveRight(std::min(placed.right(), screenArea.right()));
    placed.moveBottom(std::min(placed.bottom(), screenArea.bottom()));
    placed.moveTopLeft({std::max(placed.left(), screenArea.left()), std::max(placed.top(), screenArea.top())});
    window.move(placed.topLeft());
}

}  // namespace glyphfeed
