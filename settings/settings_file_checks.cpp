#include "settings_file_checks.h"

#include <QSettings>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace glyphfeed {

namespace {

// More than the settings file ever holds: a write of this size fails where the file's would.
constexpr std::size_t kProbeBytes = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// Opens `path` as `mode` says; the system's reason when it cannot.
std::error_code openError(const std::string& path, const char* mode)
{
    errno = 0;
    return File{std::fopen(path.c_str(), mode)} ? std::error_code() : lastError();
}

// Reads the first byte of `path`; the system's reason when it cannot (a folder opens, but does not read).
std::error_code readError(const std::string& path)
{
    errno = 0;
    const File file{std::fopen(path.c_str(), "rb")};
    if (!file)
        return lastError();
    std::fgetc(file.get());
    return std::ferror(file.get()) ? lastError() : std::error_code();
}

// Writes a file of the probe's size at `path` and removes it again.
std::error_code probeWrite(const std::string& path)
{
    std::error_code error;
    errno = 0;
    if (File probe{std::fopen(path.c_str(), "wb")}) {
        const std::vector<char> text(kProbeBytes, ' ');
        if (std::fwrite(text.data(), 1, text.size(), probe.get()) != text.size() || std::fflush(probe.get()) != 0)
            error = lastError();
    } else {
        error = lastError();
    }
    std::remove(path.c_str());
    return error;
}

SettingsFailure::Status statusOf(const QSettings& settings)
{
    switch (settings.status()) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        return SettingsFailure::Status::AccessError;
    case QSettings::FormatError:
        return SettingsFailure::Status::FormatError;
    }
    return SettingsFailure::Status::NoError;
}

}  // namespace

std::optional<SettingsFailure> notRegularFile(const std::string& path)
{
    // A file that cannot be looked at is left to the read, which tells why.
    const auto kind = fileKindAt(path, Links::Followed);
    if (!kind || *kind == FileKind::Regular)
        return std::nullopt;
    SettingsFailure failure{path, SettingsFailure::Step::Read, SettingsFailure::Status::AccessError, {}, *kind};
    if (*kind == FileKind::Directory)
        failure.systemError = std::make_error_code(std::errc::is_a_directory);
    return failure;
}

SettingsFailure readFailure(const QSettings& settings)
{
    const std::string file = settings.fileName().toStdString();
    return {file, SettingsFailure::Step::Read, statusOf(settings), readError(file)};
}

SettingsFailure writeFailure(const QSettings& settings)
{
    SettingsFailure failure{settings.fileName().toStdString(), SettingsFailure::Step::MakeFolder, statusOf(settings),
                            {}};
    std::filesystem::create_directories(std::filesystem::path(failure.file).parent_path(), failure.systemError);
    if (failure.systemError)
        return failure;
    failure.step = SettingsFailure::Step::Write;
    // An existing file is replaced only when it may be written.
    std::error_code unknown;
    if (std::filesystem::exists(failure.file, unknown))
        failure.systemError = openError(failure.file, "r+b");
    if (!failure.systemError)
        failure.systemError = probeWrite(failure.file + ".write-test");
    return failure;
}

}  // namespace glyphfeed
