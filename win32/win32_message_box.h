#pragma once

#include <windows.h>

#include <string>

namespace glyphfeed {

// A modal message box owned by `owner`: the fixed text, the reason beneath it when there is one, the
// caption, an OK button and no icon. Texts in UTF-8.
void showMessage(HWND owner, const std::string& text, const std::string& reason, const std::string& caption);

}  // namespace glyphfeed
