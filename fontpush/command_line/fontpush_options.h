#pragma once

#include <optional>
#include <string>
#include <vector>

#include "card_facts.h"
#include "option_parser.h"
#include "upload_plan.h"

namespace glyphfeed {

// What fontpush's command line asks for.
struct FontpushCommand {
    enum class Action { Window, Upload, ListPorts, MapPort, Help, Version, Refuse };
    Action action = Action::Window;
    std::optional<std::string> file;  // FILE, for the window and --upload
    UploadRequest upload;
    bool allowShort = false;  // send a library shorter than the card's, the rest as zeros
    std::string cardNumbersGiven;  // --number as written, for a refusal that names it
    LinkPort assignment;  // the line of the [Ports] map that --map stores; an empty device removes it
    Mistake mistake;  // with Refuse
    std::vector<std::string> qtOptions;  // Qt's own options, with their values, for the window
};

// Reads the command line, checking every option and value, before anything else is done.
FontpushCommand parseFontpushCommand(int argc, const char* const* argv);

// What the settings dialog would not let be chosen for --upload: an A card above 38400, a B card
// numbered above 31. Values not given come from `stored`, but only a pair with a value from the
// command line is refused: stored settings alone are uploaded as stored.
std::optional<Mistake> cardLimitMistake(const FontpushCommand& command, const LinkSettings& stored);

// A mistake on fontpush's command line, in the words and with the hint every refusal has.
std::string fontpushMistakeLine(const Mistake& mistake);

// Answers --help, --version and a refused command line (status 0, 0, 2); nothing for the others.
std::optional<int> answerFontpushCommand(const FontpushCommand& command);

}  // namespace glyphfeed
