/*
 * Checks how FontLibraryImage::read turns hz16.lib in a scratch folder into the kLibrarySize-byte
 * image sent block by block. A short file is padded with zeros and flagged, and a longer one is
 * cut to its first kLibrarySize bytes. A missing, empty or non-regular file is refused with its
 * path and kind, and a file changed during the read is refused as Changing. Each test writes a
 * fresh patterned file, reads it, and compares the concatenated blocks with the bytes written.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "font_library_image.h"
#include "scratch_directory.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

// Fills the file with a pattern that repeats every 256 bytes but shifts by one each kibibyte, so
// bytes taken from a wrong offset usually differ; the returned copy is what the comparisons
// expect.
std::vector<std::uint8_t> writeBytes(const std::string& path, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 1024);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The whole image as the card would receive it, block by block.
std::vector<std::uint8_t> sentBytes(const FontLibraryImage& image)
{
    // Concatenates blocks 0 to kFontBlockCount - 1 in order; the tests expect the result to be
    // exactly kLibrarySize bytes.
    std::vector<std::uint8_t> sent;
    for (int block = 0; block < kFontBlockCount; ++block) {
        const FontBlock bytes = image.block(block);
        sent.insert(sent.end(), bytes.begin(), bytes.end());
    }
    return sent;
}

using What = LibraryFailure::What;

// Each row states all four failure fields and the test compares every one, so rows that do not use
// kind or error give Other and 0.
struct RefusedCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    What what;
    FileKind kind;  // with NotRegular
    int error;      // with System
};

// Missing makes nothing, so the read's own system error ENOENT is expected; Empty creates a
// zero-byte file, which is refused rather than padded.
const RefusedCase kRefusedCases[] = {
    {"Missing", [](const std::string&) {}, What::System, FileKind::Other, ENOENT},
    {"Empty", [](const std::string& path) { std::ofstream{path}; }, What::Empty, FileKind::Other, 0},
    // Each kind that is no regular file, and that none is waited on, is the platform's read's to tell.
    {"Directory", [](const std::string& path) { std::filesystem::create_directory(path); }, What::NotRegular,
     FileKind::Directory, 0},
};

class FontLibraryRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(FontLibraryRefused, WithThePathAndWhatItIs)
{
    const RefusedCase& row = GetParam();
    const ScratchDirectory folder("font-image-test");
    const std::string path = folder.file("hz16.lib");
    row.make(path);
    const auto image = FontLibraryImage::read(path);
    // The result converts to false on failure, and failure() then carries the path exactly as it
    // was passed.
    ASSERT_FALSE(image);
    EXPECT_EQ(image.failure().path, path);
    EXPECT_EQ(image.failure().what, row.what);
    EXPECT_EQ(image.failure().kind, row.kind);
    EXPECT_EQ(image.failure().error, row.error);
}

INSTANTIATE_TEST_SUITE_P(Files, FontLibraryRefused, testing::ValuesIn(kRefusedCases), RowName());

TEST(FontLibraryImage, OfAShortFileIsFilledUpWithZeros)
{
    const ScratchDirectory folder("font-image-test");
    const auto bytes = writeBytes(folder.file("hz16.lib"), 3500);
    const auto image = FontLibraryImage::read(folder.file("hz16.lib"));
    ASSERT_TRUE(image);
    std::vector<std::uint8_t> expected = bytes;
    // Bytes past the 3500 in the file must come out as zeros, up to kLibrarySize.
    expected.resize(kLibrarySize, 0);
    EXPECT_EQ(sentBytes(*image), expected);
    EXPECT_TRUE(image->isShort());
    EXPECT_EQ(image->bytesInFile(), 3500u);
}

TEST(FontLibraryImage, OfAWholeLibraryIsNotShort)
{
    const ScratchDirectory folder("font-image-test");
    const std::string path = folder.file("hz16.lib");
    // One byte less than a library already counts as short, while exactly kLibrarySize does not;
    // the same path is rewritten on each pass.
    for (const std::size_t size : {kLibrarySize - 1, kLibrarySize}) {
        SCOPED_TRACE(size);
        writeBytes(path, size);
        const auto image = FontLibraryImage::read(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->isShort(), size < kLibrarySize);
        EXPECT_EQ(image->bytesInFile(), size);
    }
}

// What a program still writing the library may do to it while fontpush reads it.
struct ChangeCase {
    const char* name;
    std::function<void(const std::string& path)> change;
};

const ChangeCase kChangeCases[] = {
    {"Grows", [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::app).put('x'); }},
    {"IsCutShort", [](const std::string& path) { std::filesystem::resize_file(path, 1024); }},
    // The same size, written again: only its modification time tells (set a second back, so that
    // the clock's granularity cannot hide it).
    {"IsRewrittenInPlace",
     [](const std::string& path) {
         std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out).put('x');
         struct stat status {};
         ASSERT_EQ(::stat(path.c_str(), &status), 0);
         // UTIME_OMIT in the first entry leaves the access time alone, so only the modification
         // time moves.
         const struct timespec times[2] = {{0, UTIME_OMIT}, {status.st_mtim.tv_sec - 1, status.st_mtim.tv_nsec}};
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
     }},
};

class FontLibraryChanging : public testing::TestWithParam<ChangeCase> {};

TEST_P(FontLibraryChanging, WhileItIsReadIsRefused)
{
    const ScratchDirectory folder("font-image-test");
    const std::string path = folder.file("hz16.lib");
    // Both a file shorter than a library and one longer than it must be caught, so a change counts
    // even in a file whose bytes beyond kLibrarySize are not part of the image.
    for (const std::size_t size : {std::size_t(3000), kLibrarySize + 100}) {
        SCOPED_TRACE(size);
        writeBytes(path, size);
        // The second argument makes the row's change happen during the read.
        const auto image = FontLibraryImage::read(path, [&] { GetParam().change(path); });
        ASSERT_FALSE(image);
        EXPECT_EQ(image.failure().what, What::Changing);
        EXPECT_EQ(image.failure().path, path);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, FontLibraryChanging, testing::ValuesIn(kChangeCases), RowName());

TEST(FontLibraryImage, OfALongerReadOnlyFileIsItsFirst523264Bytes)
{
    const ScratchDirectory folder("font-image-test");
    const std::string path = folder.file("hz16.lib");
    const auto bytes = writeBytes(path, kLibrarySize + 5000);
    // Made read-only, so reading must not need write access.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const auto image = FontLibraryImage::read(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(sentBytes(*image), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + kLibrarySize));
}

TEST(FontLibraryImage, KeepsWhatWasReadWhenTheFileIsRewritten)
{
    const ScratchDirectory folder("font-image-test");
    const std::string path = folder.file("hz16.lib");
    const auto before = writeBytes(path, kLibrarySize);
    const auto image = FontLibraryImage::read(path);
    ASSERT_TRUE(image);
    // After the rewrite the image must still give the bytes read before, so it must not depend on
    // the file staying as it was.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "replaced";
    EXPECT_EQ(sentBytes(*image), before);
}

} // namespace

}  // namespace glyphfeed
