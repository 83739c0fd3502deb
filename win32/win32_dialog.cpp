#include "win32_dialog.h"

#include "utf16_text.h"

namespace glyphfeed {

namespace {

// The predefined window classes, named in a template by their atoms.
enum ClassAtom : WORD { kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082, kListBox = 0x0083, kComboBox = 0x0085 };

struct Win32Control {
    ClassAtom atom;
    DWORD style;
    bool showsText;  // false where the table's text only names the control for screen readers
};

Win32Control win32Control(const ControlTemplate& control)
{
    switch (control.kind) {
    case ControlKind::PushButton:
        return {kButton, BS_PUSHBUTTON | WS_TABSTOP, true};
    case ControlKind::DefaultPushButton:
        return {kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, true};
    case ControlKind::RadioButton:
        return {kButton, BS_AUTORADIOBUTTON, true};
    case ControlKind::GroupBox:
        return {kButton, BS_GROUPBOX, true};
    case ControlKind::StaticText:
        return {kStatic, SS_LEFT, true};
    case ControlKind::EditBox: {
        DWORD style = WS_BORDER | WS_TABSTOP;
        style |= (control.style & kMultiLine) ? ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL : ES_AUTOHSCROLL;
        if (control.style & kReadOnly)
            style |= ES_READONLY;
        return {kEdit, style, true};
    }
    case ControlKind::DropDownList:
        return {kComboBox, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, false};
    case ControlKind::ComboBox:
        return {kComboBox, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, false};
    case ControlKind::ListBox:
        // The table's height, not the nearest whole number of rows.
        return {kListBox, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP, false};
    case ControlKind::StatusLine:
        return {kStatic, SS_LEFT | SS_NOPREFIX, false};
    }
    return {kStatic, SS_LEFT, false};
}

DWORD frameStyle(DialogFrame frame)
{
    if (frame == DialogFrame::CaptionlessPopup)
        return WS_POPUP | WS_VISIBLE | DS_MODALFRAME;
    return WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
}

}  // namespace

Win32DialogTemplate::Win32DialogTemplate(const DialogTemplate& dialog)
{
    const DWORD placement = dialog.position ? 0 : DS_CENTER;
    put(1);       // dlgVer
    put(0xFFFF);  // signature: the extended template
    putDword(0);  // helpID
    // A captionless window has no title bar to show it by: the task bar shows it instead.
    putDword(dialog.frame == DialogFrame::CaptionlessPopup ? WS_EX_APPWINDOW : 0);
    putDword(frameStyle(dialog.frame) | DS_SETFONT | placement);
    put(static_cast<WORD>(dialog.controls.size()));
    put(static_cast<WORD>(dialog.position ? dialog.position->x : 0));
    put(static_cast<WORD>(dialog.position ? dialog.position->y : 0));
    put(static_cast<WORD>(dialog.width));
    put(static_cast<WORD>(dialog.height));
    put(0);  // no menu
    put(0);  // the system's dialog class
    putText(dialog.caption);
    put(kDialogFontPoints);
    put(FW_NORMAL);
    put(static_cast<WORD>(GB2312_CHARSET << 8));  // not italic (low byte), the character set (high byte)
    for (const wchar_t* c = kDialogFontFace; *c; ++c)
        put(static_cast<WORD>(*c));
    put(0);

    bool afterRadio = false;
    for (const ControlTemplate& control : dialog.controls) {
        const bool radio = control.kind == ControlKind::RadioButton;
        // A radio group runs from a control with WS_GROUP to the next one; every other control ends it.
        addControl(control, !radio || (control.style & kGroupStart) || !afterRadio);
        afterRadio = radio;
    }
}

void Win32DialogTemplate::addControl(const ControlTemplate& control, bool groupStart)
{
    const Win32Control win32 = win32Control(control);
    DWORD style = WS_CHILD | WS_VISIBLE | win32.style;
    if (groupStart)
        style |= WS_GROUP;
    if (control.kind == ControlKind::RadioButton && groupStart)
        style |= WS_TABSTOP;  // the group's one Tab stop
    if (control.style & kDisabled)
        style |= WS_DISABLED;
    while (words_.size() % 2)
        put(0);  // each control starts on a DWORD
    putDword(0);  // helpID
    putDword(0);  // exStyle
    putDword(style);
    put(static_cast<WORD>(control.x));
    put(static_cast<WORD>(control.y));
    put(static_cast<WORD>(control.width));
    put(static_cast<WORD>(control.height));
    putDword(static_cast<DWORD>(control.id));
    put(0xFFFF);
    put(win32.atom);
    putText(win32.showsText ? control.text : "");
    put(0);  // no creation data
}

void Win32DialogTemplate::putDword(DWORD value)
{
    put(LOWORD(value));
    put(HIWORD(value));
}

void Win32DialogTemplate::putText(const char* utf8)
{
    for (wchar_t c : wideText(utf8))
        put(static_cast<WORD>(c));
    put(0);
}

INT_PTR runDialog(const DialogTemplate& dialog, DLGPROC procedure, LPARAM parameter, HWND owner)
{
    const Win32DialogTemplate win32(dialog);
    return ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), win32.get(), owner, procedure, parameter);
}

}  // namespace glyphfeed
