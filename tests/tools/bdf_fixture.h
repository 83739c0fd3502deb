#pragma once

#include <string>

namespace glyphfeed {

// A small Unicode BDF font, 16 pixels high with its baseline 2 rows above the bottom:
// A (U+0041) in a tight box, B (U+0042) 16 wide, 一 (U+4E00, bytes D2 BB) in a one-row box,
// 丁 (U+4E01, bytes B6 A1) in the full box, α (U+03B1, bytes A6 C1) 8 wide, and one unencoded glyph.
inline const std::string kBdfFixture = R"(STARTFONT 2.1
FONT -test-fixture-medium-r-normal--16-160-75-75-c-160-iso10646-1
SIZE 16 75 75
FONTBOUNDINGBOX 16 16 0 -2
STARTPROPERTIES 2
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 6
STARTCHAR A
ENCODING 65
SWIDTH 500 0
DWIDTH 8 0
BBX 6 10 1 0
BITMAP
30
48
84
84
FC
84
84
84
84
84
ENDCHAR
STARTCHAR B
ENCODING 66
DWIDTH 16 0
BBX 16 1 0 0
BITMAP
FFFF
ENDCHAR
STARTCHAR uni4E00
ENCODING 19968
DWIDTH 16 0
BBX 14 1 1 5
BITMAP
FFFC
ENDCHAR
STARTCHAR uni4E01
ENCODING 19969
DWIDTH 16 0
BBX 16 16 0 -2
BITMAP
0000
7FFC
0100
0100
0100
0100
0100
0100
0100
0100
0100
0100
0100
0100
0500
0200
ENDCHAR
STARTCHAR alpha
ENCODING 945
DWIDTH 8 0
BBX 5 5 1 0
BITMAP
68
90
90
90
68
ENDCHAR
STARTCHAR unencoded
ENCODING -1
DWIDTH 8 0
BBX 8 1 0 0
BITMAP
FF
ENDCHAR
ENDFONT
)";

// What the fixture's glyphs look like in their slots, row by row, '#' for a lit dot.
inline const char* const kFixtureA[16] = {
    "........", "........", "........", "........", "...##...", "..#..#..", ".#....#.", ".#....#.",
    ".######.", ".#....#.", ".#....#.", ".#....#.", ".#....#.", ".#....#.", "........", "........",
};
inline const char* const kFixtureYi[16] = {
    "................", "................", "................", "................",
    "................", "................", "................", "................",
    ".##############.", "................", "................", "................",
    "................", "................", "................", "................",
};
inline const char* const kFixtureDing[16] = {
    "................", ".#############..", ".......#........", ".......#........",
    ".......#........", ".......#........", ".......#........", ".......#........",
    ".......#........", ".......#........", ".......#........", ".......#........",
    ".......#........", ".......#........", ".....#.#........", "......#.........",
};
// An 8-wide glyph sits in the middle of a 16-dot slot.
inline const char* const kFixtureAlpha[16] = {
    "................", "................", "................", "................",
    "................", "................", "................", "................",
    "................", "......##.#......", ".....#..#.......", ".....#..#.......",
    ".....#..#.......", "......##.#......", "................", "................",
};

}  // namespace glyphfeed
