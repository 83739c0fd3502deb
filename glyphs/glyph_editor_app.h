#pragma once

#include <QApplication>
#include <optional>
#include <string>

namespace glyphfeed {

// glyphpad: runs the glyph editor dialog on the font library and ends when it closes.
class GlyphEditorApp : public QApplication {
public:
    // `library`: the font library named on the command line, if any.
    GlyphEditorApp(int& argc, char** argv, std::optional<std::string> library = std::nullopt);
    // Runs the dialog modally; returns the program's exit status.
    int run();

private:
    std::optional<std::string> library_;
};

}  // namespace glyphfeed
