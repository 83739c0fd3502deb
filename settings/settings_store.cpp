#include "settings_store.h"

#include <QSettings>
#include <QStringList>
#include <optional>

#include "link_setting_rules.h"
#include "settings_file_checks.h"

namespace glyphfeed {

namespace {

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
    return storedNumber(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), defaultValue);
}

std::string SettingsStore::readText(const QString& name) const
{
    if (!settings_)
        return {};
    const QVariant value = settings_->value(name);
    // An unquoted text with a comma comes back split at the comma.
    const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                                  : value.toString();
    return text.toStdString();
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

}  // namespace glyphfeed
