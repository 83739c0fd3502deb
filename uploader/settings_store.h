#pragma once

#include <QString>
#include <memory>

class QSettings;

// The per-user store of the link settings: QSettings of organisation "Taviq" with the section as
// the application name ($XDG_CONFIG_HOME/Taviq/<section>.conf on Linux). Every value is decimal text.
class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool open(const QString& section);
    // The decimal number at the start of the value's text; `defaultValue` when the value is missing,
    // is no text, or its text does not fit the 20-byte buffer with its terminator.
    int read(const QString& name, int defaultValue) const;
    // Stores the number as unsigned decimal text.
    void write(const QString& name, unsigned number);
    // Writes what was changed to disk; harmless when not open or closed twice.
    void close();

private:
    std::unique_ptr<QSettings> settings_;
};

inline constexpr char kSettingsOrganization[] = "Taviq";
inline constexpr char kSettingsSection[] = "GlyphFeed1";
