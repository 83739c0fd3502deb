/*
 * Gives each card its image path, adding a number only when several cards share the line and a
 * path is set.
 */
#include "card_image_path.h"

#include <filesystem>

namespace glyphfeed {

std::string cardImagePath(const std::string& path, int cardNumber, bool severalCards)
{
    if (!severalCards || path.empty())
        return path;
    std::filesystem::path numbered(path);
    const std::string name = numbered.stem().string() + "-" + std::to_string(cardNumber) + numbered.extension().string();
    // replace_filename keeps the folder: /tmp/card.bin for card 3 becomes /tmp/card-3.bin.
    return numbered.replace_filename(name).string();
}

}  // namespace glyphfeed
