/*
 * Tests FrameReader, which turns bytes from the line into LineEvents. Events are accepted frames
 * for the cards it stands for, frames for other cards, frames cut short by a new one, and bad
 * frames with their fault. Each table row is fed twice, all at once and one byte at a time, and
 * both ways must give the same events in the same order, so the reader must keep a partial frame
 * between feed() calls. Frames are built with buildHeader and buildFrame around block-write
 * payloads, and faults are made by replacing characters of a good frame.
 */
#include "frame_reader.h"

#include "font_payloads.h"
#include "link_frame.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphfeed {

namespace {

using Kind = LineEvent::Kind;

// The reader under test stands for cards 0 and 7 of type CardA.
const CardNumbers kLineCards = CardNumbers().set(0).set(7);

// Byte i of the block is i * 7 plus the block index, cut to 8 bits, so blocks 3 and 4 differ and
// their frames can be told apart.
std::string blockPayload(int blockIndex)
{
    std::array<std::uint8_t, kFontBlockSize> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(blockIndex));
    return encodeBlockWrite(blockIndex, bytes);
}

std::string frameTo(int cardNumber, CardKind kind, const std::string& payload)
{
    return buildFrame(buildHeader(cardNumber, kind), payload);
}

// Both frames go to card 0 of type CardA, which the reader under test accepts.
const std::string kFirst = blockPayload(3);
const std::string kSecond = blockPayload(4);
const std::string kFirstFrame = frameTo(0, CardKind::CardA, kFirst);
const std::string kSecondFrame = frameTo(0, CardKind::CardA, kSecond);

// The first frame with `count` characters at `position` replaced by `text`.
std::string firstFrameWith(std::size_t position, std::size_t count, const std::string& text)
{
    // The table's offsets follow from these replacements: the marker is at 8, the card number's
    // last digit at 10, the card letter at 11, and four length digits at 12 to 15. For the
    // five-character payload J0000 the checksum is at 21 to 24.
    return std::string(kFirstFrame).replace(position, count, text);
}

struct Expected {
    Kind kind;
    FrameFault fault = FrameFault::None;
    std::string payload;
    // -1 leaves the event's card number unchecked in expectEvents.
    int cardNumber = -1;
};

// The card number defaults to 0, the card kFirstFrame and kSecondFrame are sent to.
Expected accepted(const std::string& payload, int cardNumber = 0)
{
    return {Kind::Frame, FrameFault::None, payload, cardNumber};
}

Expected badFrame(FrameFault fault)
{
    return {Kind::BadFrame, fault, {}, -1};
}

Expected otherCard(int cardNumber)
{
    return {Kind::OtherCard, FrameFault::None, {}, cardNumber};
}

const Expected kCutShort{Kind::CutShort, FrameFault::None, {}, -1};

// Rows where the fault could swallow what follows end with kSecondFrame. A wrong length written as
// valid hex is caught by the checksum, not as BadLength, and a card number above 63 or another
// card letter counts as another card, not a bad frame.
struct ReaderCase {
    const char* name;
    std::string bytes;
    std::vector<Expected> events;
};

// Each row holds one fault; where the fault could swallow what follows, a good frame comes after it.
const ReaderCase kReaderCases[] = {
    {"OneFrame", kFirstFrame, {accepted(kFirst)}},
    {"TwoFramesBackToBack", kFirstFrame + kSecondFrame, {accepted(kFirst), accepted(kSecond)}},
    {"NoiseBetweenFrames", std::string("\r\n07J000COK\0\xFF", 13) + kFirstFrame + "noise" + kSecondFrame + "tail",
     {accepted(kFirst), accepted(kSecond)}},
    {"FrameNotYetComplete", kFirstFrame.substr(0, kFirstFrame.size() - 1), {}},
    {"EmptyPayload", frameTo(0, CardKind::CardA, ""), {accepted("")}},
    {"FrameToTheLinesOtherCard", frameTo(7, CardKind::CardA, kFirst), {accepted(kFirst, 7)}},
    {"CutShortByANewFrame", kFirstFrame.substr(0, 100) + kSecondFrame, {kCutShort, accepted(kSecond)}},
    {"CutShortInItsHead", kFirstFrame.substr(0, 7) + kSecondFrame, {kCutShort, accepted(kSecond)}},
    {"BadMarker", firstFrameWith(8, 1, "D") + kSecondFrame, {badFrame(FrameFault::BadMarker), accepted(kSecond)}},
    {"LowercaseCardNumber", frameTo(10, CardKind::CardA, kFirst).replace(10, 1, "a") + kSecondFrame,
     {badFrame(FrameFault::BadCardNumber), accepted(kSecond)}},
    {"UnknownCardLetter", firstFrameWith(11, 1, "X") + kSecondFrame,
     {badFrame(FrameFault::BadCardLetter), accepted(kSecond)}},
    {"LengthFieldNotHex", firstFrameWith(14, 1, "G") + kSecondFrame,
     {badFrame(FrameFault::BadLength), accepted(kSecond)}},
    {"LengthFieldTooShort", firstFrameWith(12, 4, "0804") + kSecondFrame,
     {badFrame(FrameFault::BadChecksum), accepted(kSecond)}},
    {"BadChecksum", firstFrameWith(kFirstFrame.size() - 1, 1, kFirstFrame.back() == '0' ? "1" : "0") + kSecondFrame,
     {badFrame(FrameFault::BadChecksum), accepted(kSecond)}},
    // The checksum of J0000 is 0x8D4C (CRC-16/XMODEM); written in lowercase it is no checksum.
    {"LowercaseChecksum", frameTo(0, CardKind::CardA, "J0000").replace(21, 4, "8d4c") + kSecondFrame,
     {badFrame(FrameFault::BadChecksum), accepted(kSecond)}},
    {"PayloadChangedUnderItsChecksum", firstFrameWith(40, 1, kFirstFrame[40] == 'A' ? "B" : "A") + kSecondFrame,
     {badFrame(FrameFault::BadChecksum), accepted(kSecond)}},
    {"OtherCardNumber", frameTo(5, CardKind::CardA, kFirst) + kSecondFrame, {otherCard(5), accepted(kSecond)}},
    {"CardNumberAbove63", frameTo(200, CardKind::CardA, kFirst) + kSecondFrame, {otherCard(200), accepted(kSecond)}},
    {"OtherCardLetter", frameTo(0, CardKind::CardB, kFirst) + kSecondFrame, {otherCard(0), accepted(kSecond)}},
};

