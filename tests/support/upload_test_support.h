#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

class QSettings;
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "card_facts.h"
#include "font_library_image.h"
#include "link_parameters.h"

namespace glyphfeed {

// The user settings of one test, in a fresh temporary folder: XDG_CONFIG_HOME points there while it
// lives, so a test never reads or writes the real user's settings.
class IsolatedSettings {
public:
    IsolatedSettings();
    ~IsolatedSettings();
    IsolatedSettings(const IsolatedSettings&) = delete;
    IsolatedSettings& operator=(const IsolatedSettings&) = delete;

    QString filePath() const;
    // Replaces the settings file with this text, as a user editing it by hand would.
    void writeFile(const QByteArray& text) const;
    QByteArray fileBytes() const;
    // A value as stored, read through a fresh QSettings; invalid when absent.
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value) const;

private:
    std::unique_ptr<QSettings> freshSettings() const;

    QByteArray previousConfigHome_;
    QTemporaryDir folder_;
};

// The four values of link settings, to compare them and print them when a test fails.
inline std::array<int, 4> valuesOf(const LinkSettings& settings)
{
    return {settings.cardType, settings.commPort, settings.baudRate, settings.cardNumber};
}

// A font library of 523,264 bytes and a little more, in a known pattern; returns its bytes.
std::vector<unsigned char> writeFontFixture(const std::string& path);

inline constexpr std::size_t kUploadedBytes = 523264;

// How long a card has to answer in the tests of an upload: one that does not answer fails in five
// attempts of the frame's line time and this.
inline constexpr int kTestReadTimeoutMs = 100;

// Reads the library as an upload does, while a program still writing it adds to it: between the
// read and the second look at the file, a byte is appended.
Result<FontLibraryImage, LibraryFailure> readWhileGrowing(const std::string& path);

// The device COM`com` stands for in the user's settings, as an upload reads it.
std::string storedComDevice(int com);

// What an upload opens the link with on `device`: the default settings, the upload's display.
LinkParameters uploadParametersOn(const std::string& device);

// Whether COM1, as the user's port map names it, can be opened now, that is nobody holds it.
bool com1IsFree();

// The lines of a program's output, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace glyphfeed
