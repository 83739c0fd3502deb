#include "serial_port.h"

#include <algorithm>

namespace glyphfeed {

namespace {

using What = PortFailure::What;

constexpr long long kLineBitsPerCharacter = 10;

}  // namespace

void SerialPort::interrupt()
{
    const std::lock_guard gate(gate_);
    stopped_ = true;
    wakeWaits();
}

void SerialPort::resetInterrupt()
{
    const std::lock_guard gate(gate_);
    stopped_ = false;
    calmWaits();
}

PortStatus SerialPort::transmit(std::string_view data, Clock::time_point deadline)
{
    while (!data.empty()) {
        beforeWrite();
        {
            // Nothing more goes out once the user has stopped, not even the rest of a frame.
            const std::lock_guard gate(gate_);
            if (stopped_)
                return PortFailure::of(What::Interrupted);
            startWrite(data);
        }
        const auto written = finishWrite(deadline);
        if (!written)
            return written.failure();
        data.remove_prefix(std::min(*written, data.size()));
    }
    return waitTransmitted(deadline);
}

// The system's own drain has no deadline: a line held back by flow control would block it for
// ever, so the driver's output queue is watched instead. A UART's own FIFO may still hold a few
// characters when the queue reads empty; they leave within a few milliseconds, well inside the
// reply time.
PortStatus SerialPort::waitTransmitted(Clock::time_point deadline)
{
    for (;;) {
        const auto queued = queuedOutput();
        if (!queued)
            return queued.failure();
        if (*queued == 0)
            return Done{};
        if (Clock::now() >= deadline)
            return PortFailure::of(What::TimedOut);
        // Sleep about as long as the queued characters need on the line.
        const auto lineTime = std::chrono::microseconds(1'000'000LL * kLineBitsPerCharacter *
                                                        static_cast<long long>(*queued) / baudRate_);
        const Clock::duration nap = std::max<Clock::duration>(lineTime, std::chrono::milliseconds(1));
        if (const PortStatus paused = pause(std::min(deadline, Clock::now() + nap)); !paused)
            return paused;
    }
}

PortStatus SerialPort::readExactly(char* buffer, std::size_t count, std::size_t& received,
                                   Clock::time_point deadline)
{
    received = 0;
    while (received < count) {
        const auto got = readSome(buffer + received, count - received, deadline);
        if (!got)
            return got.failure();
        received += *got;
    }
    return Done{};
}

}  // namespace glyphfeed
