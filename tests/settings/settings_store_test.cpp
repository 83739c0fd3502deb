/*
 * Tests SettingsStore, which reads a stored value as a number and writes unsigned decimal text,
 * and the readUserSettings and storeSettings calls for the link values, port map and zoom. Faults
 * are made real: a file where the settings folder belongs, a folder where the file belongs, a file
 * size limit in place of a full disk, and a FIFO as the file. Each way of storing must then name
 * the file, the step and the system's reason, and leave the old bytes as they were.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <tuple>

#include "fifo_watch.h"
#include "settings_store.h"
#include "table_rows.h"
#include "upload_test_support.h"
#include "user_settings.h"

namespace glyphfeed {

namespace {

// A default that no row's text parses to, so a row expecting it proves the default was taken
// rather than a number read.
constexpr int kDefault = 77;

// Text of up to nineteen bytes gives its leading number after blanks and one sign, or zero without
// digits; twenty bytes or more, counted as UTF-8 bytes, give kUnreadableStoredValue even when the
// number in it is valid. For example "12" plus five three-byte characters is 17 bytes and reads
// 12, while with six it is 20 bytes and unreadable.
struct ReadCase {
    const char* name;
    const char* line;   // the line of the settings file that holds "Value"; empty for none
    int expected;
};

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
    {"TwentyBytesDoNotFitAndCannotBeRead", "Value=00000000000000000042", kUnreadableStoredValue},
    {"TwentyDigitsCannotBeRead", "Value=12345678901234567890", kUnreadableStoredValue},
    {"ValidNumberWithTooMuchAfterItCannotBeRead", "Value=\"1                   \"", kUnreadableStoredValue},
    {"BytesNotCharactersAreCounted", "Value=12\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89",
     kUnreadableStoredValue},
    {"MultiByteTextThatFits", "Value=12\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89\xe6\xb1\x89", 12},
    {"ListReadsAsItsText", "Value=64, 80", 64},
    {"ByteArrayReadsAsItsText", "Value=@ByteArray(80)", 80},
    {"OtherTypeIsUnreadable", "Value=@Rect(1 2 3 4)", kDefault},
    {"BeyondIntStopsAtItsLimit", "Value=99999999999", 2147483647},
    {"BelowIntStopsShortOfTheLowestInt", "Value=-99999999999", -2147483647},
};

class SettingsStoreRead : public testing::TestWithParam<ReadCase> {};

// Numbers beyond int are clamped, 99999999999 to 2147483647 but -99999999999 to -2147483647; a
// list such as 64, 80 reads as that text and gives 64, a byte array as its bytes, and any other
// stored type, like a missing key, returns the default.
TEST_P(SettingsStoreRead, TakesTheLeadingNumberOfTextThatFitsTwentyBytesAndNoOtherText)
{
    const IsolatedSettings settings;
    settings.writeFile(QByteArray("[General]\n") + GetParam().line + "\n");
    SettingsStore store;
    ASSERT_TRUE(store.open(QStringLiteral("GlyphFeed1")).ok());
    EXPECT_EQ(store.read(QStringLiteral("Value"), kDefault), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsStoreRead, testing::ValuesIn(kReadCases), RowName());

TEST(SettingsStore, WritesUnsignedDecimalTextThatReadsBack)
{
    const IsolatedSettings settings;
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(QStringLiteral("GlyphFeed1")).ok());
        // 4294967295u must come back as that unsigned decimal text, not as a negative number.
        store.write(QStringLiteral("BaudRate"), 57600);
        store.write(QStringLiteral("Number"), 4294967295u);
        // Closing twice in a row, and destroying the store after that, must do no harm.
        store.close();
        store.close();
    }
    EXPECT_EQ(settings.value(QStringLiteral("BaudRate")), QVariant(QStringLiteral("57600")));
    EXPECT_EQ(settings.value(QStringLiteral("Number")), QVariant(QStringLiteral("4294967295")));
    EXPECT_TRUE(settings.fileBytes().contains("BaudRate=57600\n"));
    SettingsStore store;
    ASSERT_TRUE(store.open(QStringLiteral("GlyphFeed1")).ok());
    EXPECT_EQ(store.read(QStringLiteral("BaudRate"), 0), 57600);
}

TEST(SettingsStore, UnopenedOrClosedStoreReadsDefaultsAndWritesNothing)
{
    const IsolatedSettings settings;
    settings.writeFile("[General]\nCardType=80\n");
    SettingsStore store;
    EXPECT_EQ(store.read(QStringLiteral("CardType"), 64), 64);
    store.write(QStringLiteral("CommPort"), 3);
    ASSERT_TRUE(store.open(QStringLiteral("GlyphFeed1")).ok());
    store.close();
    EXPECT_EQ(store.read(QStringLiteral("CardType"), 64), 64);
    store.write(QStringLiteral("CommPort"), 3);
    // Byte-for-byte equality shows that neither the write before open nor the one after close
    // reached the file.
    EXPECT_EQ(settings.fileBytes(), QByteArray("[General]\nCardType=80\n"));
}

// Writes beyond the first bytes of any file fail while it lives, as on a full disk.
class FileSizeLimit {
public:
    // Saves the current limits and ignores SIGXFSZ, so an oversized write fails with EFBIG instead
    // of ending the process; only the soft limit is lowered, keeping the hard one so the
    // destructor may raise it back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is restored before the old handler, so no write meets the limit while SIGXFSZ
    // could still end the process.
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

// A settings file that cannot be stored, as root too: what is in the way, and what a store must
// then report.
struct WriteFault {
    const char* name;
    void (*make)(const IsolatedSettings& settings);
    bool fullDisk;   // the store runs under a file size limit of 8 bytes
    SettingsFailure::Step step;
    // Compared with make_error_code, so the store must report the error in the generic category
    // for the check to pass.
    std::errc reason;
};

// These 22 bytes already exceed the 8-byte limit, so any copy of the file written under the limit
// fails, while the file itself must stay as it was.
constexpr char kOldFile[] = "[General]\nCardType=80\n";

// DiskFull expects file_too_large, the EFBIG that a write past the soft limit returns once SIGXFSZ
// is ignored.
const WriteFault kWriteFaults[] = {
    {"FolderIsAFile",
     [](const IsolatedSettings& settings) {
         // An empty regular file at the path of the settings folder, so making that folder fails
         // with ENOTDIR.
         QFile(QFileInfo(settings.filePath()).absolutePath()).open(QIODevice::WriteOnly);
     },
     false, SettingsFailure::Step::MakeFolder, std::errc::not_a_directory},
    {"FileIsAFolder", [](const IsolatedSettings& settings) { QDir().mkpath(settings.filePath()); }, false,
     SettingsFailure::Step::Read, std::errc::is_a_directory},
    {"DiskFull", [](const IsolatedSettings& settings) { settings.writeFile(kOldFile); }, true,
     SettingsFailure::Step::Write, std::errc::file_too_large},
};

// Every way of storing settings: the store itself, the four link values, a line of the port map.
struct Store {
    const char* name;
    Status<SettingsFailure> (*store)();
};

// The store's failure comes from open or, if open succeeded, from close; the write in between is
// not checked on its own.
const Store kStores[] = {
    {"SettingsStore",
     [] {
         SettingsStore store;
         if (Status<SettingsFailure> opened = store.open(QStringLiteral("GlyphFeed1")); !opened)
             return opened;
         store.write(QStringLiteral("BaudRate"), 57600);
         return store.close();
     }},
    {"LinkSettings",
     [] { return storeSettings({LinkSettings{80, 5, 14400, 7}, true, {{3, "/dev/ttyUSB3"}}, std::nullopt, std::nullopt}); }},
    {"PortMap", [] { return storeSettings(portMapChange({{3, "/dev/ttyUSB3"}})); }},
};

// Combine crosses each fault with each store, nine runs, each named after its fault and store.
class SettingsWriteFault : public testing::TestWithParam<std::tuple<WriteFault, Store>> {};

TEST_P(SettingsWriteFault, StoreTellsWhichFileWhatStepAndTheSystemsReason)
{
    const auto& [fault, store] = GetParam();
    const IsolatedSettings settings;
    fault.make(settings);
    const QByteArray before = settings.fileBytes();
    std::optional<Status<SettingsFailure>> stored;
    {
        // The limit lives only around the store call, so reading the bytes and the assertions run
        // without it.
        std::optional<FileSizeLimit> full;
        if (fault.fullDisk)
            full.emplace(8);
        stored = store.store();
    }
    ASSERT_FALSE(stored->ok());
    const SettingsFailure& failure = stored->failure();
    EXPECT_EQ(failure.file, settings.filePath().toStdString());
    EXPECT_EQ(failure.step, fault.step);
    EXPECT_EQ(failure.status, SettingsFailure::Status::AccessError);
    EXPECT_EQ(failure.systemError, std::make_error_code(fault.reason)) << failure.systemError.message();
    EXPECT_EQ(settings.fileBytes(), before) << "the old file stays whole";
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsWriteFault,
                         testing::Combine(testing::ValuesIn(kWriteFaults), testing::ValuesIn(kStores)),
                         [](const testing::TestParamInfo<std::tuple<WriteFault, Store>>& row) {
                             return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
                         });

TEST(SettingsStore, CloseOfAStoreThatWroteIntoAWritableFolderSucceeds)
{
    const IsolatedSettings settings;
    SettingsStore store;
    ASSERT_TRUE(store.open(QStringLiteral("GlyphFeed1")).ok());
    store.write(QStringLiteral("CommPort"), 3);
    EXPECT_TRUE(store.close().ok());
    EXPECT_EQ(settings.value(QStringLiteral("CommPort")), QVariant(QStringLiteral("3")));
    EXPECT_TRUE(store.close().ok()) << "closing twice is harmless";
}

TEST(SettingsLinkSettings, NoSettingsAtAllGiveCardAOnCom1At28800Number0)
{
    const IsolatedSettings settings;
    // With no file, each of the four values takes its default: card type 64, port 1, 28800 baud,
    // number 0.
    const LinkSettings loaded = readUserSettings().link.settings;
    EXPECT_EQ(loaded.cardType, 64);
    EXPECT_EQ(loaded.commPort, 1);
    EXPECT_EQ(loaded.baudRate, 28800);
    EXPECT_EQ(loaded.cardNumber, 0);
    EXPECT_FALSE(QFile::exists(settings.filePath())) << "reading must not create the file";
}

TEST(SettingsLinkSettings, DamagedFileKeepsWhatCanBeReadAndDefaultsTheRest)
{
    const IsolatedSettings settings;
    // CardType=80 before any group header is kept as a [General] value; the broken header, the NUL
    // and high bytes, the bare backslash, the bare '=' and the line CommPort without '=' yield no
    // port, so it defaults to 1; BaudRate after the real [General] is read; Number has 22 digits,
    // past the twenty-byte limit, so it cannot be read.
    static const char kDamaged[] = "CardType=80\n[Gen\0\xff\xfe\n\\\n=\nCommPort\n[General]\nBaudRate=57600\n"
                                   "Number=1234567890123456789012\n";
    settings.writeFile(QByteArray(kDamaged, sizeof kDamaged - 1));
    const LinkSettings loaded = readUserSettings().link.settings;
    EXPECT_EQ(loaded.cardType, 80);
    EXPECT_EQ(loaded.commPort, 1);
    EXPECT_EQ(loaded.baudRate, 57600);
    EXPECT_EQ(loaded.cardNumber, kUnreadableStoredValue);
}

struct LoadCase {
    const char* name;
    const char* file;
    LinkSettings loaded;
};

// Too-long CardType and BaudRate give kUnreadableStoredValue rather than their defaults, while the
// absent CommPort and Number default to 1 and 0; values outside what a card supports, such as port
// 12 or 12345 baud, are kept as stored.
const LoadCase kLoadCases[] = {
    {"StoredValues", "[General]\nCardType=80\nCommPort=5\nBaudRate=14400\nNumber=7\n", {80, 5, 14400, 7}},
    {"ValuesTooLongCannotBeRead", "[General]\nCardType=00000000000000000080\nBaudRate=00000000000000057600\n",
     {kUnreadableStoredValue, 1, kUnreadableStoredValue, 0}},
    {"CardTypeNotANumberIsZero", "[General]\nCardType=abc\n", {0, 1, 28800, 0}},
    {"ValuesOutsideTheCardsRangesAreKept", "[General]\nCommPort=12\nBaudRate=12345\nNumber=70\n",
     {64, 12, 12345, 70}},
};

class SettingsLinkSettingsLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(SettingsLinkSettingsLoad, ReadsTheFourValuesAsTheStoreReadsNumbers)
{
    const IsolatedSettings settings;
    settings.writeFile(GetParam().file);
    const StoredLinkSettings loaded = readUserSettings().link;
    EXPECT_EQ(valuesOf(loaded.settings), valuesOf(GetParam().loaded));
    // None of these files fails to read, so no failure is reported even where a value cannot be
    // read.
    EXPECT_FALSE(loaded.failure.has_value());
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsLinkSettingsLoad, testing::ValuesIn(kLoadCases), RowName());

TEST(SettingsLinkSettings, FileThatCannotBeReadGivesTheDefaults)
{
    const IsolatedSettings settings;
    // A folder at the file's path makes reading fail with EISDIR; loading reports that and still
    // returns all the defaults.
    QDir().mkpath(settings.filePath());
    const StoredLinkSettings loaded = readUserSettings().link;
    EXPECT_EQ(valuesOf(loaded.settings), valuesOf(LinkSettings{}));
    ASSERT_TRUE(loaded.failure.has_value());
    EXPECT_EQ(loaded.failure->systemError, std::make_error_code(std::errc::is_a_directory));
}

TEST(SettingsLinkSettings, StoredSettingsLoadBackBesideThePortMap)
{
    const IsolatedSettings settings;
    settings.writeFile("[General]\nCardType=64\nNumber=3\n[Ports]\nCOM5=/dev/ttyUSB0\n");
    const LinkSettings chosen{80, 5, 57600, 31};
    // The port map change is empty, so the existing COM5 line must survive the rewrite, while
    // Number 3 becomes 31.
    ASSERT_TRUE(storeSettings({chosen, true, {}, std::nullopt, std::nullopt}).ok());
    EXPECT_EQ(valuesOf(readUserSettings().link.settings), valuesOf(chosen));
    EXPECT_EQ(settings.value(QStringLiteral("Ports/COM5")), QVariant(QStringLiteral("/dev/ttyUSB0")));
}

TEST(SettingsLinkSettings, WithoutAChosenPortTheStoredPortStaysAsItStandsAndMapLinesAreStoredWithTheValues)
{
    const IsolatedSettings settings;
    settings.writeFile("[General]\nCommPort=99999999999999999999\n[Ports]\nCOM1=/dev/ttyUSB0\nCOM2=/dev/ttyUSB1\n");
    // With false here the stored CommPort keeps its unreadable 20-digit text even though the
    // change carries port 1; the map entries remove COM2 by its empty device and add COM3, leaving
    // COM1 untouched.
    const SettingsChange change{LinkSettings{80, 1, 9600, 3}, false, {{2, ""}, {3, "/dev/ttyACM0"}}, std::nullopt, std::nullopt};
    ASSERT_TRUE(storeSettings(change).ok());
    EXPECT_EQ(settings.value(QStringLiteral("CommPort")), QVariant(QStringLiteral("99999999999999999999")));
    EXPECT_EQ(settings.value(QStringLiteral("CardType")), QVariant(QStringLiteral("80")));
    EXPECT_EQ(settings.value(QStringLiteral("Ports/COM1")), QVariant(QStringLiteral("/dev/ttyUSB0")));
    EXPECT_FALSE(settings.value(QStringLiteral("Ports/COM2")).isValid()) << "an empty device removes the line";
    EXPECT_EQ(settings.value(QStringLiteral("Ports/COM3")), QVariant(QStringLiteral("/dev/ttyACM0")));
}

TEST(SettingsWrite, KeepsEveryValueButDropsCommentsAndBlankLines)
{
    const IsolatedSettings settings;
    settings.writeFile("; the adapter on the left\n[General]\nCardType=80\n\n# bus of three\nNumber=2\n[Ports]\nCOM1=/dev/ttyUSB0\n");
    // Storing only a zoom change still rewrites the whole file: every value survives, but comment
    // lines starting with ';' or '#' and blank lines do not.
    ASSERT_TRUE(storeSettings(zoomChange(3)).ok());
    const QByteArray written = settings.fileBytes();
    EXPECT_FALSE(written.contains("adapter")) << written.toStdString();
    EXPECT_FALSE(written.contains("bus of three")) << written.toStdString();
    EXPECT_FALSE(written.contains("\n\n#")) << written.toStdString();
    const UserSettings read = readUserSettings();
    // Number=2 from the old file is kept; CommPort and BaudRate, never stored, read as their
    // defaults 1 and 28800.
    EXPECT_EQ(valuesOf(read.link.settings), valuesOf(LinkSettings{80, 1, 28800, 2}));
    EXPECT_EQ(read.link.portMap[0], "/dev/ttyUSB0");
    EXPECT_EQ(read.zoom, 3);
}

// A settings file that is a FIFO: opening it to read would wait until something writes into it.
class FifoSettingsFile : public testing::Test {
protected:
    // Without the FIFO each test here would only see an ordinary missing file.
    void SetUp() override { ASSERT_TRUE(fifo.made()); }
    // A blocking read open would be released by the watcher's periodic write open, so the run ends
    // and this check reports the wait instead of hanging.
    void TearDown() override { EXPECT_FALSE(fifo.sawReader()) << "waited on the FIFO"; }

    void expectFifoFailure(const SettingsFailure& failure)
    {
        EXPECT_EQ(failure.file, settings.filePath().toStdString());
        EXPECT_EQ(failure.step, SettingsFailure::Step::Read);
        EXPECT_EQ(failure.kind, FileKind::Fifo);
    }

    IsolatedSettings settings;
    // Declared after settings so the FIFO is made at the isolated file path once that exists, and
    // destroyed before it.
    FifoWatch fifo{settings.filePath().toStdString()};
};

TEST_F(FifoSettingsFile, LoadingGivesTheDefaultsAndTheReasonAtOnce)
{
    const StoredLinkSettings loaded = readUserSettings().link;
    EXPECT_EQ(valuesOf(loaded.settings), valuesOf(LinkSettings{}));
    ASSERT_TRUE(loaded.failure.has_value());
    expectFifoFailure(*loaded.failure);
}

TEST_F(FifoSettingsFile, ThePortMapIsItsDefaultAtOnce)
{
    // Even a single port lookup must not open the FIFO; COM3 falls back to /dev/ttyS2.
    EXPECT_EQ(storedComDevice(3), "/dev/ttyS2");
}

TEST_F(FifoSettingsFile, EveryStoreIsRefusedAtOnceAndTheFifoStays)
{
    for (const Store& store : kStores) {
        SCOPED_TRACE(store.name);
        const Status<SettingsFailure> stored = store.store();
        ASSERT_FALSE(stored.ok());
        expectFifoFailure(stored.failure());
        EXPECT_TRUE(QFileInfo(settings.filePath()).exists());
        EXPECT_FALSE(QFileInfo(settings.filePath()).isFile()) << "not replaced by a regular file";
    }
}

}  // namespace

}  // namespace glyphfeed
