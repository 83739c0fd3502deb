#pragma once

#include "font_failure.h"
#include "result.h"

#include <optional>
#include <string>
#include <vector>

namespace glyphfeed {

// One installed font of a family, as fontconfig lists it.
struct FontCandidate {
    std::string path;
    int faceIndex = 0;
    bool scalable = false;
    std::vector<double> pixelSizes;  // a bitmap font's sizes
    int weight = 80;                 // fontconfig's scale: 80 regular, 200 bold
    int slant = 0;                   // 0 upright
    int width = 100;                 // 100 normal, 75 condensed
};

// The font to make a library from: a bitmap font 16 pixels high before a scalable one (which may
// carry a 16-pixel bitmap size and otherwise has its outlines drawn), and among those the one
// nearest to the family's regular upright style. None when the family has bitmaps of other sizes only.
std::optional<FontCandidate> chooseFont(const std::vector<FontCandidate>& candidates);

// The pixel sizes that a family's bitmap fonts come in, smallest first, each once.
std::vector<int> sizeList(const std::vector<FontCandidate>& candidates);

// The installed font of `family` (a fontconfig family name such as "WenQuanYi Bitmap Song") to
// make a library from; a failure when there is none.
Result<FontCandidate, FontFailure> findFontByFamily(const std::string& family);

}  // namespace glyphfeed
