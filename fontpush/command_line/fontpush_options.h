#pragma once

#include <optional>
#include <string>
#include <vector>

#include "upload_plan.h"


// What fontpush's command line asks for.
struct FontpushCommand {
    enum class Action { Window, Upload, ListPorts, MapPort, Help, Version, Refuse };
    Action action = Action::Window;
    std::optional<std::string> file;  // FILE, for the window and --upload
    UploadRequest upload;
    LinkPort assignment;  // the line of the [Ports] map that --map stores; an empty device removes it
    std::string refusal;  // with Refuse: what was wrong, one line
};

// Reads the command line, checking every option and value, before anything else is done.
FontpushCommand parseFontpushCommand(int argc, const char* const* argv);

// Answers --help, --version and a refused command line (status 0, 0, 2); nothing for the others.
std::optional<int> answerFontpushCommand(const FontpushCommand& command);
