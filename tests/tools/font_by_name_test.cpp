/*
 * Tests how a font is picked. Table rows feed chooseFont candidates made by hand, and sizeList is
 * checked on near-duplicate sizes. findFontByFamily runs against the fonts fontconfig finds on
 * this machine, and once against a configuration of its own set through FONTCONFIG_FILE, where a
 * family without 16 pixels must report its sizes.
 */
#include "scratch_directory.h"
#include "table_rows.h"
#include "test_files.h"

#include "font_by_name.h"
#include "font_failure_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace glyphfeed {

namespace {

// A candidate that is not scalable and offers a single pixel size.
FontCandidate bitmapFont(const std::string& path, double pixels)
{
    FontCandidate font;
    font.path = path;
    font.pixelSizes = {pixels};
    return font;
}

// The defaults are the values the rows pair with regular, upright and normal width; the rows use
// weight 200 for bold, 100 for medium, slant 100 for italic and width 75 for condensed.
FontCandidate scalableFont(const std::string& path, int weight = 80, int slant = 0, int width = 100)
{
    FontCandidate font;
    font.path = path;
    font.scalable = true;
    font.weight = weight;
    font.slant = slant;
    font.width = width;
    return font;
}

FontCandidate styled(FontCandidate font, int weight, int slant, int width)
{
    font.weight = weight;
    font.slant = slant;
    font.width = width;
    return font;
}

struct Choice {
    const char* name;
    std::vector<FontCandidate> candidates;
    const char* chosen;  // the path of the font chosen; null for none
};

class FontChoice : public testing::TestWithParam<Choice> {};

TEST_P(FontChoice, TakesTheSixteenPixelRegularFont)
{
    const Choice& row = GetParam();
    const auto chosen = chooseFont(row.candidates);
    // A null chosen expects no font; the path after EXPECT_FALSE is streamed only when the check
    // fails, that is when a font was chosen after all.
    if (!row.chosen) {
        EXPECT_FALSE(chosen) << chosen->path;
        return;
    }
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, row.chosen);
}

// The rows set the order of preference: a 16-pixel bitmap first, then a scalable font, then
// regular weight, upright slant and normal width. 16.3 is taken over 15.4, and only other sizes,
// or none, give nothing. RowName names each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Rows, FontChoice,
    testing::Values(
        Choice{"bitmap_16_among_other_sizes",
               {bitmapFont("13.pcf", 13), bitmapFont("16.pcf", 16), bitmapFont("12.pcf", 12)}, "16.pcf"},
        Choice{"bitmap_16_before_scalable", {scalableFont("any.ttf"), bitmapFont("16.pcf", 16)}, "16.pcf"},
        Choice{"scalable_when_no_bitmap_16", {bitmapFont("13.pcf", 13), scalableFont("any.ttf")}, "any.ttf"},
        Choice{"size_near_16_counts", {bitmapFont("15.pcf", 15.4), bitmapFont("16.pcf", 16.3)}, "16.pcf"},
        Choice{"regular_before_bold", {styled(bitmapFont("bold.pcf", 16), 200, 0, 100), bitmapFont("regular.pcf", 16)},
               "regular.pcf"},
        Choice{"upright_before_italic", {scalableFont("italic.ttf", 80, 100), scalableFont("roman.ttf")}, "roman.ttf"},
        Choice{"normal_width_before_condensed", {scalableFont("condensed.ttf", 80, 0, 75), scalableFont("sans.ttf")},
               "sans.ttf"},
        Choice{"medium_when_there_is_no_regular",
               {styled(bitmapFont("bold.pcf", 16), 200, 0, 100), styled(bitmapFont("medium.pcf", 16), 100, 0, 100)},
               "medium.pcf"},
        Choice{"other_sizes_only", {bitmapFont("13.pcf", 13), bitmapFont("15.pcf", 15)}, nullptr},
        Choice{"nothing", {}, nullptr}), RowName());

TEST(FontChoice, ListsTheSizesOnce)
{
    // 12, 13 and 13.2 come back as {12, 13}: sorted, 13.2 landing on 13, and each size listed
    // once.
    EXPECT_EQ(sizeList({bitmapFont("a", 13), bitmapFont("b", 12), bitmapFont("c", 13.2)}), (std::vector<int>{12, 13}));
}

// The installed fonts, as fontconfig knows them on this machine (scripts/install-deps puts them there).
TEST(FontByFamily, FindsTheSixteenPixelSizeOfAnInstalledFamily)
{
    // Two spellings that differ only in case must find the same file.
    for (const char* family : {"WenQuanYi Bitmap Song", "wenquanyi bitmap song"}) {
        SCOPED_TRACE(family);
        const auto font = findFontByFamily(family);
        ASSERT_TRUE(font) << fontFailureText(family, font.failure());
        EXPECT_EQ(std::filesystem::path(font->path), std::filesystem::path(WENQUANYI_16_PCF));
    }
}

TEST(FontByFamily, TakesTheRegularStyleOfAScalableFamily)
{
    const auto font = findFontByFamily("DejaVu Sans");
    ASSERT_TRUE(font) << fontFailureText("DejaVu Sans", font.failure());
    EXPECT_EQ(std::filesystem::path(font->path), std::filesystem::path(DEJAVU_SANS_TTF));
}

TEST(FontByFamily, UnknownFamilyIsNamed)
{
    const auto font = findFontByFamily("No Such Family 7Q");
    ASSERT_FALSE(font);
    // The failure names the family exactly as it was asked for.
    EXPECT_EQ(font.failure().fault, FontFault::NoSuchFamily);
    EXPECT_EQ(font.failure().detail, "No Such Family 7Q");
}

// Sets an environment variable while the object lives.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const std::string& value) : name_(name)
    {
        // The old value is kept only when the variable was set, so the destructor can tell
        // restoring from unsetting.
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentScope()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    // Held as a pointer, so the name given must outlive the scope; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A fontconfig set-up of its own that knows only WenQuanYi's 13- and 15-pixel files.
TEST(FontByFamily, FamilyWithoutSixteenPixelsTellsItsSizes)
{
    const ScratchDirectory dir("mkfontlib-test");
    const std::filesystem::path fonts = dir.path() / "fonts";
    std::filesystem::create_directory(fonts);
    const std::filesystem::path installed = std::filesystem::path(WENQUANYI_16_PCF).parent_path();
    for (const char* name : {"wenquanyi_10pt.pcf", "wenquanyi_11pt.pcf"})
        std::filesystem::copy_file(installed / name, fonts / name);
    // The configuration lists only the copied folder and puts fontconfig's cache inside the
    // scratch folder, so nothing is written outside it.
    writeTextFile(dir.file("fonts.conf"), "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + fonts.string() +
                                              "</dir><cachedir>" + dir.file("cache") + "</cachedir></fontconfig>\n");
    // Declared after dir, so the variable is restored before the scratch folder is removed.
    const EnvironmentScope config("FONTCONFIG_FILE", dir.file("fonts.conf"));

    const auto font = findFontByFamily("WenQuanYi Bitmap Song");
    // font->path is streamed only if a font was found after all.
    ASSERT_FALSE(font) << font->path;
    EXPECT_EQ(font.failure().fault, FontFault::FamilyWithoutSixteenPixels);
    EXPECT_EQ(font.failure().sizes, (std::vector<int>{13, 15}));
}

}  // namespace

}  // namespace glyphfeed
