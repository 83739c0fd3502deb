/*
 * Gives the build's access code for the closing command and checks text for its sixteen-digit
 * form.
 */
#include "access_code.h"

#include <algorithm>

namespace glyphfeed {

std::string_view closingAccessCode()
{
    return FONTPUSH_ACCESS_CODE;
}

bool isAccessCode(std::string_view text)
{
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace glyphfeed
