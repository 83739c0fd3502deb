#pragma once

#include "card_kind.h"
#include "font_payloads.h"
#include "link_parameters.h"
#include "result.h"
#include "serial_port.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glyphfeed {

inline constexpr int kLinkAttempts = 5;

// Why a link did not open: it was open already, the card does not take one of the parameters (the
// first in the card's order), the device named is no serial port, or the device refused, with the
// system's error code (errno, or GetLastError() on Windows).
struct LinkOpenFailure {
    enum class What { AlreadyOpen, Parameter, NotASerialPort, Device };
    enum class Parameter {
        Port,        // not COM1 to COM8, or no device named
        Rate,        // not one of the five rates
        CardNumber,  // not 0 to 63
        CardType,    // neither 64 nor 80
        Display,     // too large, or a colour mode the card type does not have
    };
    What what = What::Device;
    Parameter parameter = Parameter::Port;  // with Parameter
    int value = 0;                          // with Parameter: the refused value (the card type for Display)
    std::string device;                     // with NotASerialPort and Device
    int error = 0;                          // with Device
    FileKind kind = FileKind::Other;        // with NotASerialPort: what the device is instead
    // With Device and a busy error: no program holds the port's lock, so it was most likely left
    // exclusive by a program that was killed while it held the port.
    bool leftExclusive = false;

    static LinkOpenFailure alreadyOpen() { return {What::AlreadyOpen, Parameter::Port, 0, {}, 0}; }
    static LinkOpenFailure refused(Parameter parameter, int value) { return {What::Parameter, parameter, value, {}, 0}; }
    static LinkOpenFailure notASerialPort(std::string device, FileKind kind)
    {
        return {What::NotASerialPort, Parameter::Port, 0, std::move(device), 0, kind};
    }
    static LinkOpenFailure deviceRefused(std::string device, int error, bool leftExclusive = false)
    {
        return {What::Device, Parameter::Port, 0, std::move(device), error, FileKind::Other, leftExclusive};
    }
};

// How an exchange that got no acceptable acknowledgement ended.
struct ExchangeFailure {
    enum class What {
        NotOpen,      // the link is closed: nothing was sent
        OutOfRange,   // the request does not fit a frame or the card's addresses: nothing was sent
        NoAnswer,     // the last attempt heard nothing
        WrongAnswer,  // the last attempt's answer was not the acknowledgement
        NotSent,      // the line did not take the frame in its time
        PortLost,     // the device went away or hung up
        PortFailed,   // the system failed a write or read on the port: `error` says why
        Interrupted,  // interrupt() ended it
    };
    What what = What::NoAnswer;
    int attempts = 0;
    std::string lastAnswer;  // the characters of the last attempt's answer, as many as came
    int error = 0;           // with PortFailed: errno, or GetLastError() on Windows
};

// An exchange the card acknowledged, and the attempts it took.
struct Acknowledged {
    int attempts = 0;
};

using ExchangeResult = Result<Acknowledged, ExchangeFailure>;

// The serial link to one control card: one framed request and its acknowledgement at a time, with
// up to five attempts, and the two commands of a font upload.
class FontLink {
public:
    // Checks the parameters in the card's order (port, rate, card number, card type, display), then
    // opens and sets up the port. A failure leaves the link closed.
    Status<LinkOpenFailure> open(const LinkParameters& parameters);
    void close();
    bool isOpen() const;

    // Ends the exchange under way, and every later one, at once as Interrupted, until
    // resetInterrupt(). Safe to call from any thread; nothing more is sent once it is called.
    void interrupt() { port_.interrupt(); }
    void resetInterrupt() { port_.resetInterrupt(); }

    ExchangeResult transact(std::string_view payload);
    ExchangeResult sendFontBlock(int blockIndex, FontBlock bytes);
    ExchangeResult sendFinalize();
    int fontBlockCount() const { return kFontBlockCount; }

    // The fixed part of the reply timeout: the parameters' readTimeoutMs, at least 100 ms.
    int readTimeoutConstantMs() const { return readTimeoutConstantMs_; }

private:
    // One attempt: none when the card acknowledged, else how it went (its attempts not counted).
    std::optional<ExchangeFailure> attemptOnce(const std::string& frame, std::string_view ack);

    SerialPort port_;
    std::string header_;
    int baudRate_ = 0;
    int readTimeoutConstantMs_ = 0;
};

}  // namespace glyphfeed
