#include "freetype_errors.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace glyphfeed {

namespace {

struct ErrorText {
    int code;
    const char* text;
};

// fterrors.h builds this table when it is included again with these macros (its documented use).
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST };
const ErrorText kErrorTexts[] =
#include FT_ERRORS_H

}  // namespace

std::string freeTypeErrorText(int error)
{
    for (const ErrorText& known : kErrorTexts) {
        if (known.code == FT_ERROR_BASE(error))
            return known.text;
    }
    return "FreeType 错误 " + std::to_string(error);
}

}  // namespace glyphfeed
