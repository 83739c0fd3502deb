#pragma once

#include "link_frame.h"
#include "serial_port.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

inline constexpr int kFontBlockSize = 1024;
inline constexpr int kFontBlockCount = 511;
inline constexpr int kLinkAttempts = 5;

// The serial link to one control card: one framed request and its acknowledgement at a time,
// with up to five attempts, and the two commands of a font upload.
class FontLink {
public:
    using DeviceResolver = std::function<std::string(int port)>;

    // Without a resolver COMn is /dev/ttyS{n-1}.
    explicit FontLink(DeviceResolver resolver = {});

    bool open(std::int16_t cardType, std::int16_t port, std::uint16_t baudRate, std::int16_t readTimeoutMs,
              std::int16_t cardNumber, std::int16_t width, std::int16_t height, std::int16_t colourMode);
    void close();
    bool isOpen() const;

    bool transact(std::string_view payload);
    bool sendFontBlock(int blockIndex, const std::string& path);
    bool sendFinalize();
    int fontBlockCount() const;

    // Why the last open() failed at the device: its path and the system's error number.
    // Both are empty/0 when open() refused its arguments or succeeded.
    struct OpenFailure {
        std::string device;
        int error = 0;
    };
    const OpenFailure& lastOpenFailure() const;

    // The header of the last open() that got past the argument checks.
    const std::string& header() const { return header_; }
    // The fixed part of the reply timeout: readTimeoutMs of open(), at least 100 ms.
    int readTimeoutConstantMs() const { return readTimeoutConstantMs_; }

    static std::string defaultDevice(int port);

private:
    bool attempt(const std::string& frame, std::string_view ack, SerialPort::Result& outcome);

    Crc16Table crcTable_;
    DeviceResolver resolver_;
    SerialPort port_;
    std::string header_;
    std::uint16_t baudRate_ = 0;
    int readTimeoutConstantMs_ = 0;
    OpenFailure lastOpenFailure_;
};
