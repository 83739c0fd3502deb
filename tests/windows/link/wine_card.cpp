/*
 * Runs the card simulator as a Linux program under Wine, through a shell script given a folder and
 * a COM number, and follows it only through files the script leaves in that folder: ready, pid,
 * exit, status, errors and the image files. start claims a COM number no other test holds, watches
 * the folder for changes, and waits until the simulator reports its line. stop and waitForExit end
 * the run by signals sent through /bin/kill or by waiting for the exit file. Every wait goes
 * through waitFor, which rechecks a condition on each folder change.
 */
#include "wine_card.h"

#include "card_messages.h"
#include "utf16_text.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace glyphfeed {

namespace {

using Clock = std::chrono::steady_clock;

// Wine's own exports, which turn a Windows path into the Linux one and back.
using UnixFileName = char*(CDECL*)(const WCHAR*);
using DosFileName = WCHAR*(CDECL*)(const char*);

// Looks the name up in kernel32 and gives null when Wine's export is absent; each caller then
// returns an empty path.
template <typename Function>
Function wineExport(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32"), name)));
}

// Empty when the export is missing or the conversion fails; the converted text is copied and then
// freed with HeapFree on the process heap.
std::string unixPath(const std::filesystem::path& path)
{
    const auto convert = wineExport<UnixFileName>("wine_get_unix_file_name");
    char* converted = convert ? convert(path.wstring().c_str()) : nullptr;
    if (!converted)
        return {};
    std::string text(converted);
    ::HeapFree(::GetProcessHeap(), 0, converted);
    return text;
}

std::wstring dosPath(const std::string& path)
{
    const auto convert = wineExport<DosFileName>("wine_get_dos_file_name");
    WCHAR* converted = convert ? convert(path.c_str()) : nullptr;
    if (!converted)
        return {};
    std::wstring text(converted);
    ::HeapFree(::GetProcessHeap(), 0, converted);
    return text;
}

// Starts a Linux program under Wine; there is no handle to wait for it.
bool startLinuxProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    // CreateProcessW needs a Windows path for the Linux program, which dosPath supplies.
    const std::wstring path = dosPath(program);
    if (path.empty())
        return false;
    // The program comes first, as the child's first argument, and each argument is quoted
    // separately.
    std::string line = commandLineArgument(program);
    for (const std::string& argument : arguments)
        line += " " + commandLineArgument(argument);
    std::wstring commandLine = wideText(line);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return false;
    // Both handles are closed at once; the run is followed through its files, not its process.
    if (process.hThread)
        ::CloseHandle(process.hThread);
    if (process.hProcess)
        ::CloseHandle(process.hProcess);
    return true;
}

// A port the prefix has already, such as COM1 that Wine makes for /dev/ttyS0.
bool hasDevice(int comNumber)
{
    // A nonzero result means the prefix already maps this COM name, so the number is not claimed.
    wchar_t target[MAX_PATH];
    return ::QueryDosDeviceW((L"COM" + std::to_wstring(comNumber)).c_str(), target, MAX_PATH) != 0;
}

} // namespace

// Stops the run first; closing the mutex afterwards frees the COM number for another test.
WineCard::~WineCard()
{
    stop();
    if (folderChange_)
        ::FindCloseChangeNotification(folderChange_);
    if (comClaim_)
        ::CloseHandle(comClaim_);
}

// Parallel tests share one Wine server, and so its named objects: the first test to create the
// mutex of a number owns that COM port.
bool WineCard::claimComNumber()
{
    // Tries firstCom_ through lastCom_ inclusive and takes the first free one.
    for (int number = firstCom_; number <= lastCom_; ++number) {
        const std::wstring name = L"glyphfeed-test-com" + std::to_wstring(number);
        if (hasDevice(number))
            continue;
        const HANDLE claim = ::CreateMutexW(nullptr, FALSE, name.c_str());
        // ERROR_ALREADY_EXISTS means another holder made the mutex first; the handle is closed so
        // that only the owner's handle keeps it alive.
        if (claim && ::GetLastError() != ERROR_ALREADY_EXISTS) {
            comClaim_ = claim;
            comNumber_ = number;
            return true;
        }
        if (claim)
            ::CloseHandle(claim);
    }
    return false;
}

