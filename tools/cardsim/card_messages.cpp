/*
 * Turns a LineFailure into cardsim's one-line message, adding the system's text for the stored
 * error number, and builds the ready line that harnesses look for.
 */
#include "card_messages.h"

#include "system_error.h"

namespace glyphfeed {

namespace {

std::string withError(const std::string& what, int error)
{
    return what + ": " + systemErrorText(error);
}

// Names what sits at the link path; for a symbolic link it gives the target, or says the target
// could not be read when the target is empty.
std::string occupantName(const LineFailure& failure)
{
    if (failure.occupant != FileKind::SymbolicLink)
        return std::string("一个") + fileKindName(failure.occupant);
    return failure.target.empty() ? "一个读不出目标的链接" : "指向 " + failure.target + " 的链接";
}

}  // namespace

std::string describe(const LineFailure& failure)
{
    using Step = LineFailure::Step;
    switch (failure.step) {
    case Step::OpenPseudoTerminal:
        return withError("无法打开伪终端 (posix_openpt)", failure.error);
    case Step::UnlockPseudoTerminal:
        return withError("无法解锁伪终端 (unlockpt)", failure.error);
    case Step::NamePseudoTerminal:
        return withError("无法取得伪终端的名字 (ptsname)", failure.error);
    case Step::OpenTerminalSide:
        return withError("无法打开 " + failure.path, failure.error);
    case Step::LookAtLinkPath:
        return withError("无法查看 " + failure.path, failure.error);
    case Step::MakeLink:
        return withError("无法建立链接 " + failure.path, failure.error);
    case Step::ReplaceLink:
        return withError("无法替换链接 " + failure.path, failure.error);
    case Step::PathOccupied:
        // The only step without a system error: the message names the path's occupant instead.
        return "不替换 " + failure.path + ": 那里是" + occupantName(failure) + ", 不是指向伪终端的链接";
    case Step::StopSignals:
        return withError("无法接收停止信号 (signalfd)", failure.error);
    case Step::TwoStopBits:
        return withError("无法设置两个停止位", failure.error);
    case Step::HoldLine:
        return withError("无法阻塞线路 (发送 XOFF)", failure.error);
    case Step::Wait:
        return withError("等待线路时出错 (poll)", failure.error);
    }
    // Reached only for a step value outside the enum's named cases, which gets an empty message.
    return {};
}

std::string readyLine(const std::string& device)
{
    // For /dev/pts/5 this gives "cardsim 已就绪: /dev/pts/5" and a newline.
    return kReadyPrefix + device + "\n";
}

}  // namespace glyphfeed
