/*
 * Makes a pseudo console with two pipes, starts console_keeper.exe on it, and attaches the test
 * process to that console through the keeper, keeping the test's own standard handles. The screen
 * is then read through an inheritable CONOUT$ handle, while a thread reads and drops what the
 * console renders. The constructor stops at the first failing step and leaves the reason in
 * failure_, with every handle made so far kept for the destructor. The destructor undoes the steps
 * in reverse: it detaches, ends the keeper, and closes the console before joining the drain
 * thread.
 */
#include "test_console.h"

#include "utf16_text.h"

namespace glyphfeed {

namespace {

// The keeper is looked for beside the test executable; find_last_of plus one keeps the trailing
// backslash, and a path with none gives npos + 1, which is 0, leaving just the file name.
std::wstring keeperPath()
{
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"console_keeper.exe";
}

// GetLastError is read here, straight after the failing call, before another call can overwrite
// it.
std::string failed(const char* what)
{
    return std::string(what) + ": error " + std::to_string(::GetLastError());
}

}  // namespace

TestConsole::TestConsole(short columns, short rows)
{
    HANDLE inputRead = nullptr;
    HANDLE renderingWrite = nullptr;
    // The console reads inputRead and writes renderingWrite; the test keeps input_ and rendering_,
    // the other ends.
    if (!::CreatePipe(&inputRead, &input_, nullptr, 0) || !::CreatePipe(&rendering_, &renderingWrite, nullptr, 0)) {
        failure_ = failed("CreatePipe");
        return;
    }
    // The pseudo console keeps its own copies of the two ends handed to it, so the test's copies
    // are closed whatever the result.
    const HRESULT made = ::CreatePseudoConsole(COORD{columns, rows}, inputRead, renderingWrite, 0, &console_);
    ::CloseHandle(inputRead);
    ::CloseHandle(renderingWrite);
    if (FAILED(made)) {
        failure_ = "CreatePseudoConsole: " + std::to_string(made);
        // Cleared so the destructor does not pass a failed handle to ClosePseudoConsole.
        console_ = nullptr;
        return;
    }
    // Rendered output is read and discarded, so a full pipe never stalls the console; the loop
    // ends when the pipe breaks after ClosePseudoConsole.
    drain_ = std::thread([this] {
        char buffer[4096];
        DWORD got = 0;
        while (::ReadFile(rendering_, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        }
    });

    // The first call only reports the size the attribute list needs; the second fills the buffer
    // of that size.
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attributes(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    ::InitializeProcThreadAttributeList(list, 1, 0, &size);
    ::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, console_, sizeof console_, nullptr,
                                nullptr);
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.lpAttributeList = list;
    const std::wstring keeper = keeperPath();
    std::wstring commandLine = L"\"" + keeper + L"\"";
    PROCESS_INFORMATION process{};
    // EXTENDED_STARTUPINFO_PRESENT makes the attribute list, and with it the pseudo console, apply
    // to the keeper.
    const BOOL started = ::CreateProcessW(keeper.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                          EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo, &process);
    ::DeleteProcThreadAttributeList(list);
    if (!started) {
        failure_ = failed("CreateProcess console_keeper.exe");
        return;
    }
    ::CloseHandle(process.hThread);
    keeper_ = process.hProcess;

    // The keeper connects to the console as it starts; attach once it has. The test's own output
    // stays where it goes.
    const HANDLE standard[3] = {::GetStdHandle(STD_INPUT_HANDLE), ::GetStdHandle(STD_OUTPUT_HANDLE),
                                ::GetStdHandle(STD_ERROR_HANDLE)};
    ::FreeConsole();
    // A process can belong to one console only, hence FreeConsole first; the attach is retried up
    // to 100 times, 20 ms apart, about two seconds in all.
    for (int attempt = 0; attempt < 100 && !::AttachConsole(process.dwProcessId); ++attempt)
        ::Sleep(20);
    ::SetStdHandle(STD_INPUT_HANDLE, standard[0]);
    ::SetStdHandle(STD_OUTPUT_HANDLE, standard[1]);
    ::SetStdHandle(STD_ERROR_HANDLE, standard[2]);
    // The handle is made inheritable so programs started with inheritance can be given output() as
    // their console.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    output_ = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                            OPEN_EXISTING, 0, nullptr);
    if (output_ == INVALID_HANDLE_VALUE)
        failure_ = failed("AttachConsole and CONOUT$");
}

TestConsole::~TestConsole()
{
    if (output_ != INVALID_HANDLE_VALUE)
        ::CloseHandle(output_);
    ::FreeConsole();
    // The keeper is ended before the console is closed, and waited for at most 5 seconds.
    if (keeper_) {
        ::TerminateProcess(keeper_, 0);
        ::WaitForSingleObject(keeper_, 5000);
        ::CloseHandle(keeper_);
    }
    if (console_)
        ::ClosePseudoConsole(console_);
    // Joined only after ClosePseudoConsole, which is what makes the thread's ReadFile fail and the
    // loop end.
    if (drain_.joinable())
        drain_.join();
    if (rendering_)
        ::CloseHandle(rendering_);
    if (input_)
        ::CloseHandle(input_);
}

std::vector<std::string> TestConsole::screen() const
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(output_, &info))
        return {};
    std::vector<std::string> rows;
    std::size_t lastShown = 0;
    for (SHORT row = 0; row < info.dwSize.Y; ++row) {
        std::wstring cells(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD got = 0;
        ::ReadConsoleOutputCharacterW(output_, cells.data(), static_cast<DWORD>(info.dwSize.X), COORD{0, row}, &got);
        cells.resize(got);
        // find_last_not_of gives npos for an all-blank row, and npos + 1 is 0, so the row becomes
        // empty.
        cells.erase(cells.find_last_not_of(L' ') + 1);
        rows.push_back(utf8Text(cells));
        if (!cells.empty())
            lastShown = rows.size();
    }
    // Rows "a", "", "b", "", "" leave lastShown at 3 and return {"a", "", "b"}.
    rows.resize(lastShown);
    return rows;
}

// A null handler with TRUE makes this process ignore Ctrl+C; process group 0 sends the event to
// every process on the console.
bool TestConsole::sendCtrlC() const
{
    ::SetConsoleCtrlHandler(nullptr, TRUE);
    return ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
}

}  // namespace glyphfeed