std::string WineCard::start(const std::vector<std::string>& options, Milliseconds deadline)
{
    // comClaim_ stays set after stop, so a WineCard starts once at most.
    if (running_ || comClaim_)
        return "already started";
    if (!claimComNumber())
        return "no free COM number";
    // Set up before the launch so no early write is missed; if it fails the handle is null and
    // waitFor falls back to sleeping.
    folderChange_ = ::FindFirstChangeNotificationW(
        folder_.path().wstring().c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE);
    const std::string folder = unixPath(folder_.path());
    if (folder.empty())
        return "not running under Wine: no Linux path for " + folder_.path().string();

    // The script receives the simulator's path, the Linux folder and the COM number, then the
    // caller's options.
    std::vector<std::string> arguments = {CARD_ON_COM_SCRIPT, CARDSIM_PATH, folder, std::to_string(comNumber_)};
    arguments.insert(arguments.end(), options.begin(), options.end());
    if (!startLinuxProgram("/bin/sh", arguments))
        return "cannot start /bin/sh under Wine: error " + std::to_string(::GetLastError());
    running_ = true;

    // Ready once the exit file appears or, with a pid written, the ready file holds a whole line,
    // which its newline shows.
    const auto ready = [this] {
        const std::string line = read("ready");
        return exists("exit") || (exists("pid") && line.find('\n') != std::string::npos);
    };
    // An exit file after the wait means the simulator ended; the reason carries both what it wrote
    // to ready and to errors.
    if (!waitFor(ready, deadline) || exists("exit")) {
        const std::string reason = "cardsim did not start: \"" + read("ready") + read("errors") + "\"";
        stop();
        return reason;
    }
    if (read("ready").rfind(kReadyPrefix, 0) != 0) {
        stop();
        return "cardsim did not report its line: \"" + read("ready") + "\"";
    }
    return {};
}

// Sends the signal to the first line of the pid file; the result tells only whether /bin/kill was
// started.
bool WineCard::signal(const char* name) const
{
    const std::string pid = read("pid");
    if (pid.empty())
        return false;
    return startLinuxProgram("/bin/kill", {std::string("-") + name, pid.substr(0, pid.find('\n'))});
}

bool WineCard::stop(Milliseconds deadline)
{
    if (!running_)
        return true;
    const auto ended = [this] { return exists("exit"); };
    // An exit file already there counts as stopped; otherwise TERM is sent and the exit waited
    // for, and if either fails, KILL is sent with a further 5 s wait.
    bool stopped = exists("exit") || (signal("TERM") && waitFor(ended, deadline));
    if (!stopped) {
        signal("KILL");
        waitFor(ended, Milliseconds(5000));
    }
    // Cleared in every case, so a later stop or the destructor does not signal again.
    running_ = false;
    return stopped;
}

bool WineCard::waitForExit(Milliseconds deadline)
{
    if (!running_)
        return true;
    // On a timeout running_ stays true, so a later stop still signals the simulator.
    if (!waitFor([this] { return exists("exit"); }, deadline))
        return false;
    running_ = false;
    return true;
}

std::string WineCard::device() const
{
    // COM number 7 gives \\.\COM7.
    return "\\\\.\\COM" + std::to_string(comNumber_);
}

CardSimStatus WineCard::status() const
{
    return CardSimStatus::parse(read("status"));
}

CardSimStatus WineCard::waitForStatus(const std::function<bool(const CardSimStatus&)>& done, Milliseconds deadline) const
{
    CardSimStatus current;
    // current is refreshed at each check, so the last status read comes back even after a timeout.
    waitFor([&] { return done(current = status()); }, deadline);
    return current;
}

std::vector<unsigned char> WineCard::image() const
{
    const std::string bytes = read("image");
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::vector<unsigned char> WineCard::image(int cardNumber) const
{
    const std::string bytes = read("image-" + std::to_string(cardNumber));
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// Checks `done` whenever a file in the folder changes, and at least every 50 ms in case a change
// slips between a check and the next wait.
bool WineCard::waitFor(const std::function<bool()>& done, Milliseconds deadline) const
{
    const auto until = Clock::now() + deadline;
    for (;;) {
        if (done())
            return true;
        const auto left = until - Clock::now();
        if (left <= Clock::duration::zero())
            return false;
        const auto wait = std::min<Clock::duration>(left, Milliseconds(50));
        // Rounded up so a fraction of a millisecond left still waits 1 ms instead of 0; 49.2 ms
        // becomes 50.
        const DWORD ms = static_cast<DWORD>(std::chrono::ceil<Milliseconds>(wait).count());
        // After a change the notification is re-armed; a timeout simply loops to check again.
        if (folderChange_ && ::WaitForSingleObject(folderChange_, ms) == WAIT_OBJECT_0)
            ::FindNextChangeNotification(folderChange_);
        else if (!folderChange_)
            ::Sleep(ms);
    }
}

bool WineCard::exists(const std::string& name) const
{
    // The error_code overload returns false on a failure instead of throwing.
    std::error_code ignored;
    return std::filesystem::exists(folder_.path() / name, ignored);
}

std::string WineCard::read(const std::string& name) const
{
    // A missing file gives an empty string.
    std::ifstream in(folder_.path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string commandLineArgument(const std::string& argument)
{
    std::string text = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, plus one more to escape the quote; before any
        // other character they stay as they are.
        text.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        text.push_back(c);
    }
    // Trailing backslashes are doubled so that the closing quote is not escaped.
    text.append(backslashes * 2, '\\');
    return text + "\"";
}

}  // namespace glyphfeed
