#pragma once

#include <QApplication>

namespace glyphs {

// glyphpad: runs the glyph editor dialog and ends when it closes.
class GlyphEditorApp : public QApplication {
public:
    GlyphEditorApp(int& argc, char** argv);
    // Runs the dialog modally; returns the program's exit status.
    int run();
};

}  // namespace glyphs
