#pragma once

// What a path named as a serial port turned out to be when it is no terminal, and so no serial port.
enum class DeviceKind {
    RegularFile,
    Directory,
    Fifo,
    Socket,
    BlockDevice,
    CharacterDevice,  // a device of characters that is no terminal, such as /dev/null or NUL
    Other,
};
