#include "font_link.h"

#include "access_code.h"
#include "link_frame.h"

#include <algorithm>
#include <array>
#include <optional>

namespace glyphfeed {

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

// The first parameter the card does not take, in the card's order.
std::optional<LinkOpenFailure> refusedParameter(const LinkParameters& p)
{
    using Parameter = LinkOpenFailure::Parameter;
    const auto refuse = &LinkOpenFailure::refused;
    // COM ports count from 1; 0 stands for a device named directly, which needs its path.
    const bool portNamed = p.port.comNumber >= 1 || (p.port.comNumber == 0 && !p.port.device.empty());
    if (!portNamed || p.port.comNumber > kLastComPort)
        return refuse(Parameter::Port, p.port.comNumber);
    if (!isLinkRate(p.baudRate))
        return refuse(Parameter::Rate, p.baudRate);
    // The header holds the card number as exactly two hexadecimal digits.
    if (!isCardNumber(p.cardNumber))
        return refuse(Parameter::CardNumber, p.cardNumber);
    if (!cardKindOfCode(p.cardType))
        return refuse(Parameter::CardType, p.cardType);
    if (!fitsCard(p.cardType, p.display))
        return refuse(Parameter::Display, p.cardType);
    return std::nullopt;
}

} // namespace

Status<LinkOpenFailure> FontLink::open(const LinkParameters& parameters)
{
    if (isOpen())
        return LinkOpenFailure::alreadyOpen();
    if (auto refused = refusedParameter(parameters))
        return *refused;

    header_ = buildHeader(parameters.cardNumber, *cardKindOfCode(parameters.cardType));

    const std::string& device = parameters.port.device;
    PortStatus ready = port_.open(device);
    if (ready) {
        ready = port_.setQueueSizes(kInputQueueBytes, kOutputQueueBytes);
        if (ready)
            ready = port_.configure(static_cast<std::uint32_t>(parameters.baudRate));
        if (!ready)
            port_.close();
    }
    if (!ready) {
        const PortFailure& refusal = ready.failure();
        if (refusal.what == PortFailure::What::NotATerminal)
            return LinkOpenFailure::notASerialPort(device, refusal.kind);
        return LinkOpenFailure::deviceRefused(device, refusal.error, refusal.leftExclusive);
    }

    baudRate_ = parameters.baudRate;
    readTimeoutConstantMs_ = std::max(parameters.readTimeoutMs, kMinReadTimeoutMs);
    return Done{};
}

void FontLink::close()
{
    port_.close();
}

bool FontLink::isOpen() const
{
    return port_.isOpen();
}

ExchangeResult FontLink::transact(std::string_view payload)
{
    using What = ExchangeFailure::What;
    if (!isOpen())
        return ExchangeFailure{What::NotOpen, 0, {}};
    if (payload.size() > kMaxPayloadLength)
        return ExchangeFailure{What::OutOfRange, 0, {}};
    const std::string ack = expectedAck(payload);
    const std::string frame = buildFrame(header_, payload);
    for (int attempt = 1;; ++attempt) {
        std::optional<ExchangeFailure> failure = attemptOnce(frame, ack);
        if (!failure)
            return Acknowledged{attempt};
        failure->attempts = attempt;
        // A device that went away or fails answers no later attempt, and a stopped upload wants none.
        const bool hopeless = failure->what == What::PortLost || failure->what == What::PortFailed ||
                           failure->what == What::Interrupted;
        if (hopeless || attempt == kLinkAttempts)
            return *failure;
    }
}

std::optional<ExchangeFailure> FontLink::attemptOnce(const std::string& frame, std::string_view ack)
{
    using Clock = SerialPort::Clock;
    using What = ExchangeFailure::What;
    // How a failed step of the port ends the attempt; `timedOut` is what running out of time means.
    const auto failed = [](const PortFailure& failure, What timedOut, std::string answer) {
        switch (failure.what) {
        case PortFailure::What::Lost:
            return ExchangeFailure{What::PortLost, 0, std::move(answer)};
        case PortFailure::What::Interrupted:
            return ExchangeFailure{What::Interrupted, 0, std::move(answer)};
        case PortFailure::What::TimedOut:
            return ExchangeFailure{timedOut, 0, std::move(answer)};
        case PortFailure::What::System:
        case PortFailure::What::NotATerminal:
            break;
        }
        return ExchangeFailure{What::PortFailed, 0, std::move(answer), failure.error};
    };

    port_.discardPending();
    const auto frameTime = lineTime(frame.size(), baudRate_);
    const auto writeStart = Clock::now();
    if (const PortStatus sent = port_.transmit(frame, writeStart + frameTime + frameTime / 2 + kTransmitMargin); !sent)
        return failed(sent.failure(), What::NotSent, {});

    // The reply's time starts once the frame has left, and no sooner than its line time after the
    // write began: a USB adapter or a pseudo-terminal reports its queue empty while the frame is
    // still on its way, which at 9600 baud takes over two seconds.
    const auto frameLeft = std::max(Clock::now(), writeStart + frameTime);
    const auto replyTimeout =
        std::chrono::milliseconds(kReadMsPerCharacter * static_cast<int>(kReplyLength) + readTimeoutConstantMs_);
    std::array<char, kReplyLength> reply{};
    std::size_t received = 0;
    const PortStatus read = port_.readExactly(reply.data(), reply.size(), received, frameLeft + replyTimeout);
    std::string answer(reply.data(), received);
    if (!read)
        return failed(read.failure(), received == 0 ? What::NoAnswer : What::WrongAnswer, std::move(answer));
    if (checkReply(reply.data(), received, ack))
        return std::nullopt;
    return ExchangeFailure{What::WrongAnswer, 0, std::move(answer)};
}

ExchangeResult FontLink::sendFontBlock(int blockIndex, FontBlock bytes)
{
    // The card's address counts 256-byte units in four hexadecimal digits.
    if (blockIndex < 0 || blockIndex > 0xFFFF / blockAddress(1))
        return ExchangeFailure{ExchangeFailure::What::OutOfRange, 0, {}};
    return transact(encodeBlockWrite(blockIndex, bytes));
}

ExchangeResult FontLink::sendFinalize()
{
    return transact(encodeClosing(closingAccessCode()));
}

}  // namespace glyphfeed
