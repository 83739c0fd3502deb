#include "settings_store.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>
#include <optional>

namespace {

// A value's data must fit a buffer of this many bytes, terminator included.
constexpr int kValueBufferBytes = 20;
// More than the settings file ever holds: a write of this size fails where the file's would.
constexpr std::size_t kProbeBytes = 64 * 1024;

// The text of a value as it stands in the file. A hand-edited value with a comma comes back as a
// list, and some file forms come back as other types.
std::optional<QString> valueText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    if (!value.isValid() || !value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

// Leading blanks and a sign are accepted, reading stops at the first non-digit, no digits give 0;
// a number beyond the range of int stops at its limit.
int leadingNumber(const QByteArray& text)
{
    const char* p = text.constData();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    const long long number = negative ? -magnitude : magnitude;
    return static_cast<int>(number > INT_MAX ? INT_MAX : number);
}

// QSettings tells only that the file could not be read; reading it again finds the system's reason.
std::string readFailure(const QString& path)
{
    QFile file(path);
    const QString reason = file.open(QIODevice::ReadOnly) ? QStringLiteral("cannot be read") : file.errorString();
    return path.toStdString() + ": " + reason.toStdString();
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// QSettings tells only that writing failed; taking the same steps again beside the file finds the
// system's reason: its folder, a new file, room for the text.
std::string writeFailure(const QString& path)
{
    const std::string file = path.toStdString();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    if (error)
        return file + ": cannot make its folder: " + error.message();
    const std::string probePath = file + ".write-test";
    std::string reason = "cannot be written";
    errno = 0;
    if (std::unique_ptr<std::FILE, FileCloser> probe{std::fopen(probePath.c_str(), "wb")}) {
        const std::vector<char> text(kProbeBytes, ' ');
        if (std::fwrite(text.data(), 1, text.size(), probe.get()) != text.size() || std::fflush(probe.get()) != 0)
            reason = std::strerror(errno);
    } else {
        reason = std::strerror(errno);
    }
    std::remove(probePath.c_str());
    return file + ": " + reason;
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() { close(); }

bool SettingsStore::open(const QString& settingsFile)
{
    close();
    failure_.clear();
    std::unique_ptr<QSettings> settings = openUserSettingsFile(settingsFile);
    // A damaged file still opens: what could be parsed is read, and the rest takes its defaults.
    if (settings->status() == QSettings::AccessError) {
        failure_ = readFailure(settings->fileName());
        return false;
    }
    settings_ = std::move(settings);
    return true;
}

int SettingsStore::read(const QString& name, int defaultValue) const
{
    if (!settings_)
        return defaultValue;
    const std::optional<QString> text = valueText(settings_->value(name));
    if (!text)
        return defaultValue;
    const QByteArray bytes = text->toUtf8();
    if (bytes.size() + 1 > kValueBufferBytes)
        return defaultValue;
    return leadingNumber(bytes);
}

void SettingsStore::write(const QString& name, unsigned number)
{
    if (settings_)
        settings_->setValue(name, QString::number(number));
}

bool SettingsStore::close()
{
    if (!settings_)
        return true;
    settings_->sync();
    const bool stored = settings_->status() != QSettings::AccessError;
    if (!stored)
        failure_ = writeFailure(settings_->fileName());
    settings_.reset();
    return stored;
}
