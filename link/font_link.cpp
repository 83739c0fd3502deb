#include "font_link.h"

#include "access_code.h"
#include "hex_digits.h"
#include "link_frame.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMinReadTimeoutMs = 100;
constexpr int kReadMsPerCharacter = 4;
constexpr int kLineBitsPerCharacter = 10;
// Room for a few replies in, and for the longest frame out with room to spare.
constexpr std::size_t kInputQueueBytes = 256;
constexpr std::size_t kOutputQueueBytes = 2304;
// Allowance beyond a frame's own line time for writing it and waiting until it has left.
constexpr auto kTransmitMargin = std::chrono::milliseconds(100);

std::chrono::microseconds lineTime(std::size_t characters, int baudRate)
{
    return std::chrono::microseconds(1'000'000LL * kLineBitsPerCharacter * static_cast<long long>(characters) /
                                     baudRate);
}

bool acceptable(const LinkParameters& p)
{
    // The header holds the card number as exactly two hexadecimal digits, and COM ports count from 1.
    const bool portNamed = p.port.comNumber >= 1 || (p.port.comNumber == 0 && !p.port.device.empty());
    return portNamed && p.port.comNumber <= kLastComPort && isLinkRate(p.baudRate) && p.cardNumber >= 0 &&
           p.cardNumber <= 63 && fitsCard(p.cardType, p.display);
}

} // namespace

bool FontLink::open(const LinkParameters& parameters)
{
    lastOpenFailure_ = {};
    if (isOpen() || !acceptable(parameters))
        return false;

    header_ = buildHeader(parameters.cardNumber, *cardKindOfCode(parameters.cardType));

    const std::string& device = parameters.port.device;
    int error = port_.open(device);
    if (error == 0)
        error = port_.setQueueSizes(kInputQueueBytes, kOutputQueueBytes);
    if (error == 0)
        error = port_.configure(static_cast<std::uint32_t>(parameters.baudRate));
    if (error != 0) {
        port_.close();
        lastOpenFailure_ = {device, error};
        return false;
    }

    baudRate_ = parameters.baudRate;
    readTimeoutConstantMs_ = std::max(parameters.readTimeoutMs, kMinReadTimeoutMs);
    return true;
}

void FontLink::close()
{
    port_.close();
}

bool FontLink::isOpen() const
{
    return port_.isOpen();
}

bool FontLink::transact(std::string_view payload)
{
    lastExchange_ = {};
    if (!isOpen() || payload.size() > kMaxPayloadLength) {
        lastExchange_.outcome = Exchange::Outcome::NotSent;
        return false;
    }
    const std::string ack = expectedAck(payload);
    const std::string frame = buildFrame(header_, payload);
    while (lastExchange_.attempts < kLinkAttempts) {
        ++lastExchange_.attempts;
        lastExchange_.outcome = attemptOnce(frame, ack);
        switch (lastExchange_.outcome) {
        case Exchange::Outcome::Accepted:
            return true;
        // A device that went away answers no later attempt, and a stopped upload wants none.
        case Exchange::Outcome::PortLost:
        case Exchange::Outcome::Interrupted:
            return false;
        default:
            break;
        }
    }
    return false;
}

FontLink::Exchange::Outcome FontLink::attemptOnce(const std::string& frame, std::string_view ack)
{
    using Clock = SerialPort::Clock;
    using Outcome = Exchange::Outcome;
    const auto outcomeOf = [](SerialPort::Result result, Outcome otherwise) {
        switch (result) {
        case SerialPort::Result::Lost:
            return Outcome::PortLost;
        case SerialPort::Result::Interrupted:
            return Outcome::Interrupted;
        default:
            return otherwise;
        }
    };

    port_.discardPending();
    lastExchange_.lastReceived.clear();
    const auto frameTime = lineTime(frame.size(), baudRate_);
    const auto writeStart = Clock::now();
    const auto sent = port_.transmit(frame, writeStart + frameTime + frameTime / 2 + kTransmitMargin);
    if (sent != SerialPort::Result::Done)
        return outcomeOf(sent, Outcome::NotSent);

    // The reply's time starts once the frame has left, and no sooner than its line time after the
    // write began: a USB adapter or a pseudo-terminal reports its queue empty while the frame is
    // still on its way, which at 9600 baud takes over two seconds.
    const auto frameLeft = std::max(Clock::now(), writeStart + frameTime);
    const auto replyTimeout =
        std::chrono::milliseconds(kReadMsPerCharacter * static_cast<int>(kReplyLength) + readTimeoutConstantMs_);
    std::array<char, kReplyLength> reply{};
    std::size_t received = 0;
    const auto read = port_.readExactly(reply.data(), reply.size(), received, frameLeft + replyTimeout);
    lastExchange_.lastReceived.assign(reply.data(), received);
    if (read == SerialPort::Result::Done)
        return checkReply(reply.data(), received, ack) ? Outcome::Accepted : Outcome::WrongAnswer;
    return outcomeOf(read, received == 0 ? Outcome::NoAnswer : Outcome::WrongAnswer);
}

bool FontLink::sendFontBlock(int blockIndex, FontBlock bytes)
{
    // The card's address counts 256-byte units in four hexadecimal digits.
    if (blockIndex < 0 || blockIndex > 0xFFFF / blockAddress(1))
        return false;
    return transact(encodeBlockWrite(blockIndex, bytes));
}

bool FontLink::sendFinalize()
{
    return transact(encodeClosing(closingAccessCode()));
}

std::string describeExchange(const FontLink::Exchange& exchange)
{
    using Outcome = FontLink::Exchange::Outcome;
    std::string text = std::to_string(exchange.attempts) + (exchange.attempts == 1 ? " attempt" : " attempts");
    switch (exchange.outcome) {
    case Outcome::Accepted:
        return text + ", acknowledged";
    case Outcome::NoAnswer:
        return text + ", no answer";
    case Outcome::WrongAnswer:
        return text + ", last answer \"" + printableText(exchange.lastReceived) + "\"";
    case Outcome::NotSent:
        return text + ", the frame could not be sent";
    case Outcome::PortLost:
        return text + ", the port was lost";
    case Outcome::Interrupted:
        return text + ", stopped";
    }
    return text;
}
