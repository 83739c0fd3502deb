#include "stop_request.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "system_error.h"

namespace glyphfeed {

namespace {

sigset_t stopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // A closed ssh session hangs the terminal up: stop as for SIGTERM rather than die mid-block.
    sigaddset(&signals, SIGHUP);
    return signals;
}

}  // namespace

SignalStop::SignalStop()
{
    // Progress written to a reader that went away (| head) must not end the upload.
    std::signal(SIGPIPE, SIG_IGN);
    const sigset_t signals = stopSignals();
    const int error = ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    if (error != 0) {
        failure_ = "无法接管 SIGINT, SIGTERM 和 SIGHUP: pthread_sigmask: " + systemErrorText(error);
        return;
    }
    waitable_ = ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (waitable_ < 0)
        failure_ = "无法接管 SIGINT, SIGTERM 和 SIGHUP: signalfd: " + systemErrorText(errno);
}

SignalStop::~SignalStop()
{
    if (waitable_ >= 0)
        ::close(static_cast<int>(waitable_));
}

StopRequest::Cause SignalStop::take()
{
    signalfd_siginfo info {};
    ssize_t got;
    do {
        got = ::read(static_cast<int>(waitable_), &info, sizeof info);
    } while (got < 0 && errno == EINTR);
    // The descriptor was readable, so a signal came; should its details be lost, it still stops.
    const int signal = got == sizeof info ? static_cast<int>(info.ssi_signo) : SIGTERM;
    return {128 + signal, signal == SIGINT ? "SIGINT" : signal == SIGHUP ? "SIGHUP" : "SIGTERM"};
}

}  // namespace glyphfeed
