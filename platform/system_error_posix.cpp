#include "system_error.h"

#include <cstring>

namespace glyphfeed {

std::string systemErrorText(int code)
{
    return std::strerror(code);
}

}  // namespace glyphfeed
