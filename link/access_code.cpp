/*
 * Hands back the closing command's access code, fixed at build time.
 */
#include "access_code.h"

std::string_view finalizeAccessCode()
{
    return FONTPUSH_ACCESS_CODE;
}
