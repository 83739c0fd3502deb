/*
 * Turns dialog units into pixels from a font's average width and height. Copies made by scaled and
 * atTextRatio add a whole-number scale or a text ratio, and each conversion rounds once before
 * multiplying by the scale.
 */
#include "dialog_units.h"

#include <QFontMetrics>
#include <cmath>

namespace glyphfeed {

namespace {

// Rounds as the classic MulDiv(value, numerator, denominator) does for non-negative values, after
// multiplying by `ratio`.
int scaleRounded(int value, int numerator, int denominator, double ratio)
{
    // At ratio 1 this is integer rounding half up: value 10, numerator 6 and denominator 4 give
    // (60 + 2) / 4 = 15.
    if (ratio == 1)
        return (value * numerator + denominator / 2) / denominator;
    // Otherwise the ratio is folded in before the single rounding, so rectangles keep their
    // proportions.
    return static_cast<int>(std::lround(value * numerator * ratio / denominator));
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int alphabetWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Example: an alphabet 156 pixels wide gives 156 / 26 = 6, and (6 + 1) / 2 = 3.
    baseWidth_ = (alphabetWidth / 26 + 1) / 2;
    baseHeight_ = metrics.height();
}

DialogUnits DialogUnits::scaled(int factor) const
{
    DialogUnits units = *this;
    units.scale_ = factor;
    return units;
}

DialogUnits DialogUnits::atTextRatio(double ratio) const
{
    DialogUnits units = *this;
    units.textRatio_ = ratio;
    return units;
}

// The scale multiplies after rounding, so every length is an exact multiple of its size at scale
// 1.
int DialogUnits::toPixelsX(int units) const { return scaleRounded(units, baseWidth_, 4, textRatio_) * scale_; }

int DialogUnits::toPixelsY(int units) const { return scaleRounded(units, baseHeight_, 8, textRatio_) * scale_; }

QRect DialogUnits::toPixels(const QRect& units) const
{
    return QRect(toPixelsX(units.x()), toPixelsY(units.y()), toPixelsX(units.width()), toPixelsY(units.height()));
}

}  // namespace glyphfeed
