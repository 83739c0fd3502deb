/*
 * Starts fontpush.exe under Wine with its standard input on NUL and its output and error going
 * either to a given console or to two pipes. Each pipe is drained into out_ or err_ by its own
 * thread. start comes first. waitForExit kills the process past its deadline, then waits for its
 * end, takes the exit code and joins both readers, so out() and err() are complete only after it
 * returns. The destructor runs waitForExit with ten seconds for a started process, then closes its
 * handle.
 */
#include "fontpush_exe.h"

#include "utf16_text.h"
#include "wine_card.h"

namespace glyphfeed {

namespace {

// The Windows path of the program as the build gives it, a Linux path: Wine's drive Z: is the root.
std::wstring programPath()
{
    // A build path such as /build/fontpush.exe becomes Z:\build\fontpush.exe.
    std::wstring path = L"Z:" + wideText(FONTPUSH_EXE);
    for (wchar_t& c : path) {
        if (c == L'/')
            c = L'\\';
    }
    return path;
}

// Reads until ReadFile fails or returns no bytes, which happens once every write end is closed:
// the child has ended and start has closed the parent's copy. It then closes the read end.
std::thread readAll(HANDLE pipe, std::string& into)
{
    return std::thread([pipe, &into] {
        char buffer[4096];
        DWORD got = 0;
        while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
            into.append(buffer, got);
        ::CloseHandle(pipe);
    });
}

}  // namespace

FontpushExe::~FontpushExe()
{
    if (process_) {
        waitForExit(std::chrono::milliseconds(10000));
        ::CloseHandle(process_);
    }
}

std::string FontpushExe::start(const std::vector<std::string>& arguments, const std::string& folder, HANDLE console)
{
    // Inheritable, so the child receives the write ends and NUL.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE outRead, outWrite, errRead, errWrite;
    // The next two calls take inheritance off the read ends. Only the write ends reach the child,
    // and the readers can see the pipe close.
    if (!::CreatePipe(&outRead, &outWrite, &inherited, 0) || !::CreatePipe(&errRead, &errWrite, &inherited, 0))
        return "CreatePipe: error " + std::to_string(::GetLastError());
    ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    const HANDLE input = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                       OPEN_EXISTING, 0, nullptr);

    // "fontpush" stands as the first word, and each argument is quoted by commandLineArgument.
    std::string line = "fontpush";
    for (const std::string& argument : arguments)
        line += " " + commandLineArgument(argument);
    std::wstring commandLine = wideText(line);
    const std::wstring program = programPath();
    const std::wstring workingFolder = wideText(folder);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    // With a console the pipes go unused; once their write ends are closed below, the readers end
    // at once and out() stays empty.
    startup.hStdOutput = console ? console : outWrite;
    startup.hStdError = console ? console : errWrite;
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          workingFolder.c_str(), &startup, &process);
    // Taken at once, before the CloseHandle calls that follow can change it.
    const DWORD error = ::GetLastError();
    ::CloseHandle(outWrite);
    ::CloseHandle(errWrite);
    ::CloseHandle(input);
    // On failure the read ends are closed too, so no reader thread is started.
    if (!started) {
        ::CloseHandle(outRead);
        ::CloseHandle(errRead);
        return "cannot start " + utf8Text(program) + ": error " + std::to_string(error);
    }
    ::CloseHandle(process.hThread);
    process_ = process.hProcess;
    outReader_ = readAll(outRead, out_);
    errReader_ = readAll(errRead, err_);
    return {};
}

bool FontpushExe::waitForExit(std::chrono::milliseconds deadline)
{
    if (!process_)
        return false;
    // A zero deadline only polls, and the count is cut to DWORD.
    const bool ended = ::WaitForSingleObject(process_, static_cast<DWORD>(deadline.count())) == WAIT_OBJECT_0;
    if (!ended)
        ::TerminateProcess(process_, 1);
    ::WaitForSingleObject(process_, INFINITE);
    ::GetExitCodeProcess(process_, &exitCode_);
    // The readers end only after the process has gone and the pipes have closed, so the joins
    // follow the wait.
    if (outReader_.joinable())
        outReader_.join();
    if (errReader_.joinable())
        errReader_.join();
    return ended;
}

}  // namespace glyphfeed
