#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "font_library_image.h"
#include "scratch_directory.h"

namespace {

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
    std::vector<std::uint8_t> sent;
    for (int block = 0; block < kFontBlockCount; ++block) {
        const FontBlock bytes = image.block(block);
        sent.insert(sent.end(), bytes.begin(), bytes.end());
    }
    return sent;
}

struct RefusedCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
};

void PrintTo(const RefusedCase& row, std::ostream* out)
{
    *out << row.name;
}

const RefusedCase kRefusedCases[] = {
    {"Missing", [](const std::string&) {}, "No such file or directory"},
    {"Empty", [](const std::string& path) { std::ofstream{path}; }, "is empty"},
    {"Directory", [](const std::string& path) { std::filesystem::create_directory(path); }, "is a directory"},
    // Reading a FIFO would wait for a writer with the port held.
    {"Fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "is not a regular file"},
    {"CharacterDevice", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
     "is not a regular file"},
};

class FontLibraryRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(FontLibraryRefused, WithTheReason)
{
    const ScratchDirectory folder("font-image-test");
    const std::string path = folder.file("hz16.lib");
    GetParam().make(path);
    std::string reason;
    EXPECT_FALSE(FontLibraryImage::read(path, reason));
    EXPECT_EQ(reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Files, FontLibraryRefused, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontLibraryImage, OfAShortFileIsFilledUpWithZeros)
{
    const ScratchDirectory folder("font-image-test");
    const auto bytes = writeBytes(folder.file("hz16.lib"), 3500);
    std::string reason;
    const auto image = FontLibraryImage::read(folder.file("hz16.lib"), reason);
    ASSERT_TRUE(image) << reason;
    std::vector<std::uint8_t> expected = bytes;
    expected.resize(kLibrarySize, 0);
    EXPECT_EQ(sentBytes(*image), expected);
}

TEST(FontLibraryImage, OfALongerReadOnlyFileIsItsFirst523264Bytes)
{
    const ScratchDirectory folder("font-image-test");
    const std::string path = folder.file("hz16.lib");
    const auto bytes = writeBytes(path, kLibrarySize + 5000);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    std::string reason;
    const auto image = FontLibraryImage::read(path, reason);
    ASSERT_TRUE(image) << reason;
    EXPECT_EQ(sentBytes(*image), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + kLibrarySize));
}

TEST(FontLibraryImage, KeepsWhatWasReadWhenTheFileIsRewritten)
{
    const ScratchDirectory folder("font-image-test");
    const std::string path = folder.file("hz16.lib");
    const auto before = writeBytes(path, kLibrarySize);
    std::string reason;
    const auto image = FontLibraryImage::read(path, reason);
    ASSERT_TRUE(image) << reason;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "replaced";
    EXPECT_EQ(sentBytes(*image), before);
}

} // namespace
