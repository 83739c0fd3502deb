#pragma once

#include <gtest/gtest.h>

#include "font_library_image.h"
#include "port_map.h"
#include "upload_sequence.h"

namespace glyphfeed {

// Starts `sequence` as fontpush does: hz16.lib of the working folder read and checked, then COM1
// as the user's port map names it, with `card`'s other settings.
inline Status<LinkOpenFailure> startOnCom1(UploadSequence& sequence, const LinkSettings& card = {})
{
    const auto image = FontLibraryImage::read(kFontLibraryFileName);
    EXPECT_TRUE(image) << "hz16.lib must be readable";
    if (!image)
        return LinkOpenFailure::alreadyOpen();  // any failure: the test has failed already
    return sequence.start(card, {card.commPort, deviceForPort(1)}, *image);
}

}  // namespace glyphfeed
