#pragma once

#include <optional>
#include <string>
#include <vector>

#include "upload_plan.h"

// One line of the [Ports] map that --map stores; an empty device removes it.
struct PortAssignment {
    int comNumber = 0;
    std::string device;
};

// What fontpush's command line asks for.
struct FontpushCommand {
    enum class Action { Window, Upload, ListPorts, MapPort, Help, Version, Refuse };
    Action action = Action::Window;
    std::optional<std::string> file;  // FILE, for the window and --upload
    UploadRequest upload;
    PortAssignment assignment;
    std::string refusal;  // with Refuse: what was wrong, one line
};

// Reads the command line, checking every option and value, before anything else is done.
FontpushCommand parseFontpushCommand(int argc, const char* const* argv);

// Answers --help, --version and a refused command line (status 0, 0, 2); nothing for the others.
std::optional<int> answerFontpushCommand(const FontpushCommand& command);
