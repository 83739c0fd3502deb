#pragma once

#include <QFont>
#include <QRect>

namespace ui {

// Converts dialog units to pixels from a font's metrics: a horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseWidth, int baseHeight) : baseWidth_(baseWidth), baseHeight_(baseHeight) {}

    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(const QRect& units) const;

private:
    int baseWidth_;
    int baseHeight_;
};

}  // namespace ui
