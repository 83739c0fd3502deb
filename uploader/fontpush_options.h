#pragma once

#include <optional>
#include <string>
#include <vector>

// A port as --port names it: COM1 to COM8, which the [Ports] map turns into a device, or a device
// named directly (comNumber 0).
struct PortChoice {
    int comNumber = 0;
    std::string device;
};

// What --upload was given; every value left out comes from the stored settings.
struct UploadRequest {
    std::vector<PortChoice> ports;
    std::optional<int> cardType;  // the stored code: 64 (A) or 80 (B)
    std::optional<int> baudRate;
    std::optional<std::vector<int>> cardNumbers;
};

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