// next() gives events until it returns an empty optional. A frame missing its last byte gives none
// yet, which is why FrameNotYetComplete expects no event.
std::vector<LineEvent> drain(FrameReader& reader)
{
    std::vector<LineEvent> events;
    while (auto event = reader.next())
        events.push_back(std::move(*event));
    return events;
}

void expectEvents(const std::vector<LineEvent>& events, const std::vector<Expected>& expected)
{
    // The count is asserted first, so the loop never indexes past either vector.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].frameFault, expected[i].fault);
        EXPECT_EQ(events[i].payload, expected[i].payload);
        // accepted() must hold exactly for Frame events; OtherCard and CutShort are not accepted.
        EXPECT_EQ(events[i].accepted(), expected[i].kind == Kind::Frame);
        if (expected[i].cardNumber >= 0) {
            EXPECT_EQ(events[i].cardNumber, expected[i].cardNumber);
        }
    }
}

class ReadingTheLine : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReadingTheLine, AllAtOnce)
{
    FrameReader reader(kLineCards, CardKind::CardA);
    reader.feed(GetParam().bytes);
    expectEvents(drain(reader), GetParam().events);
}

TEST_P(ReadingTheLine, ByteByByteGivesTheSameEvents)
{
    FrameReader reader(kLineCards, CardKind::CardA);
    std::vector<LineEvent> events;
    // Drains after every single byte, so the events must not depend on where the input is split.
    for (char byte : GetParam().bytes) {
        reader.feed(std::string_view(&byte, 1));
        for (auto& event : drain(reader))
            events.push_back(std::move(event));
    }
    expectEvents(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadingTheLine, testing::ValuesIn(kReaderCases), RowName());

// A bare event with only its kind and fault set, which is all reason() looks at here.
LineEvent rejection(Kind kind, FrameFault fault = FrameFault::None)
{
    LineEvent event;
    event.kind = kind;
    event.frameFault = fault;
    return event;
}

TEST(LineEventReason, NamesEachFaultInItsOwnWords)
{
    // The seven rejection kinds; each reason must be non-empty and differ from every earlier one,
    // checked pair by pair.
    const std::string reasons[] = {
        rejection(Kind::CutShort).reason(),
        rejection(Kind::OtherCard).reason(),
        rejection(Kind::BadFrame, FrameFault::BadMarker).reason(),
        rejection(Kind::BadFrame, FrameFault::BadCardNumber).reason(),
        rejection(Kind::BadFrame, FrameFault::BadCardLetter).reason(),
        rejection(Kind::BadFrame, FrameFault::BadLength).reason(),
        rejection(Kind::BadFrame, FrameFault::BadChecksum).reason(),
    };
    for (std::size_t i = 0; i < std::size(reasons); ++i) {
        EXPECT_NE(reasons[i], "") << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(reasons[i], reasons[j]) << i << " and " << j;
    }
    EXPECT_EQ(rejection(Kind::BadFrame, FrameFault::BadChecksum).reason(), "校验和有误");
    EXPECT_EQ(LineEvent{}.reason(), "") << "an accepted frame has no reason";
}

} // namespace

}  // namespace glyphfeed
