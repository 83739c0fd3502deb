#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "stored_link_settings.h"
#include "settings_store.h"
#include "upload_test_support.h"

namespace {

constexpr int kDefault = 77;

struct ReadCase {
    const char* name;
    const char* line;   // the line of the settings file that holds "Value"; empty for none
    int expected;
};

void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }

// How a value's text in the file becomes a number.
const ReadCase kReadCases[] = {
    {"Missing", "", kDefault},
    {"Plain", "Value=57600", 57600},
    {"Quoted", "Value=\"64\"", 64},
    {"LeadingBlanksAndSign", "Value=\"  -12\"", -12},
    {"PlusSign", "Value=+5", 5},
    {"StopsAtFirstNonDigit", "Value=38400baud", 38400},
    {"NoDigitsGiveZero", "Value=abc", 0},
    {"EmptyGivesZero", "Value=", 0},
    {"NineteenBytesFit", "Value=0000000000000000042", 42},
    {"TwentyBytesDoNotFit", "Value=00000000000000000042", kDefault},
    {"BytesNotCharactersAreCounted", "Value=12\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89",
     kDefault},
    {"MultiByteTextThatFits", "Value=12\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89", 12},
    {"ListReadsAsItsText", "Value=64, 80", 64},
    {"ByteArrayReadsAsItsText", "Value=@ByteArray(80)", 80},
    {"OtherTypeIsUnreadable", "Value=@Rect(1 2 3 4)", kDefault},
    {"BeyondIntStopsAtItsLimit", "Value=99999999999", 2147483647},
    {"BelowIntStopsAtItsLimit", "Value=-99999999999", -2147483647 - 1},
};

class SettingsStoreRead : public testing::TestWithParam<ReadCase> {};

TEST_P(SettingsStoreRead, TakesTheLeadingNumberOfTextThatFitsTwentyBytes)
{
    const IsolatedSettings settings;
    settings.writeFile(QByteArray("[General]\n") + GetParam().line + "\n");
    SettingsStore store;
    ASSERT_TRUE(store.open(QStringLiteral("GlyphFeed1")));
    EXPECT_EQ(store.read(QStringLiteral("Value"), kDefault), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsStoreRead, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(SettingsStore, WritesUnsignedDecimalTextThatReadsBack)
{
    const IsolatedSettings settings;
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(QStringLiteral("GlyphFeed1")));
        store.write(QStringLiteral("BaudRate"), 57600);
        store.write(QStringLiteral("Number"), 4294967295u);
        store.close();
        store.close();
    }
    EXPECT_EQ(settings.value(QStringLiteral("BaudRate")), QVariant(QStringLiteral("57600")));
    EXPECT_EQ(settings.value(QStringLiteral("Number")), QVariant(QStringLiteral("4294967295")));
    EXPECT_TRUE(settings.fileBytes().contains("BaudRate=57600\n"));
    SettingsStore store;
    ASSERT_TRUE(store.open(QStringLiteral("GlyphFeed1")));
    EXPECT_EQ(store.read(QStringLiteral("BaudRate"), 0), 57600);
}

TEST(SettingsStore, UnopenedOrClosedStoreReadsDefaultsAndWritesNothing)
{
    const IsolatedSettings settings;
    settings.writeFile("[General]\nCardType=80\n");
    SettingsStore store;
    EXPECT_EQ(store.read(QStringLiteral("CardType"), 64), 64);
    store.write(QStringLiteral("CommPort"), 3);
    ASSERT_TRUE(store.open(QStringLiteral("GlyphFeed1")));
    store.close();
    EXPECT_EQ(store.read(QStringLiteral("CardType"), 64), 64);
    store.write(QStringLiteral("CommPort"), 3);
    EXPECT_EQ(settings.fileBytes(), QByteArray("[General]\nCardType=80\n"));
}

// Makes the settings file impossible to write, as root too, and undoes it when it goes.
struct WriteFault {
    const char* name;
    void (*make)(const IsolatedSettings& settings);
    bool opens;          // whether the store still opens for writing
    const char* reason;  // a part of failure()
};

