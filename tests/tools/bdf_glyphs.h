#pragma once

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace glyphfeed {

// A glyph of a BDF file as the file writes it: its BBX and its bitmap as rows of '#' and '.'.
struct BdfGlyph {
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    std::vector<std::string> picture;
};

// The glyphs with these ENCODING numbers, read by hand from a BDF file, so that a test can check
// what FreeType made of the same font by another route. Reads only what such a check needs.
inline std::map<long, BdfGlyph> readBdfGlyphs(const std::string& path, const std::set<long>& codes)
{
    std::map<long, BdfGlyph> glyphs;
    std::ifstream in(path);
    std::string line;
    long code = -1;
    BdfGlyph glyph;
    bool inBitmap = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "ENCODING") {
            words >> code;
            glyph = BdfGlyph{};
        } else if (keyword == "BBX") {
            words >> glyph.width >> glyph.height >> glyph.xOffset >> glyph.yOffset;
        } else if (keyword == "BITMAP") {
            inBitmap = codes.count(code) > 0;
        } else if (keyword == "ENDCHAR") {
            if (inBitmap)
                glyphs[code] = glyph;
            inBitmap = false;
        } else if (inBitmap) {
            const unsigned long bits = std::stoul(keyword, nullptr, 16);
            const int digits = static_cast<int>(keyword.size());
            std::string row;
            for (int c = 0; c < glyph.width; ++c)
                row += (bits >> (4 * digits - 1 - c)) & 1 ? '#' : '.';
            glyph.picture.push_back(row);
        }
    }
    return glyphs;
}

}  // namespace glyphfeed
