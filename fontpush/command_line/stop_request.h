#pragma once

#include <string>

// Asks a running upload to stop: a descriptor that turns readable, and what it asked for.
class StopRequest {
public:
    struct Cause {
        int exitStatus = 0;  // 130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP
        std::string name;    // "SIGINT"
    };

    virtual ~StopRequest() = default;
    virtual int fd() const = 0;
    // Once fd() is readable: what stopped the upload.
    virtual Cause take() = 0;
};

// SIGINT, SIGTERM and SIGHUP, taken from the process's signals: from construction on, they no
// longer end the process but become readable here; SIGPIPE is ignored. Construct it before any thread starts, so every thread
// keeps them blocked and only this descriptor receives them.
class SignalStop : public StopRequest {
public:
    SignalStop();
    ~SignalStop() override;
    SignalStop(const SignalStop&) = delete;
    SignalStop& operator=(const SignalStop&) = delete;

    // False when the signals could not be taken; the reason then tells why.
    bool ready() const { return fd_ >= 0; }
    const std::string& failure() const { return failure_; }

    int fd() const override { return fd_; }
    Cause take() override;

private:
    int fd_ = -1;
    std::string failure_;
};