void PrintTo(const WriteFault& row, std::ostream* out) { *out << row.name; }

// Writes beyond the first bytes of any file fail while it lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

const WriteFault kWriteFaults[] = {
    {"FolderIsAFile",
     [](const IsolatedSettings& settings) {
         QFile(QFileInfo(settings.filePath()).absolutePath()).open(QIODevice::WriteOnly);
     },
     true, "cannot make its folder: Not a directory"},
    {"FileIsAFolder", [](const IsolatedSettings& settings) { QDir().mkpath(settings.filePath()); }, false,
     "GlyphFeed1.conf: "},
};

class SettingsStoreWriteFault : public testing::TestWithParam<WriteFault> {};

TEST_P(SettingsStoreWriteFault, CloseTellsThatNothingWasStoredAndWhy)
{
    const IsolatedSettings settings;
    GetParam().make(settings);
    SettingsStore store;
    const bool opened = store.open(QStringLiteral("GlyphFeed1"));
    EXPECT_EQ(opened, GetParam().opens);
    if (opened) {
        store.write(QStringLiteral("CommPort"), 3);
        EXPECT_FALSE(store.close());
    }
    EXPECT_EQ(store.failure().rfind(settings.filePath().toStdString(), 0), 0u) << store.failure();
    EXPECT_NE(store.failure().find(GetParam().reason), std::string::npos) << store.failure();
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsStoreWriteFault, testing::ValuesIn(kWriteFaults),
                         [](const testing::TestParamInfo<WriteFault>& info) { return std::string(info.param.name); });

TEST(SettingsStore, WriteThatDoesNotFitTheDiskIsReported)
{
    const IsolatedSettings settings;
    settings.writeFile("[General]\nCardType=80\n");
    SettingsStore store;
    ASSERT_TRUE(store.open(QStringLiteral("GlyphFeed1")));
    store.write(QStringLiteral("BaudRate"), 57600);
    bool closed = true;
    {
        const FileSizeLimit full(8);
        closed = store.close();
    }
    EXPECT_FALSE(closed);
    EXPECT_NE(store.failure().find(": File too large"), std::string::npos) << store.failure();
    EXPECT_EQ(settings.fileBytes(), QByteArray("[General]\nCardType=80\n")) << "the old file stays whole";
}

TEST(SettingsStore, CloseOfAStoreThatWroteIntoAWritableFolderSucceeds)
{
    const IsolatedSettings settings;
    SettingsStore store;
    ASSERT_TRUE(store.open(QStringLiteral("GlyphFeed1")));
    store.write(QStringLiteral("CommPort"), 3);
    EXPECT_TRUE(store.close());
    EXPECT_TRUE(store.failure().empty());
    EXPECT_TRUE(store.close()) << "closing twice is harmless";
}

TEST(SettingsLinkSettings, NoSettingsAtAllGiveCardAOnCom1At28800Number0)
{
    const IsolatedSettings settings;
    const LinkSettings loaded = loadLinkSettings();
    EXPECT_EQ(loaded.cardType, 64);
    EXPECT_EQ(loaded.commPort, 1);
    EXPECT_EQ(loaded.baudRate, 28800);
    EXPECT_EQ(loaded.cardNumber, 0);
    EXPECT_FALSE(QFile::exists(settings.filePath())) << "reading must not create the file";
}

TEST(SettingsLinkSettings, DamagedFileKeepsWhatCanBeReadAndDefaultsTheRest)
{
    const IsolatedSettings settings;
    static const char kDamaged[] = "CardType=80\n[Gen\0\xff\xfe\n\\\n=\nCommPort\n[General]\nBaudRate=57600\n"
                                   "Number=1234567890123456789012\n";
    settings.writeFile(QByteArray(kDamaged, sizeof kDamaged - 1));
    const LinkSettings loaded = loadLinkSettings();
    EXPECT_EQ(loaded.cardType, 80);
    EXPECT_EQ(loaded.commPort, 1);
    EXPECT_EQ(loaded.baudRate, 57600);
    EXPECT_EQ(loaded.cardNumber, 0);
}

}  // namespace
