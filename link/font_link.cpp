#include "font_link.h"

#include "access_code.h"

#include <array>
#include <cstdio>
#include <memory>

namespace {

constexpr int kMinReadTimeoutMs = 100;
constexpr int kReadMsPerCharacter = 4;
constexpr int kLineBitsPerCharacter = 10;
// Allowance beyond a frame's own line time for writing it and waiting until it has left.
constexpr auto kTransmitMargin = std::chrono::milliseconds(100);

bool isAcceptedRate(std::uint16_t baudRate)
{
    switch (baudRate) {
    case 9600:
    case 14400:
    case 28800:
    case 38400:
    case 57600:
        return true;
    default:
        return false;
    }
}

bool fitsCard(std::int16_t cardType, std::int16_t width, std::int16_t height, std::int16_t colourMode)
{
    if (colourMode < 0)
        return false;
    switch (static_cast<CardKind>(cardType)) {
    case CardKind::CardA:
        return width <= 1024 && height <= 64 && colourMode <= 1;
    case CardKind::CardB:
        if (width > 896)
            return false;
        if (colourMode == 0)
            return height <= 512;
        if (colourMode == 1)
            return height <= 256;
        return false;
    }
    return false;
}

std::chrono::microseconds lineTime(std::size_t characters, std::uint16_t baudRate)
{
    return std::chrono::microseconds(1'000'000LL * kLineBitsPerCharacter * static_cast<long long>(characters) /
                                     baudRate);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

FontLink::FontLink(DeviceResolver resolver)
    : resolver_(resolver ? std::move(resolver) : DeviceResolver(&FontLink::defaultDevice))
{
}

std::string FontLink::defaultDevice(int port)
{
    return "/dev/ttyS" + std::to_string(port - 1);
}

bool FontLink::open(std::int16_t cardType, std::int16_t port, std::uint16_t baudRate, std::int16_t readTimeoutMs,
                    std::int16_t cardNumber, std::int16_t width, std::int16_t height, std::int16_t colourMode)
{
    lastOpenFailure_ = {};
    if (isOpen())
        return false;
    // The header holds the card number as exactly two hexadecimal digits, and COM ports count from 1.
    if (port < 1 || port > 8)
        return false;
    if (!isAcceptedRate(baudRate))
        return false;
    if (cardNumber < 0 || cardNumber > 63)
        return false;
    if (!fitsCard(cardType, width, height, colourMode))
        return false;

    header_ = buildHeader(cardNumber, static_cast<CardKind>(cardType));

    const std::string device = resolver_(port);
    int error = port_.open(device);
    // Linux has no driver queue sizes to request; the frame is handed over whole and drained below.
    if (error == 0)
        error = port_.configure(baudRate);
    if (error != 0) {
        port_.close();
        lastOpenFailure_ = {device, error};
        return false;
    }

    baudRate_ = baudRate;
    readTimeoutConstantMs_ = readTimeoutMs < kMinReadTimeoutMs ? kMinReadTimeoutMs : readTimeoutMs;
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
    const std::string frame = buildFrame(header_, payload, crcTable_);
    for (int attempt = 0; attempt < kLinkAttempts; ++attempt) {
        SerialPort::Result outcome = SerialPort::Result::Done;
        if (this->attempt(frame, ack, outcome))
            return true;
        // A device that went away answers no later attempt either.
        if (outcome == SerialPort::Result::Lost)
            return false;
    }
    return false;
}

bool FontLink::attempt(const std::string& frame, std::string_view ack, SerialPort::Result& outcome)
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

bool FontLink::sendFontBlock(int blockIndex, const std::string& path)
{
    // The card's address counts 256-byte units in four hexadecimal digits.
    if (blockIndex < 0 || static_cast<long long>(blockIndex) * (kFontBlockSize / 256) > 0xFFFF)
        return false;
    const long offset = static_cast<long>(blockIndex) * kFontBlockSize;

    // The file is opened for update, so a font file that cannot be written is refused.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r+b"));
    if (!file)
        return false;
    // Bytes past the end of a short file go out as zeros.
    std::array<unsigned char, kFontBlockSize> block{};
    if (std::fseek(file.get(), offset, SEEK_SET) != 0)
        return false;
    std::fread(block.data(), 1, block.size(), file.get());
    if (std::ferror(file.get()))
        return false;
    file.reset();

    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    char address[8];
    std::snprintf(address, sizeof address, "%c%04X", 'J', static_cast<unsigned>(offset / 256) & 0xFFFF);
    std::string payload;
    payload.reserve(kMaxPayloadLength);
    payload.append(address);
    for (unsigned char byte : block) {
        payload.push_back(kHexDigits[byte >> 4]);
        payload.push_back(kHexDigits[byte & 0x0F]);
    }
    return transact(payload);
}

bool FontLink::sendFinalize()
{
    std::string payload = "F";
    payload.append(finalizeAccessCode());
    payload.append("CB2000");
    return transact(payload);
}

int FontLink::fontBlockCount() const
{
    return kFontBlockCount;
}

const FontLink::OpenFailure& FontLink::lastOpenFailure() const
{
    return lastOpenFailure_;
}
