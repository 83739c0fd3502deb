#pragma once

#include <QApplication>

namespace glyphs {

// glyphpad: runs the glyph editor dialog and ends when it closes.
class GlyphEditorApp {
public:
    GlyphEditorApp(int& argc, char** argv);

    int run();

private:
    QApplication application_;
};

}  // namespace glyphs
