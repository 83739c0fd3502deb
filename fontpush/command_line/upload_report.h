#pragma once

#include <string>
#include <vector>

#include "font_link.h"
#include "card_facts.h"
#include "upload_plan.h"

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
    std::string reason;  // why it failed, in the user's words
};

// "COM3 /dev/ttyUSB0", or the device alone when it was named directly.
std::string lineLabel(const PlannedLine& line);

// "第 17 块 (共 511 块)" or "结束命令", how its exchange went, and what is likely wrong.
std::string stepFailureReason(int blockIndex, int blockTotal, const FontLink::Exchange& exchange,
                              const LinkSettings& settings);

// "无法打开 /dev/ttyUSB0: Permission denied": the result of every card the port kept out.
std::string openFailureReason(const FontLink::OpenFailure& failure);

// The lines for standard error when a port cannot be opened: the reason, and what to do about it
// (join the device's group, map the COM number, list the ports). `settingsFile` holds the map.
std::string openFailureAdvice(const PlannedLine& line, const FontLink::OpenFailure& failure,
                              const std::string& settingsFile);

// The font library's problem in the user's words: "文件为空" for "is empty", and so on; the
// system's own error texts stay as they are.
std::string fontFailureReason(const std::string& reason);

// One line per card: "COM3 /dev/ttyUSB0 卡号 7: 汉字库发送成功!", with the reason after a failure.
std::string resultLine(const PlannedLine& line, const CardOutcome& outcome);

// The exit status of the cards' outcomes: 0 when all succeeded, else the largest of 1 (an upload
// failed) and 3 (a port could not be opened).
int exitStatusOf(const std::vector<std::vector<CardOutcome>>& outcomes);
