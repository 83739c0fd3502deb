/*
 * Decides whether a card type can drive a display. Unknown types and negative colour modes are
 * refused first, then each type's limits are checked.
 */
#include "link_parameters.h"

#include "card_kind.h"

namespace glyphfeed {

bool fitsCard(int cardType, const DisplayGeometry& display)
{
    const auto kind = cardKindOfCode(cardType);
    const auto [width, height, colourMode] = display;
    if (!kind || colourMode < 0)
        return false;
    if (*kind == CardKind::CardA)
        return width <= 1024 && height <= 64 && colourMode <= 1;
    if (width > 896)
        return false;
    if (colourMode == 0)
        return height <= 512;
    if (colourMode == 1)
        return height <= 256;
    // CardB has no colour mode beyond 1.
    return false;
}

}  // namespace glyphfeed
