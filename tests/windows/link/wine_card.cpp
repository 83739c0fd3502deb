#include "wine_card.h"

#include "card_messages.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;

// Wine's own exports, which turn a Windows path into the Linux one and back.
using UnixFileName = char*(CDECL*)(const WCHAR*);
using DosFileName = WCHAR*(CDECL*)(const char*);

template <typename Function>
Function wineExport(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32"), name)));
}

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

// One argument of a Windows command line, quoted so that it reaches the program's argv unchanged.
std::wstring quoted(const std::string& argument)
{
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        text.append(c == '"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text.push_back(static_cast<unsigned char>(c));
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

// Starts a Linux program under Wine; there is no handle to wait for it.
bool startLinuxProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    const std::wstring path = dosPath(program);
    if (path.empty())
        return false;
    std::wstring commandLine = quoted(program);
    for (const std::string& argument : arguments)
        commandLine += L" " + quoted(argument);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return false;
    if (process.hThread)
        ::CloseHandle(process.hThread);
    if (process.hProcess)
        ::CloseHandle(process.hProcess);
    return true;
}

std::filesystem::path uniqueFolder()
{
    static int made = 0;
    return std::filesystem::temp_directory_path() /
           ("cardsim-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++made));
}

} // namespace

CardStatus CardStatus::parse(const std::string& text)
{
    CardStatus status;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        if (space != std::string::npos)
            status.fields_[line.substr(0, space)] = line.substr(space + 1);
    }
    return status;
}

long long CardStatus::number(const std::string& name) const
{
    const auto found = fields_.find(name);
    return found == fields_.end() ? -1 : std::atoll(found->second.c_str());
}

std::string CardStatus::text(const std::string& name) const
{
    const auto found = fields_.find(name);
    return found == fields_.end() ? std::string() : found->second;
}

WineCard::~WineCard()
{
    stop();
    if (folderChange_)
        ::FindCloseChangeNotification(folderChange_);
    if (comClaim_)
        ::CloseHandle(comClaim_);
    std::error_code ignored;
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
}

// Parallel tests share one Wine server, and so its named objects: the first test to create the
// mutex of a number owns that COM port.
bool WineCard::claimComNumber()
{
    for (int number = 10; number <= 250; ++number) {
        const std::wstring name = L"glyphfeed-test-com" + std::to_wstring(number);
        const HANDLE claim = ::CreateMutexW(nullptr, FALSE, name.c_str());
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
    if (running_ || comClaim_)
        return "already started";
    if (!claimComNumber())
        return "no free COM number";
    folder_ = uniqueFolder();
    std::error_code error;
    if (!std::filesystem::create_directory(folder_, error))
        return "cannot make " + folder_.string() + ": " + error.message();
    folderChange_ = ::FindFirstChangeNotificationW(
        folder_.wstring().c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE);
    const std::string folder = unixPath(folder_);
    if (folder.empty())
        return "not running under Wine: no Linux path for " + folder_.string();

    std::vector<std::string> arguments = {CARD_ON_COM_SCRIPT, CARDSIM_PATH, folder, std::to_string(comNumber_)};
    arguments.insert(arguments.end(), options.begin(), options.end());
    if (!startLinuxProgram("/bin/sh", arguments))
        return "cannot start /bin/sh under Wine: error " + std::to_string(::GetLastError());
    running_ = true;

    const auto ready = [this] {
        const std::string line = read("ready");
        return exists("exit") || (exists("pid") && line.find('\n') != std::string::npos);
    };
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
    bool stopped = exists("exit") || (signal("TERM") && waitFor(ended, deadline));
    if (!stopped) {
        signal("KILL");
        waitFor(ended, Milliseconds(5000));
    }
    running_ = false;
    return stopped;
}

bool WineCard::waitForExit(Milliseconds deadline)
{
    if (!running_)
        return true;
    if (!waitFor([this] { return exists("exit"); }, deadline))
        return false;
    running_ = false;
    return true;
}

std::string WineCard::device() const
{
    return "\\\\.\\COM" + std::to_string(comNumber_);
}

CardStatus WineCard::status() const
{
    return CardStatus::parse(read("status"));
}

CardStatus WineCard::waitForStatus(const std::function<bool(const CardStatus&)>& done, Milliseconds deadline) const
{
    CardStatus current;
    waitFor([&] { return done(current = status()); }, deadline);
    return current;
}

std::vector<unsigned char> WineCard::image() const
{
    const std::string bytes = read("image");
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
        const DWORD ms = static_cast<DWORD>(std::chrono::ceil<Milliseconds>(wait).count());
        if (folderChange_ && ::WaitForSingleObject(folderChange_, ms) == WAIT_OBJECT_0)
            ::FindNextChangeNotification(folderChange_);
        else if (!folderChange_)
            ::Sleep(ms);
    }
}

bool WineCard::exists(const char* name) const
{
    std::error_code ignored;
    return std::filesystem::exists(folder_ / name, ignored);
}

std::string WineCard::read(const char* name) const
{
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
