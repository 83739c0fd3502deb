#pragma once

#include <cerrno>
#include <string>

#include "result.h"

// What went wrong while the card's line was set up or watched, as a value; card_messages.h has the words.
struct LineFailure {
    enum class Step {
        OpenPseudoTerminal,
        UnlockPseudoTerminal,
        NamePseudoTerminal,
        OpenTerminalSide,
        LookAtLinkPath,
        MakeLink,
        ReplaceLink,
        PathOccupied,  // the link's path holds something else than a link to a pseudo-terminal
        StopSignals,
        TwoStopBits,
        HoldLine,
        Wait,
    };
    // What holds the link's path, with PathOccupied.
    enum class Occupant { RegularFile, Folder, Device, Pipe, Socket, Other, LinkElsewhere };

    Step step = Step::OpenPseudoTerminal;
    std::string path;
    int error = 0;  // errno; 0 with PathOccupied
    Occupant occupant = Occupant::Other;
    std::string target;  // LinkElsewhere: where the link points, empty when it cannot be read
};

// A step that the system refused, with errno as it stands.
inline LineFailure systemFailure(LineFailure::Step step, std::string path = {})
{
    LineFailure failure;
    failure.step = step;
    failure.path = std::move(path);
    failure.error = errno;
    return failure;
}
