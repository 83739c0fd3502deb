/*
 * Checks how the program chooses its starting font library. An argument, or a hz16.lib in the
 * working folder, is used without asking; otherwise a chooser opens, and the folder of its choice
 * is stored in the user settings. Each test points XDG_CONFIG_HOME at a scratch folder and works
 * from another, so settings and relative names stay in scratch space. A ChooserDriver, built with
 * a file or with nullopt, answers the chooser and records in seen what each chooser showed;
 * nullopt results in no choice.
 */
#include <QApplication>
#include <QFileDialog>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>

#include "chooser_driver.h"
#include "font_library_chooser.h"
#include "scratch_directory.h"
#include "user_settings.h"

namespace glyphfeed {

namespace {

// Canonical paths compare equal however the same file was spelled; a missing file gives an empty
// string.
QString canonicalPath(const QString& path) { return QFileInfo(path).canonicalFilePath(); }
QString canonicalPath(const std::filesystem::path& path) { return canonicalPath(QString::fromStdString(path.string())); }

// Only the file's existence matters, not its content.
void touch(const std::filesystem::path& path) { std::ofstream(path) << "font"; }

// As the programs start: the chooser handed the folder the user's settings remember, which keep the
// folder of a choice.
std::string startingFontLibrary(const std::optional<std::string>& argument)
{
    // withLastLibraryFolder hands the remembered folder to the lambda as a mutable string; a
    // cancelled chooser gives nullopt, which falls back to kFontLibraryFileName.
    return withLastLibraryFolder([&](std::string& folder) { return glyphfeed::offeredFontLibrary(argument, folder); })
        .value_or(kFontLibraryFileName);
}

// Like startingFontLibrary but without the fallback, so a cancel shows as nullopt.
std::optional<std::string> offeredFontLibrary(const std::optional<std::string>& argument)
{
    return withLastLibraryFolder([&](std::string& folder) { return glyphfeed::offeredFontLibrary(argument, folder); });
}

class StartingFontLibrary : public testing::Test {
protected:
    // Keeps any earlier XDG_CONFIG_HOME before pointing it at config_, so TearDown can restore it
    // or unset it.
    void SetUp() override
    {
        if (const char* home = std::getenv("XDG_CONFIG_HOME"))
            previousConfigHome_ = home;
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (previousConfigHome_)
            ::setenv("XDG_CONFIG_HOME", previousConfigHome_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    // An invalid QVariant means no folder has been remembered.
    QVariant remembered() const { return settingsFile().value(QString::fromLatin1(kLastLibraryFolderKey)); }
    void remember(const QString& folder) const
    {
        settingsFile().setValue(QString::fromLatin1(kLastLibraryFolderKey), folder);
    }
    // Opens the INI file at the place userSettingsLocation gives, so tests read and seed what the
    // program stores.
    static QSettings settingsFile()
    {
        return QSettings(userSettingsLocation(QString::fromLatin1(kUserSettingsFile)), QSettings::IniFormat);
    }

    std::optional<std::string> previousConfigHome_;
    // Members are built in order, so inHome_ enters home_ after the folders exist, and it is
    // destroyed before them.
    ScratchDirectory config_{"chooser-config"};
    ScratchDirectory fonts_{"chooser-fonts"};
    ScratchDirectory home_{"chooser-home"};
    WorkingDirectoryScope inHome_{home_.path()};
};

TEST_F(StartingFontLibrary, AFileOnTheCommandLineIsUsedAsGivenWithoutAChooser)
{
    ChooserDriver driver(std::nullopt);
    // Absolute, relative and bare names all come back unchanged, and none of them has to exist.
    for (const char* argument : {"/media/usb/hz16.lib", "other.lib", "hz16.lib"}) {
        SCOPED_TRACE(argument);
        EXPECT_EQ(startingFontLibrary(std::string(argument)), argument);
    }
    // Even with hz16.lib present in the working folder, the argument wins.
    touch("hz16.lib");
    EXPECT_EQ(startingFontLibrary(std::string("other.lib")), "other.lib");
    EXPECT_TRUE(driver.seen.empty());
}

TEST_F(StartingFontLibrary, ALibraryInTheWorkingFolderIsUsedByItsNameWithoutAChooser)
{
    touch("hz16.lib");
    ChooserDriver driver(fonts_.file("unused.lib"));
    EXPECT_EQ(startingFontLibrary(std::nullopt), "hz16.lib");
    EXPECT_TRUE(driver.seen.empty());
    // Using the working folder's file remembers nothing.
    EXPECT_FALSE(remembered().isValid());
}

TEST_F(StartingFontLibrary, WithoutOneTheChooserOffersLibrariesInTheWorkingFolderAndItsChoiceIsUsedAndRemembered)
{
    touch(fonts_.file("card fonts.lib"));
    ChooserDriver driver(fonts_.file("card fonts.lib"));
    // Compared canonically, so different spellings of the same file still match.
    EXPECT_EQ(canonicalPath(QString::fromStdString(startingFontLibrary(std::nullopt))),
              canonicalPath(fonts_.path() / "card fonts.lib"));
    ASSERT_EQ(driver.seen.size(), 1u);
    const ChooserDriver::Seen& seen = driver.seen.front();
    EXPECT_EQ(seen.title, QStringLiteral("选择汉字库文件"));
    // With nothing remembered, the chooser opens in the working folder, home_.
    EXPECT_EQ(seen.directory, canonicalPath(home_.path()));
    ASSERT_GE(seen.filters.size(), 2);
    // The first filter offers hz16.lib by name, the second any .lib file.
    EXPECT_TRUE(seen.filters[0].endsWith(QStringLiteral("(hz16.lib)"))) << seen.filters[0].toStdString();
    EXPECT_TRUE(seen.filters[1].endsWith(QStringLiteral("(*.lib)"))) << seen.filters[1].toStdString();
    EXPECT_EQ(seen.mode, QFileDialog::ExistingFile);
    // The folder of the chosen file, not the file itself, is remembered.
    EXPECT_EQ(canonicalPath(remembered().toString()), canonicalPath(fonts_.path()));
}

TEST_F(StartingFontLibrary, TheChooserStartsInTheFolderChosenFromLastTime)
{
    remember(QString::fromStdString(fonts_.path().string()));
    touch(fonts_.file("hz16.lib"));
    ChooserDriver driver(fonts_.file("hz16.lib"));
    startingFontLibrary(std::nullopt);
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(driver.seen.front().directory, canonicalPath(fonts_.path()));
}

TEST_F(StartingFontLibrary, AFolderChosenFromLastTimeThatIsGoneGivesWayToTheWorkingFolder)
{
    // The remembered folder does not exist, so the chooser falls back to the working folder.
    remember(QString::fromStdString((fonts_.path() / "removed").string()));
    ChooserDriver driver(std::nullopt);
    startingFontLibrary(std::nullopt);
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(driver.seen.front().directory, canonicalPath(home_.path()));
}

TEST_F(StartingFontLibrary, CancelLeavesTheLibraryInTheWorkingFolderAndRemembersNothing)
{
    remember(QString::fromStdString(fonts_.path().string()));
    ChooserDriver driver(std::nullopt);
    // Cancelling yields hz16.lib although no such file is in home_, and leaves the earlier
    // remembered folder unchanged.
    EXPECT_EQ(startingFontLibrary(std::nullopt), "hz16.lib");
    EXPECT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(remembered().toString(), QString::fromStdString(fonts_.path().string()));
}

TEST_F(StartingFontLibrary, TheOfferedLibraryIsNoneWhenTheChooserIsCancelledAndTheSameChoiceOtherwise)
{
    {
        ChooserDriver driver(std::nullopt);
        EXPECT_EQ(offeredFontLibrary(std::nullopt), std::nullopt);
        EXPECT_EQ(driver.seen.size(), 1u);
    }
    ChooserDriver driver(std::nullopt);
    // An argument skips the chooser and is returned as given.
    EXPECT_EQ(offeredFontLibrary(std::string("other.lib")), "other.lib");
    touch("hz16.lib");
    EXPECT_EQ(offeredFontLibrary(std::nullopt), "hz16.lib");
    EXPECT_TRUE(driver.seen.empty());
}

}  // namespace

}  // namespace glyphfeed
