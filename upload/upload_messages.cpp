/*
 * Turns upload failures into the Chinese messages the user reads. It covers library read failures,
 * refused link settings, a port that would not open, and a failed block or end command with a hint
 * at what to check.
 */
#include "upload_messages.h"

#include "card_kind.h"
#include "hex_digits.h"
#include "system_error.h"

namespace glyphfeed {

namespace {

// Words for a path that is no regular file: what it is instead.
std::string notRegularText(FileKind kind)
{
    // Example: a FIFO reads as its kind name followed by the words for "not a regular file"; a
    // folder gets only its name.
    const std::string is = std::string("是") + fileKindName(kind);
    // A folder is plainly no file at all.
    return kind == FileKind::Directory ? is : is + ", 不是普通文件";
}

std::string refusedParameterText(LinkOpenFailure::Parameter parameter, int value)
{
    const std::string number = std::to_string(value);
    switch (parameter) {
    case LinkOpenFailure::Parameter::Port:
        // A port number of 0 means no serial device was named at all, not a bad number.
        return value == 0 ? std::string("没有指定串口设备") : "串口号 " + number + " 无效";
    case LinkOpenFailure::Parameter::Rate:
        return "波特率 " + number + " 无效";
    case LinkOpenFailure::Parameter::CardNumber:
        return "卡号 " + number + " 无效";
    case LinkOpenFailure::Parameter::CardType:
        return "控制卡类型 " + number + " 无效";
    case LinkOpenFailure::Parameter::Display:
        return "显示屏的大小或色彩模式不适合控制卡类型 " + number;
    }
    // This is reached only for a value outside the enum.
    return {};
}

std::string exchangeText(const ExchangeFailure& exchange)
{
    using What = ExchangeFailure::What;
    // Only NoAnswer and WrongAnswer put the count of attempts in front.
    const std::string attempts = std::to_string(exchange.attempts) + " 次尝试";
    switch (exchange.what) {
    case What::NotOpen:
        return "串口没有打开";
    case What::OutOfRange:
        return "命令超出控制卡的范围, 没有发送";
    case What::NoAnswer:
        return attempts + "都没有应答";
    case What::WrongAnswer:
        return attempts + ", 最后的应答为 \"" + printableText(exchange.lastAnswer) + "\"";
    case What::NotSent:
        return "帧发不出去";
    case What::PortLost:
        return "串口断开了";
    case What::PortFailed:
        return "读写串口出错：" + systemErrorText(exchange.error);
    case What::Interrupted:
        return "已停止";
    }
    // This is the fallback for a value outside the enum.
    return attempts;
}

}  // namespace

// Words for a device that is no serial port, and what it is instead.
std::string notASerialPortText(FileKind kind)
{
    const std::string is = std::string("不是串口, 是") + fileKindName(kind);
    // A character device gets "but not a terminal" added, since it is the kind a serial port would
    // be.
    return kind == FileKind::CharacterDevice ? is + ", 但不是终端" : is;
}

// "hz16.lib 只有 1000 字节, 汉字库应有 523264 字节".
std::string shortLibraryText(const std::string& path, std::size_t bytesInFile)
{
    return path + " 只有 " + std::to_string(bytesInFile) + " 字节, 汉字库应有 " + std::to_string(kLibrarySize) + " 字节";
}

std::string libraryProblem(const LibraryFailure& failure)
{
    std::string reason;
    switch (failure.what) {
    case LibraryFailure::What::Empty:
        reason = "文件为空";
        break;
    case LibraryFailure::What::NotRegular:
        reason = notRegularText(failure.kind);
        break;
    case LibraryFailure::What::Changing:
        reason = "读取时文件在变化, 可能还在写入; 请等它写完后再发送";
        break;
    case LibraryFailure::What::System:
        reason = systemErrorText(failure.error);
        break;
    }
    return failure.path + ": " + reason;
}

std::string libraryFailureReason(const LibraryFailure& failure)
{
    // kLibraryMissingText leads, then the path and the reason.
    return std::string(kLibraryMissingText) + " " + libraryProblem(failure);
}

std::string openFailureReason(const LinkOpenFailure& failure)
{
    switch (failure.what) {
    case LinkOpenFailure::What::AlreadyOpen:
        return "串口已经打开";
    case LinkOpenFailure::What::Parameter:
        return refusedParameterText(failure.parameter, failure.value);
    case LinkOpenFailure::What::NotASerialPort:
        return failure.device + " " + notASerialPortText(failure.kind);
    case LinkOpenFailure::What::Device:
        break;
    }
    // Device, and any value outside the enum, get the system's text for the error.
    return "无法打开 " + failure.device + ": " + systemErrorText(failure.error);
}

std::string stepFailureReason(const StepFailure& failure, const LinkParameters& card)
{
    using What = ExchangeFailure::What;
    // blockIndex counts from 0 and is shown from 1: index 4 of 10 blocks reads as block 5 of 10.
    const std::string step = failure.what == StepFailure::What::Block
                                 ? "第 " + std::to_string(failure.blockIndex + 1) + " 块 (共 " +
                                       std::to_string(failure.blockTotal) + " 块)"
                                 : std::string("结束命令");
    const std::string text = step + ": " + exchangeText(failure.exchange);
    // No answer or a wrong one points at the card's settings and wiring, naming the number, type
    // and baud rate used. A lost or failing port points at the cable and adapter, and an unsent
    // frame at hardware flow control.
    switch (failure.exchange.what) {
    case What::NoAnswer:
    case What::WrongAnswer: {
        // Any type other than CardA's is named as a B card.
        const char* type = card.cardType == static_cast<int>(CardKind::CardA) ? "A型卡" : "B型卡";
        return text + "; 请检查控制卡的卡号是否为 " + std::to_string(card.cardNumber) + ", 类型是否为" + type +
               ", 波特率是否为 " + std::to_string(card.baudRate) + ", 以及连线";
    }
    case What::PortLost:
    case What::PortFailed:
        return text + "; 请检查连线, 以及串口适配器是否还插着";
    case What::NotSent:
        return text + "; 线路不收数据: 请检查连线和串口的硬件流控";
    default:
        return text;
    }
}

}  // namespace glyphfeed
