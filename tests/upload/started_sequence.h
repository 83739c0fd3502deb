#pragma once

#include <gtest/gtest.h>

#include "font_library_image.h"
#include "upload_test_support.h"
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
    LinkParameters parameters = uploadParametersOn(storedComDevice(1));
    parameters.cardType = card.cardType;
    parameters.port.comNumber = card.commPort;
    parameters.baudRate = card.baudRate;
    parameters.cardNumber = card.cardNumber;
    return sequence.start(parameters, *image);
}

}  // namespace glyphfeed
