#pragma once

#include <optional>
#include <string>

class QWidget;

namespace glyphfeed {

// The font library a program starts with: the file named on the command line (`argument`); else
// "hz16.lib" in the working folder when something of that name is there; else the file the user picks
// in the chooser below, offered this once (a start from the desktop menu, in the home folder). None
// when the chooser was offered and cancelled.
std::optional<std::string> offeredFontLibrary(const std::optional<std::string>& argument, std::string& folder,
                                              QWidget* parent = nullptr);

// The same, but "hz16.lib" when the chooser was cancelled, so the program goes on as it always did.
std::string startingFontLibrary(const std::optional<std::string>& argument, std::string& folder,
                                QWidget* parent = nullptr);

// The file chooser for a font library: filters for hz16.lib and *.lib, starting in `folder` (the
// folder the user chose from last time; the working folder when it is "" or gone). A choice sets
// `folder` to its own folder, for the caller to remember. None when cancelled.
std::optional<std::string> chooseFontLibrary(std::string& folder, QWidget* parent = nullptr);

}  // namespace glyphfeed
