/*
 * Shows a UTF-8 message as UTF-16 in a modal box, with a non-empty reason after a blank line below
 * the text.
 */
#include "win32_message_box.h"

#include "utf16_text.h"

namespace glyphfeed {

void showMessage(HWND owner, const std::string& text, const std::string& reason, const std::string& caption)
{
    const std::string shown = reason.empty() ? text : text + "\n\n" + reason;
    ::MessageBoxW(owner, wideText(shown).c_str(), wideText(caption).c_str(), MB_OK);
}

}  // namespace glyphfeed
