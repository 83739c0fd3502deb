/*
 * Turns planned lines and card outcomes into the text the user reads and into the process's exit
 * status. resultLine builds on lineLabel, failedCardLine wraps a Failed outcome in an error line,
 * and exitStatusOf folds every outcome into one number.
 */
#include "upload_report.h"

#include <algorithm>

#include "fontpush_messages.h"

namespace glyphfeed {

std::string lineLabel(const PlannedLine& line)
{
    // A comNumber of 0 marks a device named directly, so only its path is shown. COM3 on
    // /dev/ttyUSB0 gives "COM3 /dev/ttyUSB0".
    return line.port.comNumber == 0 ? line.port.device : line.name + " " + line.port.device;
}

std::string lineShortName(const PlannedLine& line)
{
    if (line.port.comNumber != 0)
        return line.name;
    const std::size_t slash = line.port.device.find_last_of('/');
    // Without a slash the whole device string is returned. "/dev/ttyUSB0" gives "ttyUSB0".
    return slash == std::string::npos ? line.port.device : line.port.device.substr(slash + 1);
}

std::string resultLine(const PlannedLine& line, const CardOutcome& outcome)
{
    std::string text = lineLabel(line) + " 卡号 " + std::to_string(outcome.cardNumber) + ": ";
    switch (outcome.kind) {
    case CardOutcome::Kind::Succeeded:
        return text + kUploadSucceededText;
    case CardOutcome::Kind::Failed:
    case CardOutcome::Kind::PortRefused:
        return text + kUploadFailedText + " " + outcome.reason;
    case CardOutcome::Kind::Stopped:
        return text + "已中断, 已发送 " + std::to_string(outcome.blocksSent) + " 块, 未发送结束命令";
    case CardOutcome::Kind::NotSent:
        return text + "已中断, 未发送";
    }
    // Reached only by a kind outside the enum: the label and card number alone are returned.
    return text;
}

std::string failedCardLine(const PlannedLine& line, int cardNumber, const std::string& reason)
{
    // The 0 blocks never show, since a Failed line prints only the reason.
    return errorLine(resultLine(line, {cardNumber, CardOutcome::Kind::Failed, 0, reason}));
}

int exitStatusOf(const std::vector<std::vector<CardOutcome>>& outcomes)
{
    int status = 0;
    for (const auto& line : outcomes) {
        for (const CardOutcome& outcome : line) {
            if (outcome.kind == CardOutcome::Kind::Failed)
                status = std::max(status, 1);
            if (outcome.kind == CardOutcome::Kind::PortRefused)
                status = std::max(status, 3);
        }
    }
    return status;
}

}  // namespace glyphfeed
