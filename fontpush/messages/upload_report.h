#pragma once

#include <string>
#include <vector>

#include "upload_plan.h"

namespace glyphfeed {

// How the upload of one card ended.
struct CardOutcome {
    enum class Kind {
        Succeeded,
        Failed,       // a block or the closing command got no acceptable answer, or the port was lost
        PortRefused,  // its line's port could not be opened
        Stopped,      // stopped by a signal while it was being sent
        NotSent,      // stopped by a signal before its turn
    };
    int cardNumber = 0;
    Kind kind = Kind::NotSent;
    int blocksSent = 0;
    std::string reason;  // why it failed, in the engine's words (upload_messages.h)
};

// "COM3 /dev/ttyUSB0", or the device alone when it was named directly.
std::string lineLabel(const PlannedLine& line);
// What names the line where there is no room for its device path: "COM3", or the last part of a
// device named directly ("ttyUSB0").
std::string lineShortName(const PlannedLine& line);

// One line per card: "COM3 /dev/ttyUSB0 卡号 7: 汉字库发送成功!", with the reason after a failure.
std::string resultLine(const PlannedLine& line, const CardOutcome& outcome);

// What standard error gets of a card that failed, from the window and the command line alike:
// "fontpush: " and its result line.
std::string failedCardLine(const PlannedLine& line, int cardNumber, const std::string& reason);

// The exit status of the cards' outcomes: 0 when all succeeded, else the largest of 1 (an upload
// failed) and 3 (a port could not be opened).
int exitStatusOf(const std::vector<std::vector<CardOutcome>>& outcomes);

}  // namespace glyphfeed
