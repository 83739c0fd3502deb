#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

namespace glyphfeed {

// Identifier of controls that nobody addresses (labels, group boxes).
inline constexpr int kStaticId = -1;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    RadioButton,
    GroupBox,
    StaticText,
    EditBox,
    DropDownList,
    ComboBox,     // a drop-down list whose entry can also be typed; its text is its name for screen readers
    ListBox,      // a list of rows, one current; its text is its name for screen readers
    StatusLine,   // its text is the line's name for screen readers; what it says is set at run time
};

enum ControlStyle : unsigned {
    kPlain = 0,
    kDisabled = 1u << 0,
    kGroupStart = 1u << 1,   // first radio button of a group; the group runs to the next non-radio control
    kMultiLine = 1u << 2,
    kReadOnly = 1u << 3,
};

// One control of a dialog, its rectangle in dialog units.
struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, width, height;
    unsigned style = kPlain;
};

enum class DialogFrame {
    Captioned,      // caption, system menu, modal frame
    CaptionlessPopup,
};

// Where a dialog's window opens, in dialog units from the screen's corner.
struct DialogPosition {
    int x, y;
};

// A dialog as a table of controls; sizes in dialog units of the dialog font. Every face of a dialog
// (Qt, Win32) is built from its table. Without a position it opens centred.
struct DialogTemplate {
    const char* caption;
    int width, height;
    DialogFrame frame;
    std::vector<ControlTemplate> controls;
    std::optional<DialogPosition> position = std::nullopt;
};

}  // namespace glyphfeed
