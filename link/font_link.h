#pragma once

#include "card_kind.h"
#include "font_payloads.h"
#include "link_parameters.h"
#include "serial_port.h"

#include <string>
#include <string_view>

inline constexpr int kLinkAttempts = 5;

// The serial link to one control card: one framed request and its acknowledgement at a time, with
// up to five attempts, and the two commands of a font upload.
class FontLink {
public:
    // Checks the parameters in the card's order (port, rate, card number, display for the card type),
    // then opens and sets up the port. False leaves the link closed.
    bool open(const LinkParameters& parameters);
    void close();
    bool isOpen() const;

    // Ends the exchange under way, and every later one, at once with false, until resetInterrupt().
    // Safe to call from any thread; nothing more is sent once it is called.
    void interrupt() { port_.interrupt(); }
    void resetInterrupt() { port_.resetInterrupt(); }

    bool transact(std::string_view payload);
    bool sendFontBlock(int blockIndex, FontBlock bytes);
    bool sendFinalize();
    int fontBlockCount() const { return kFontBlockCount; }

    // Why the last open() failed at the device: its path and the system's error number.
    // Both are empty/0 when open() refused its parameters or succeeded.
    struct OpenFailure {
        std::string device;
        int error = 0;
    };
    const OpenFailure& lastOpenFailure() const { return lastOpenFailure_; }

    // How the last transact() went, for the user who wants to know why it failed.
    struct Exchange {
        enum class Outcome { Accepted, NoAnswer, WrongAnswer, NotSent, PortLost, Interrupted };
        Outcome outcome = Outcome::Accepted;
        int attempts = 0;
        std::string lastReceived; // the characters of the last attempt's reply, as many as came
    };
    const Exchange& lastExchange() const { return lastExchange_; }

    // The fixed part of the reply timeout: the parameters' readTimeoutMs, at least 100 ms.
    int readTimeoutConstantMs() const { return readTimeoutConstantMs_; }

private:
    Exchange::Outcome attemptOnce(const std::string& frame, std::string_view ack);

    SerialPort port_;
    std::string header_;
    int baudRate_ = 0;
    int readTimeoutConstantMs_ = 0;
    OpenFailure lastOpenFailure_;
    Exchange lastExchange_;
};

// One line for a technician: how many attempts, and what came back.
std::string describeExchange(const FontLink::Exchange& exchange);
