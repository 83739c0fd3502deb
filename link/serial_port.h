#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "com_ports.h"
#include "file_kind.h"
#include "result.h"

namespace glyphfeed {

// Why an operation on a serial port did not succeed.
struct PortFailure {
    enum class What {
        System,        // a call of the system failed: `error` says why
        NotATerminal,  // open(): the device is `kind` and no serial port
        TimedOut,      // the deadline came first
        Lost,          // the device went away or hung up: nothing more will pass
        Interrupted,   // interrupt() was called
    };
    What what = What::System;
    int error = 0;                    // with System: errno, or GetLastError() on Windows
    FileKind kind = FileKind::Other;  // with NotATerminal
    // With a busy error from open(): no program holds the port's lock, so the refusal most likely
    // comes from the exclusive mode that a program which was killed left on a line somebody still
    // holds open.
    bool leftExclusive = false;

    static PortFailure system(int error) { return {What::System, error}; }
    static PortFailure notATerminal(FileKind kind) { return {What::NotATerminal, 0, kind}; }
    static PortFailure of(What what) { return {what}; }
};

using PortStatus = Status<PortFailure>;

// One serial device held exclusively, raw, 8 data bits, no parity, one stop bit. The line's settings
// found at open are given back at close, whichever way the port is left, destruction included.
// Every operation that waits takes a deadline; none blocks beyond it, and interrupt() ends it early.
// What both systems do alike lives in serial_port.cpp; serial_port_posix.cpp and serial_port_win.cpp
// hold the system's own calls.
class SerialPort {
public:
    using Clock = std::chrono::steady_clock;

    SerialPort();
    virtual ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device for reading and writing, refusing it when another opener holds it, and
    // refusing without waiting anything that is no terminal device. Keeps the line's settings.
    PortStatus open(const std::string& device);
    // Asks the driver for input and output queues of these sizes.
    PortStatus setQueueSizes(std::size_t input, std::size_t output);
    // Sets the rate and 8N1 in raw mode without software flow control (a stray XOFF on the line would
    // stop sending for good); hardware flow control keeps the device's own setting.
    PortStatus configure(std::uint32_t baudRate);
    // Throws away output not yet sent (it belongs to an exchange that failed or was stopped), gives
    // the line its settings from before open() back, ends the exclusive use and releases the device.
    void close();
    bool isOpen() const;

    // Makes every wait, now or later, end at once with Interrupted, and refuses every later write,
    // until resetInterrupt(). Returns once no write is being handed to the device, so nothing is
    // handed over after it. The only member that may be called from another thread.
    void interrupt();
    void resetInterrupt();

    // Throws away output not yet sent, then input not yet read.
    void discardPending();
    // Hands every byte to the device and waits until it has left the transmitter. A stop is looked
    // for right before every write.
    PortStatus transmit(std::string_view data, Clock::time_point deadline);
    // Reads exactly `count` bytes; `received` tells how many arrived before a failure.
    PortStatus readExactly(char* buffer, std::size_t count, std::size_t& received, Clock::time_point deadline);

    // The system's handles: the device's and the one that wakes a wait on a stop.
    struct Handles;

protected:
    // Runs before each write, ahead of the last look for a stop: a test's stop lands here.
    virtual void beforeWrite() {}

private:
    PortStatus waitTransmitted(Clock::time_point deadline);

    // The system's single steps, in serial_port_posix.cpp or serial_port_win.cpp; the loops around
    // them, with their deadlines, are serial_port.cpp's.
    // Starts handing `data` to the device without waiting (a POSIX write takes what fits now, a
    // Windows write goes on in the background) and keeps how it went for finishWrite().
    void startWrite(std::string_view data);
    // How many bytes the write begun last handed over: waits for room, or for the write to end,
    // until the deadline or a stop. 0 is no failure: the rest goes in the next write.
    Result<std::size_t, PortFailure> finishWrite(Clock::time_point deadline);
    // Reads what has come, waiting for it until the deadline or a stop. 0 is no failure.
    Result<std::size_t, PortFailure> readSome(char* buffer, std::size_t count, Clock::time_point deadline);
    // The bytes the driver holds that have not left yet.
    Result<std::size_t, PortFailure> queuedOutput();
    // Waits until `until`, ending early on a stop or a hang-up.
    PortStatus pause(Clock::time_point until);
    // Wakes every wait, now and later, or lets them sleep again.
    void wakeWaits();
    void calmWaits();

    std::unique_ptr<Handles> handles_;
    std::uint32_t baudRate_ = 9600;
    // A stop and the start of a write exclude each other.
    std::mutex gate_;
    bool stopped_ = false;
};

}  // namespace glyphfeed
