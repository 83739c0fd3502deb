// Each dialog's table as the Win32 face builds it, created on the display in this process and read
// back control by control: what the user would see and press must be what the table says.
#include "glyph_editor_table.h"
#include "registrar_dialog_table.h"
#include "settings_dialog_table.h"
#include "upload_dialog_table.h"
#include "utf16_text.h"
#include "win32_dialog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace glyphfeed {

namespace {

struct Table {
    const char* name;
    const DialogTemplate* dialog;
};

void PrintTo(const Table& table, std::ostream* out) { *out << table.name; }

// The dialog of a table, shown without being waited for, destroyed with this object.
class CreatedDialog {
public:
    explicit CreatedDialog(const DialogTemplate& table) : template_(table)
    {
        window_ = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), template_.get(), nullptr,
                                               [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    }
    ~CreatedDialog() { ::DestroyWindow(window_); }
    HWND window() const { return window_; }

    // The table's rectangle in this dialog's pixels: position and size mapped each on its own, as the
    // dialog manager places a control.
    RECT pixels(int x, int y, int width, int height) const
    {
        RECT position{x, y, 0, 0}, size{0, 0, width, height};
        ::MapDialogRect(window_, &position);
        ::MapDialogRect(window_, &size);
        return {position.left, position.top, position.left + size.right, position.top + size.bottom};
    }

private:
    Win32DialogTemplate template_;
    HWND window_ = nullptr;
};

std::string textOf(HWND window)
{
    wchar_t buffer[512] = {};
    ::GetWindowTextW(window, buffer, 512);
    return utf8Text(buffer);
}

// The controls in the order the dialog manager created them, which is the table's.
std::vector<HWND> controlsOf(HWND dialog)
{
    std::vector<HWND> controls;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

bool showsItsText(ControlKind kind)
{
    return kind != ControlKind::DropDownList && kind != ControlKind::ComboBox && kind != ControlKind::ListBox &&
           kind != ControlKind::StatusLine;
}

class Win32Dialog : public testing::TestWithParam<Table> {};

TEST_P(Win32Dialog, ShowsEveryControlOfItsTableWhereTheTableSays)
{
    const DialogTemplate& table = *GetParam().dialog;
    const CreatedDialog dialog(table);
    ASSERT_NE(dialog.window(), nullptr) << "error " << ::GetLastError();
    EXPECT_EQ(textOf(dialog.window()), table.caption);
    RECT client;
    ::GetClientRect(dialog.window(), &client);
    const RECT size = dialog.pixels(0, 0, table.width, table.height);
    EXPECT_TRUE(EqualRect(&client, &size));

    const std::vector<HWND> controls = controlsOf(dialog.window());
    ASSERT_EQ(controls.size(), table.controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& row = table.controls[i];
        const HWND control = controls[i];
        SCOPED_TRACE("row " + std::to_string(i) + ": " + std::to_string(row.id) + " \"" + row.text + "\"");
        EXPECT_EQ(::GetDlgCtrlID(control), row.id);
        if (showsItsText(row.kind)) {
            EXPECT_EQ(textOf(control), row.text);
        }
        EXPECT_EQ(::IsWindowEnabled(control) == FALSE, (row.style & kDisabled) != 0);
        RECT shown;
        ::GetWindowRect(control, &shown);
        ::MapWindowPoints(nullptr, dialog.window(), reinterpret_cast<POINT*>(&shown), 2);
        RECT wanted = dialog.pixels(row.x, row.y, row.width, row.height);
        // A closed drop-down list keeps its own height; the table's is that of the opened list.
        if (row.kind == ControlKind::DropDownList || row.kind == ControlKind::ComboBox)
            shown.bottom = wanted.bottom;
        EXPECT_TRUE(EqualRect(&shown, &wanted)) << "(" << shown.left << "," << shown.top << ")-(" << shown.right
                                                << "," << shown.bottom << ")";
    }
}

// A click checks its radio button and clears the others of its group alone: the groups of the table
// are the dialog's.
TEST(Win32Dialog, ARadioClickClearsItsOwnGroupOnly)
{
    const CreatedDialog dialog(kSettingsDialogTemplate);
    const auto checked = [&](int id) { return ::IsDlgButtonChecked(dialog.window(), id) == BST_CHECKED; };
    const auto click = [&](int id) { ::SendMessageW(::GetDlgItem(dialog.window(), id), BM_CLICK, 0, 0); };
    click(SettingsDialogControls::kCardA);
    click(SettingsDialogControls::kCom1);
    click(SettingsDialogControls::kRate9600);
    click(SettingsDialogControls::kCardB);
    click(SettingsDialogControls::kRate57600);
    EXPECT_FALSE(checked(SettingsDialogControls::kCardA));
    EXPECT_TRUE(checked(SettingsDialogControls::kCardB));
    EXPECT_TRUE(checked(SettingsDialogControls::kCom1));
    EXPECT_FALSE(checked(SettingsDialogControls::kRate9600));
    EXPECT_TRUE(checked(SettingsDialogControls::kRate57600));
}

INSTANTIATE_TEST_SUITE_P(Tables, Win32Dialog,
                         testing::Values(Table{"Upload", &kUploadDialogTemplate},
                                         Table{"Settings", &kSettingsDialogTemplate},
                                         Table{"GlyphEditor", &kGlyphEditorDialog},
                                         Table{"Registrar", &kRegistrarDialog}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

}  // namespace glyphfeed
