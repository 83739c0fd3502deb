#pragma once

#include <windows.h>

#include <vector>

#include "dialog_template.h"

namespace glyphfeed {

// The font every dialog asks for; where it is missing, the system substitutes another for it.
inline constexpr wchar_t kDialogFontFace[] = L"宋体";
inline constexpr WORD kDialogFontPoints = 9;

// A dialog's table as a Win32 dialog template (DLGTEMPLATEEX) in memory, laid out as a resource
// compiler lays one out: the dialog font, sizes in dialog units, the table's control numbers, and
// each control's class and styles from its kind.
class Win32DialogTemplate {
public:
    explicit Win32DialogTemplate(const DialogTemplate& dialog);

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void addControl(const ControlTemplate& control, bool groupStart);
    void put(WORD word) { words_.push_back(word); }
    void putDword(DWORD value);
    void putText(const char* utf8);

    std::vector<WORD> words_;
};

// Runs the dialog of `dialog` modally with `procedure`, which gets `parameter` with WM_INITDIALOG.
// Returns what the dialog ended with, or -1 when it could not be shown (GetLastError says why).
INT_PTR runDialog(const DialogTemplate& dialog, DLGPROC procedure, LPARAM parameter, HWND owner = nullptr);

}  // namespace glyphfeed
