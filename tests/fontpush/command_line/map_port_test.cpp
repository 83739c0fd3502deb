/*
 * Calls runMapPort directly with isolated settings and captured streams, against a settings
 * location that cannot be stored into. Each MapFault row damages that location before the call and
 * builds the exact stderr line expected. The test then checks for status 1, that line and an empty
 * stdout.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "captured_output.h"
#include "table_rows.h"
#include "user_stored_settings.h"
#include "upload_test_support.h"

namespace glyphfeed {

namespace {

// A settings file that --map cannot store into, and the line that must say why.
struct MapFault {
    const char* name;
    void (*make)(const IsolatedSettings& settings);
    std::string (*reported)(const IsolatedSettings& settings);
};

// The folder that would hold the settings file, as an absolute path.
std::string folderOf(const IsolatedSettings& settings)
{
    return QFileInfo(settings.filePath()).absolutePath().toStdString();
}

// FolderIsAFile puts a regular file where the settings folder belongs, so creating the folder
// fails with ENOTDIR.
const MapFault kMapFaults[] = {
    {"FolderIsAFile",
     [](const IsolatedSettings& settings) {
         QFile(QString::fromStdString(folderOf(settings))).open(QIODevice::WriteOnly);
     },
     [](const IsolatedSettings& settings) {
         return "fontpush: 无法写入 " + settings.filePath().toStdString() + ": 无法创建文件夹 " + folderOf(settings) +
                ": Not a directory\n";
     }},
    {"FileIsAFolder", [](const IsolatedSettings& settings) { QDir().mkpath(settings.filePath()); },
     [](const IsolatedSettings& settings) {
         // A folder standing at the file's own path makes the read fail first, with EISDIR, before
         // any write is tried.
         return "fontpush: 无法读取 " + settings.filePath().toStdString() + ": Is a directory\n";
     }},
};

class FontpushMapFault : public testing::TestWithParam<MapFault> {};

TEST_P(FontpushMapFault, SaysWhichFileAndWhyWithStatusOne)
{
    const IsolatedSettings settings;
    GetParam().make(settings);
    CapturedOutput out;
    CapturedOutput err;
    EXPECT_EQ(runMapPort(LinkPort{4, "/dev/ttyUSB7"}, out.file(), err.file()), 1);
    EXPECT_EQ(err.text(), GetParam().reported(settings));
    EXPECT_EQ(out.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Faults, FontpushMapFault, testing::ValuesIn(kMapFaults), RowName());

}  // namespace

}  // namespace glyphfeed
