// ctlsetup.exe's window under Wine on a display, driven from outside as a user would meet it: for
// each fixture control beside it, a box with the fixed text and the reason appears exactly when
// registration fails, over the captionless one-unit dialog, and "确定" ends the program with the
// status of the outcome.
#include "control_cases.h"
#include "registrar_dialog_table.h"
#include "scratch_directory.h"
#include "utf16_text.h"
#include "win32_dialog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace glyphfeed {

namespace {

// Generous: a loaded machine may take several seconds to start a Wine process.
constexpr std::chrono::seconds kDeadline{60};

struct Child {
    HWND window;
    int id;
    std::wstring cls, text;
};

std::wstring windowText(HWND window)
{
    wchar_t buffer[1024] = {};
    ::SendMessageW(window, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::vector<Child> childrenOf(HWND window)
{
    std::vector<Child> children;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            wchar_t cls[64] = {};
            ::GetClassNameW(child, cls, 64);
            reinterpret_cast<std::vector<Child>*>(list)->push_back({child, ::GetDlgCtrlID(child), cls, windowText(child)});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

// ctlsetup started in its folder, its standard error into a file there.
class Ctlsetup {
public:
    explicit Ctlsetup(const std::filesystem::path& folder) : errorFile_(folder / "stderr.txt")
    {
        const std::filesystem::path program = folder / "ctlsetup.exe";
        std::filesystem::copy_file(CTLSETUP_EXE, program);
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        const HANDLE error = ::CreateFileW(errorFile_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                           CREATE_ALWAYS, 0, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdError = error;
        std::wstring commandLine = L"\"" + program.wstring() + L"\"";
        started_ = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                    folder.c_str(), &startup, &process_);
        ::CloseHandle(error);
    }
    ~Ctlsetup()
    {
        if (!started_)
            return;
        if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(process_.hProcess, 99);
        ::CloseHandle(process_.hProcess);
        ::CloseHandle(process_.hThread);
    }

    bool started() const { return started_; }
    bool ended() const { return ::WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }
    DWORD id() const { return process_.dwProcessId; }
    DWORD exitCode() const
    {
        DWORD code = STILL_ACTIVE;
        ::GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }
    std::string standardError() const
    {
        std::ifstream in(errorFile_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::filesystem::path errorFile_;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

// ctlsetup's failure box, once it is up; null when the program ends first or the deadline passes.
HWND failureBox(const Ctlsetup& ctlsetup)
{
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < end) {
        const HWND box = ::FindWindowW(L"#32770", wideText(kRegistrarCaption).c_str());
        DWORD owner = 0;
        if (box && ::GetWindowThreadProcessId(box, &owner) && owner == ctlsetup.id() && ::IsWindowVisible(box))
            return box;
        if (ctlsetup.ended())
            return nullptr;
        ::Sleep(50);
    }
    return nullptr;
}

bool waitForEnd(const Ctlsetup& ctlsetup)
{
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (!ctlsetup.ended() && std::chrono::steady_clock::now() < end)
        ::Sleep(50);
    return ctlsetup.ended();
}

// The rectangle of `units` in pixels of the table's own dialog, built here from the same table: the
// dialog manager maps a position and a size each on its own.
RECT pixelsOf(const RECT& units)
{
    const Win32DialogTemplate table(kRegistrarDialog);
    const HWND dialog = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), table.get(), nullptr,
                                                     [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    RECT position{units.left, units.top, 0, 0};
    RECT size{0, 0, units.right - units.left, units.bottom - units.top};
    ::MapDialogRect(dialog, &position);
    ::MapDialogRect(dialog, &size);
    ::DestroyWindow(dialog);
    return {position.left, position.top, position.left + size.right, position.top + size.bottom};
}

std::string describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

class CtlsetupWindow : public testing::TestWithParam<ControlCase> {};

TEST_P(CtlsetupWindow, ShowsTheBoxOnlyOnFailureAndEndsWithItsStatus)
{
    const ControlCase& row = GetParam();
    const ScratchDirectory folder("ctlsetup-window");
    const std::filesystem::path control = placeControl(row, folder.path());
    Ctlsetup ctlsetup(folder.path());
    ASSERT_TRUE(ctlsetup.started()) << "CreateProcessW: error " << ::GetLastError();

    const HWND box = failureBox(ctlsetup);
    if (!row.expectsMessage()) {
        EXPECT_EQ(box, nullptr) << "a box on success";
        ASSERT_TRUE(waitForEnd(ctlsetup));
        EXPECT_EQ(ctlsetup.exitCode(), 0u);
        EXPECT_EQ(ctlsetup.standardError(), "");
        EXPECT_EQ(entryCalls(control), row.entryCalls);
        return;
    }
    ASSERT_NE(box, nullptr) << "no box before the deadline; exit code " << ctlsetup.exitCode();

    // The box stands over ctlsetup's dialog: a visible captionless popup of one by one unit at one unit
    // from the screen's corner, in the task bar.
    const HWND dialog = ::GetWindow(box, GW_OWNER);
    ASSERT_NE(dialog, nullptr);
    const auto style = static_cast<DWORD>(::GetWindowLongW(dialog, GWL_STYLE));
    EXPECT_TRUE((style & WS_POPUP) && (style & WS_VISIBLE) && !(style & WS_CHILD)) << std::hex << style;
    EXPECT_NE(style & WS_CAPTION, WS_CAPTION) << std::hex << style;
    EXPECT_TRUE(::GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    RECT client, frame;
    ::GetClientRect(dialog, &client);
    ::GetWindowRect(dialog, &frame);
    const RECT table = pixelsOf({1, 1, 2, 2});
    EXPECT_EQ(client.right, table.right - table.left);
    EXPECT_EQ(client.bottom, table.bottom - table.top);
    // The table places the client area; the dialog manager moves a frame that would leave the screen
    // back onto it.
    POINT origin{0, 0};
    ::ClientToScreen(dialog, &origin);
    EXPECT_EQ(frame.left, std::max(0L, table.left - (origin.x - frame.left))) << describe(frame) << " for " << describe(table);
    EXPECT_EQ(frame.top, std::max(0L, table.top - (origin.y - frame.top))) << describe(frame) << " for " << describe(table);

    // The fixed text, the path tried and why it failed beneath it, and the system's own "确定".
    const std::wstring fixed = wideText(kRegistrationFailedText);
    const std::wstring detail = wideText(expectedDetail(row, control));
    bool textShown = false;
    for (const Child& child : childrenOf(box))
        textShown |= child.cls == L"Static" && child.text.starts_with(fixed) && child.text.find(detail) != std::wstring::npos;
    EXPECT_TRUE(textShown) << "expected " << kRegistrationFailedText << " and beneath it " << expectedDetail(row, control);
    const HWND ok = ::GetDlgItem(box, IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(utf8Text(windowText(ok)), "确定");
    EXPECT_FALSE(ctlsetup.ended()) << "the program ended under its box";

    ::SendMessageW(ok, BM_CLICK, 0, 0);
    // Exactly one box: after it, the program ends without another.
    EXPECT_EQ(failureBox(ctlsetup), nullptr) << "a second box";
    ASSERT_TRUE(waitForEnd(ctlsetup));
    EXPECT_EQ(ctlsetup.exitCode(), static_cast<DWORD>(kNotRegistered));
    EXPECT_EQ(ctlsetup.standardError(), expectedReport(row, control) + "\r\n");
    EXPECT_EQ(entryCalls(control), row.entryCalls);
}

INSTANTIATE_TEST_SUITE_P(Controls, CtlsetupWindow, testing::ValuesIn(controlCases()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

}  // namespace glyphfeed
