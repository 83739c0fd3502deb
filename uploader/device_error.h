#pragma once

#include <string>

// The system's half of explaining a port that did not open: error numbers are errno on Linux and
// GetLastError() on Windows. In device_error_posix.cpp and device_error_win.cpp.

// The system's own words for an error number.
std::string systemErrorText(int error);
// Whether the error says that no device has that name.
bool isMissingDevice(int error);
// Lines telling the user how to mend the error, when there is a way; empty otherwise.
std::string deviceErrorAdvice(const std::string& device, int error);
// A device that a COM port could be mapped to, for an example.
const char* exampleComDevice();
