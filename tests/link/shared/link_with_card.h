#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "card_harness.h"
#include "font_link.h"
#include "link_test_support.h"

namespace glyphfeed {

// The link against the emulated card, whichever system runs it: card_harness.h, from the test's
// own folder, gives TestCard and the device the link opens to reach it.
class LinkWithCard : public testing::Test {
protected:
    void startCard(const std::vector<std::string>& options = {}) { ASSERT_EQ(card.start(options), ""); }

    Status<LinkOpenFailure> openLink(FontLink& target, int readTimeoutMs = 1000, int rate = 57600)
    {
        return target.open(uploadTo(cardDevice(card), readTimeoutMs, rate));
    }

    // Sends block 0 and checks that it is the first frame the card ever saw, so nothing went before it.
    void expectBlockZeroIsTheCardsFirstFrame()
    {
        ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
        const CardSimStatus status = card.status();
        EXPECT_EQ(status.number("frames"), 1);
        EXPECT_EQ(status.text("last-payload").substr(0, 5), "J0000");
    }

    TestCard card;
    FontLink link;
    const std::vector<std::uint8_t> font = patternBytes(8192);
};

}  // namespace glyphfeed
