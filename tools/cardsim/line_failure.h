#pragma once

#include <cerrno>
#include <string>

#include "file_kind.h"
#include "result.h"

namespace glyphfeed {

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
    Step step = Step::OpenPseudoTerminal;
    std::string path;
    int error = 0;  // errno; 0 with PathOccupied
    FileKind occupant = FileKind::Other;  // what holds the link's path, with PathOccupied
    std::string target;  // with a SymbolicLink occupant: where it points, empty when it cannot be read
};

// A step that the system refused, with its error: errno as it stands, unless given.
inline LineFailure systemFailure(LineFailure::Step step, std::string path = {}, int error = errno)
{
    LineFailure failure;
    failure.step = step;
    failure.path = std::move(path);
    failure.error = error;
    return failure;
}

}  // namespace glyphfeed
