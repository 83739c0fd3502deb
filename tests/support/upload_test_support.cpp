/*
 * Keeps upload tests away from the real user's settings with a scratch XDG_CONFIG_HOME, set before
 * main and moved per test by IsolatedSettings. IsolatedSettings reads and writes that folder's
 * settings file through short-lived QSettings objects. The other helpers build fixtures and probe
 * a COM port through the user settings read there.
 */
#include "upload_test_support.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <cstdlib>
#include <sstream>
#include <fstream>

#include "cardsim_process.h"
#include "font_link.h"
#include "upload_sequence.h"
#include "user_settings.h"
#include "scratch_directory.h"
#include "user_settings.h"

namespace glyphfeed {

namespace {

// Set before anything in the process can touch QSettings, the QApplication included.
struct ConfigHomeGuard {
    // A namespace-scope object is built before main; its folder member is made before this body
    // runs, so the path exists when set.
    ConfigHomeGuard() { ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1); }
    ScratchDirectory folder{"fontpush-config"};
};

const ConfigHomeGuard configHome;

}  // namespace

IsolatedSettings::IsolatedSettings() : previousConfigHome_(qgetenv("XDG_CONFIG_HOME"))
{
    ::setenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit().constData(), 1);
}

IsolatedSettings::~IsolatedSettings() { ::setenv("XDG_CONFIG_HOME", previousConfigHome_.constData(), 1); }

std::unique_ptr<QSettings> IsolatedSettings::freshSettings() const
{
    // A new QSettings each call reads what is on disk now, and the one dropped at the end of
    // setValue writes its change out.
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

QString IsolatedSettings::filePath() const
{
    return folder_.path() + QStringLiteral("/Taviq/GlyphFeed1.conf");
}

void IsolatedSettings::writeFile(const QByteArray& text) const
{
    // QFile does not create folders, so the settings folder is made first.
    QDir().mkpath(folder_.path() + QStringLiteral("/Taviq"));
    QFile file(filePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

QByteArray IsolatedSettings::fileBytes() const
{
    QFile file(filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVariant IsolatedSettings::value(const QString& key) const { return freshSettings()->value(key); }

void IsolatedSettings::setValue(const QString& key, const QVariant& value) const
{
    freshSettings()->setValue(key, value);
}

std::vector<unsigned char> writeFontFixture(const std::string& path)
{
    return writePatternFile(path, kUploadedBytes + 3000, 3);
}

Result<FontLibraryImage, LibraryFailure> readWhileGrowing(const std::string& path)
{
    // The ofstream is a temporary closed at the end of the statement, so the extra byte is on disk
    // before the read goes on.
    return FontLibraryImage::read(path, [&path] { std::ofstream(path, std::ios::binary | std::ios::app).put('\0'); });
}

std::string storedComDevice(int com)
{
    return deviceOfCom(readUserSettings().link.portMap, com);
}

LinkParameters uploadParametersOn(const std::string& device)
{
    LinkParameters parameters;
    parameters.port = {0, device};
    parameters.display = {kUploadWidth, kUploadHeight, kUploadColourMode};
    return parameters;
}

bool com1IsFree()
{
    FontLink probe;
    const bool opened = probe.open(uploadParametersOn(storedComDevice(1))).ok();
    // Closed whatever open returned, so a successful probe leaves the port unheld.
    probe.close();
    return opened;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // "a\nb\n" gives {"a", "b"}: getline drops each '\n', and a final one adds no empty line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace glyphfeed
