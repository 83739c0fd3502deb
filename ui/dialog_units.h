#pragma once

#include <QFont>
#include <QRect>

namespace glyphfeed {

// Converts dialog units to pixels from a font's metrics: a horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its height. A scaled conversion multiplies
// those pixels by a whole factor, so a dialog keeps its proportions at every scale.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseWidth, int baseHeight) : baseWidth_(baseWidth), baseHeight_(baseHeight) {}

    // The same conversion with every pixel `factor` (1 or more) times over.
    DialogUnits scaled(int factor) const;
    // The same conversion on a desktop whose text is `ratio` times its size at 96 dpi: each
    // rectangle in that proportion, rounded once, so that all keep their places to each other.
    DialogUnits atTextRatio(double ratio) const;
    int scale() const { return scale_; }

    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(const QRect& units) const;

private:
    int baseWidth_;
    int baseHeight_;
    int scale_ = 1;
    double textRatio_ = 1;
};

}  // namespace glyphfeed
