#include "settings_store.h"

#include <QSettings>
#include <QStringList>
#include <climits>
#include <optional>

#include "card_facts.h"
#include "settings_file_checks.h"

namespace {

// A value's data must fit a buffer of this many bytes, terminator included.
constexpr int kValueBufferBytes = 20;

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
// a number beyond the range of int stops at its limit, which below 0 is -INT_MAX: the lowest int
// stands for text too long to read.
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
        if (magnitude > INT_MAX)
            magnitude = INT_MAX;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() { close(); }

Status<SettingsFailure> SettingsStore::open(const QString& settingsFile)
{
    close();
    auto opened = openUserSettingsFile(settingsFile);
    if (!opened)
        return opened.failure();
    std::unique_ptr<QSettings>& settings = *opened;
    // A damaged file still opens: what could be parsed is read, and the rest takes its defaults.
    if (settings->status() == QSettings::AccessError)
        return readFailure(*settings);
    settings_ = std::move(settings);
    return Done{};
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
        return kUnreadableStoredValue;
    return leadingNumber(bytes);
}

void SettingsStore::write(const QString& name, unsigned number)
{
    if (settings_)
        settings_->setValue(name, QString::number(number));
}

void SettingsStore::writeText(const QString& name, const QString& text)
{
    if (!settings_)
        return;
    if (text.isEmpty())
        settings_->remove(name);
    else
        settings_->setValue(name, text);
}

Status<SettingsFailure> SettingsStore::close()
{
    if (!settings_)
        return Done{};
    const std::unique_ptr<QSettings> settings = std::move(settings_);
    settings->sync();
    if (settings->status() == QSettings::AccessError)
        return writeFailure(*settings);
    return Done{};
}
