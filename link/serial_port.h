#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "com_ports.h"
#include "file_kind.h"
#include "result.h"

namespace glyphfeed {

// Why a device did not open as a serial port.
struct PortRefusal {
    int error = 0;                           // the system's error code (errno, or GetLastError() on Windows)
    std::optional<FileKind> notATerminal;    // instead of `error`: the device is this and no serial port
    // With a busy error: no program holds the port's lock, so the refusal most likely comes from the
    // exclusive mode that a program which was killed left on a line somebody still holds open.
    bool leftExclusive = false;
};

// One serial device held exclusively, raw, 8 data bits, no parity, one stop bit. The line's settings
// found at open are given back at close, whichever way the port is left, destruction included.
// Every operation that waits takes a deadline; none blocks beyond it, and interrupt() ends it early.
// The operating system's half lives in serial_port_posix.cpp or serial_port_win.cpp.
class SerialPort {
public:
    using Clock = std::chrono::steady_clock;

    enum class Result {
        Done,
        TimedOut,
        Lost,   // the device went away or hung up: nothing more will pass
        Failed, // the system refused the operation
        Interrupted, // interrupt() was called
    };

    SerialPort();
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device for reading and writing, refusing it when another opener holds it, and
    // refusing without waiting anything that is no terminal device. Keeps the line's settings.
    Status<PortRefusal> open(const std::string& device);
    // Asks the driver for input and output queues of these sizes. Returns 0 or the system's error number.
    int setQueueSizes(std::size_t input, std::size_t output);
    // Sets the rate and 8N1 in raw mode without software flow control (a stray XOFF on the line would
    // stop sending for good); hardware flow control keeps the device's own setting.
    // Returns 0 or the system's error number.
    int configure(std::uint32_t baudRate);
    // Throws away output not yet sent (it belongs to an exchange that failed or was stopped), gives
    // the line its settings from before open() back, ends the exclusive use and releases the device.
    void close();
    bool isOpen() const;

    // Makes every wait, now or later, end at once with Interrupted, until resetInterrupt().
    // The only member that may be called from another thread.
    void interrupt();
    void resetInterrupt();
    bool isInterrupted() const;

    // Throws away output not yet sent, then input not yet read.
    void discardPending();
    // Hands every byte to the device and waits until it has left the transmitter.
    Result transmit(std::string_view data, Clock::time_point deadline);
    // Reads exactly `count` bytes; `received` tells how many arrived before a failure.
    Result readExactly(char* buffer, std::size_t count, std::size_t& received, Clock::time_point deadline);

    // The system's handles: the device's and the one that signals an interruption.
    struct Handles;

private:
    std::unique_ptr<Handles> handles_;
    std::uint32_t baudRate_ = 9600;
};

}  // namespace glyphfeed
