/*
 * Checks how cardImagePath names the image file of card 3. With one card the path is kept; with
 * several, "-3" goes before the last extension of the file name, or at its end when there is none.
 * A dot in a folder name or at the start of a hidden file's name is no extension, and an empty
 * path stays empty.
 */
#include "card_image_path.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphfeed {

namespace {

struct ImagePathCase {
    const char* name;
    const char* path;
    bool severalCards;
    const char* expected; // for card 3
};

const ImagePathCase kImagePathCases[] = {
    {"OneCardKeepsThePath", "/tmp/card.bin", false, "/tmp/card.bin"},
    {"NumberBeforeTheExtension", "/tmp/card.bin", true, "/tmp/card-3.bin"},
    {"NoExtension", "/tmp/image", true, "/tmp/image-3"},
    {"DotInTheFolderOnly", "/tmp/cards.d/image", true, "/tmp/cards.d/image-3"},
    {"OnlyTheLastExtension", "card.tar.gz", true, "card.tar-3.gz"},
    {"HiddenFileWithoutExtension", "/tmp/.image", true, "/tmp/.image-3"},
    {"RelativeName", "image", true, "image-3"},
    {"NoImageAtAll", "", true, ""},
};

class CardImagePath : public testing::TestWithParam<ImagePathCase> {};

TEST_P(CardImagePath, NamesEachCardsImage)
{
    EXPECT_EQ(cardImagePath(GetParam().path, 3, GetParam().severalCards), GetParam().expected);
}

// RowName names each generated test after the row's name, so a failure shows which path was wrong.
INSTANTIATE_TEST_SUITE_P(Rows, CardImagePath, testing::ValuesIn(kImagePathCases), RowName());

} // namespace

}  // namespace glyphfeed
