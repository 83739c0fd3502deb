#include "dialog_font.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include "window_zoom.h"

namespace glyphfeed {

namespace {

// The text resolution the desktop asks for, beyond what Qt already scales every pixel by.
double desktopDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96;
}

}  // namespace

QFont dialogFontAt96Dpi()
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"),
                      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL SungtiL GB")});
    // In pixels, so that a dialog shown at a whole multiple of its size has exactly that multiple.
    font.setPixelSize(dialogFontPixels(96));
    font.setStyleHint(QFont::Serif);
    return font;
}

QFont dialogFont(int scale)
{
    QFont font = dialogFontAt96Dpi();
    font.setPixelSize(dialogFontPixels(desktopDpi()) * scale);
    return font;
}

double dialogFontScale() { return dialogFontPixels(desktopDpi()) / static_cast<double>(dialogFontPixels(96)); }

}  // namespace glyphfeed
