#include "system_error.h"

#include <cstring>

std::string systemErrorText(int code)
{
    return std::strerror(code);
}
