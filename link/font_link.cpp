#include "font_link.h"

#include "access_code.h"
#include "link_frame.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMinReadTimeoutMs = 100;
constexpr int kReadMsPerCharacter = 4;
constexpr int kLineBitsPerCharacter = 10;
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
    return portNamed && p.port.comNumber <= 8 && isLinkRate(p.baudRate) && p.cardNumber >= 0 &&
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
    // Linux has no driver queue sizes to request; the frame is handed over whole and drained below.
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
    if (!isOpen() || payload.size() > kMaxPayloadLength)
        return false;
    const std::string ack = expectedAck(payload);
    const std::string frame = buildFrame(header_, payload);
    for (int attempt = 0; attempt < kLinkAttempts; ++attempt) {
        SerialPort::Result outcome = SerialPort::Result::Done;
        if (attemptOnce(frame, ack, outcome))
            return true;
        // A device that went away answers no later attempt either.
        if (outcome == SerialPort::Result::Lost)
            return false;
    }
    return false;
}

bool FontLink::attemptOnce(const std::string& frame, std::string_view ack, SerialPort::Result& outcome)
{
    using Clock = SerialPort::Clock;
    port_.discardPending();
    const auto frameTime = lineTime(frame.size(), baudRate_);
    outcome = port_.transmit(frame, Clock::now() + frameTime + frameTime / 2 + kTransmitMargin);
    if (outcome != SerialPort::Result::Done)
        return false;

    // The reply's time starts once the frame has left.
    const auto replyTimeout =
        std::chrono::milliseconds(kReadMsPerCharacter * static_cast<int>(kReplyLength) + readTimeoutConstantMs_);
    std::array<char, kReplyLength> reply{};
    std::size_t received = 0;
    outcome = port_.readExactly(reply.data(), reply.size(), received, Clock::now() + replyTimeout);
    return outcome == SerialPort::Result::Done && checkReply(reply.data(), received, ack);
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
