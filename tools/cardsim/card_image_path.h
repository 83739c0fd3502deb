#pragma once

#include <string>

namespace glyphfeed {

// Where a card keeps its memory image. A line with one card uses the path as given; on a line with
// several, each card's number goes before the extension: card.bin becomes card-3.bin, image image-3.
std::string cardImagePath(const std::string& path, int cardNumber, bool severalCards);

}  // namespace glyphfeed
