#pragma once

#include <optional>
#include <string>

#include "card_facts.h"

class QWidget;

namespace glyphfeed {

// Where the folder of the library chosen last is kept, in the user's settings file.
inline constexpr char kLastLibraryFolderKey[] = "FontLibrary/LastFolder";

// The font library a program starts with: the file named on the command line (`argument`); else
// "hz16.lib" in the working folder when something of that name is there; else the file the user picks
// in a file chooser, offered this once (a start from the desktop menu, in the home folder). A
// cancelled chooser leaves "hz16.lib", so the program goes on as it always did.
std::string startingFontLibrary(const std::optional<std::string>& argument, QWidget* parent = nullptr);
// The same choice, but none when the chooser was offered and cancelled, for a program that then
// starts without a library.
std::optional<std::string> offeredFontLibrary(const std::optional<std::string>& argument, QWidget* parent = nullptr);

// The file chooser for a font library: filters for hz16.lib and *.lib, starting in the folder the
// user chose from last time (the working folder the first time), which a choice remembers. None
// when cancelled.
std::optional<std::string> chooseFontLibrary(QWidget* parent = nullptr);

}  // namespace glyphfeed
