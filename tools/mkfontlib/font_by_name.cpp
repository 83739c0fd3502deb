/*
 * Finds the font file for a family name through fontconfig. findFontByFamily lists every font of
 * the family and turns each into a FontCandidate, and chooseFont picks the best one by the
 * preference tuple. A face qualifies only if it has a 16-pixel size or is scalable. Each
 * fontconfig object is held by a unique_ptr with its own deleter, so each is freed on every
 * return. The failures tell apart fontconfig not starting, no font of the family, and a family
 * with neither kind of face. The last one also carries the pixel sizes the family does offer.
 */
#include "font_by_name.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <tuple>

#include <fontconfig/fontconfig.h>

namespace glyphfeed {

namespace {

constexpr double kPixels = 16;

bool hasSixteenPixels(const FontCandidate& font)
{
    // Sizes are rounded, so both 15.6 and 16.4 count as 16.
    return std::any_of(font.pixelSizes.begin(), font.pixelSizes.end(),
                       [](double size) { return std::round(size) == kPixels; });
}

// Smaller is better: a 16-pixel bitmap font, then a scalable one, then the nearest to regular.
auto preference(const FontCandidate& font)
{
    // Tuples compare field by field, so an earlier field decides before any later one. A 16-pixel
    // bitmap face in bold still beats a scalable regular one. Face index and path come last, so
    // that equally preferred fonts still get a fixed order.
    return std::make_tuple(!hasSixteenPixels(font), !font.scalable, std::abs(font.weight - FC_WEIGHT_REGULAR),
                           font.slant != FC_SLANT_ROMAN, std::abs(font.width - FC_WIDTH_NORMAL), font.faceIndex,
                           font.path);
}

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};

FontCandidate candidateOf(FcPattern* pattern)
{
    FontCandidate font;
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch)
        font.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(pattern, FC_INDEX, 0, &font.faceIndex);
    FcBool scalable = FcFalse;
    FcPatternGetBool(pattern, FC_SCALABLE, 0, &scalable);
    font.scalable = scalable == FcTrue;
    double size = 0;
    // FC_PIXEL_SIZE can hold several values, which are read by index until one is missing.
    for (int i = 0; FcPatternGetDouble(pattern, FC_PIXEL_SIZE, i, &size) == FcResultMatch; ++i)
        font.pixelSizes.push_back(size);
    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &font.weight);
    FcPatternGetInteger(pattern, FC_SLANT, 0, &font.slant);
    FcPatternGetInteger(pattern, FC_WIDTH, 0, &font.width);
    return font;
}

}  // namespace

// Keeps the first of fonts that compare equal. Returns none when the list is empty or no font
// qualifies.
std::optional<FontCandidate> chooseFont(const std::vector<FontCandidate>& candidates)
{
    std::optional<FontCandidate> best;
    for (const FontCandidate& font : candidates) {
        if (!hasSixteenPixels(font) && !font.scalable)
            continue;
        if (!best || preference(font) < preference(*best))
            best = font;
    }
    return best;
}

std::vector<int> sizeList(const std::vector<FontCandidate>& candidates)
{
    // The result is rounded to whole pixels, sorted and free of duplicates: 15.6 and 16 both give
    // 16.
    std::set<int> sizes;
    for (const FontCandidate& font : candidates)
        for (double size : font.pixelSizes)
            sizes.insert(static_cast<int>(std::lround(size)));
    return {sizes.begin(), sizes.end()};
}

Result<FontCandidate, FontFailure> findFontByFamily(const std::string& family)
{
    const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_SCALABLE, FC_PIXEL_SIZE, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr));
    if (!config || !pattern || !objects)
        return FontFailure(FontFault::FontconfigStart);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // A pattern that holds only the family matches every font of that family. A null result is
    // treated as no fonts by the loop below and gives NoSuchFamily.
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(config.get(), pattern.get(), objects.get()));

    std::vector<FontCandidate> candidates;
    for (int i = 0; fonts && i < fonts->nfont; ++i)
        candidates.push_back(candidateOf(fonts->fonts[i]));
    if (candidates.empty())
        return FontFailure(FontFault::NoSuchFamily, 0, family);
    const auto chosen = chooseFont(candidates);
    if (!chosen) {
        FontFailure failure(FontFault::FamilyWithoutSixteenPixels, 0, family);
        // Tells the caller which pixel sizes the family does have.
        failure.sizes = sizeList(candidates);
        return failure;
    }
    return *chosen;
}

}  // namespace glyphfeed
