/*
 * Checks the link frame format from its parts up. The parts are the CRC-16/XMODEM checksum and its
 * table, then the 12-character header: escape, "$CommLed", two uppercase hex digits of card
 * number, and a letter for the card kind. The frame adds four hex digits of payload length, the
 * payload, and the payload's checksum in four uppercase hex digits. The tests also cover the
 * expected acknowledgement, reply checking and decodeFrame's FrameFault for each malformed frame.
 * Every bad row changes just one thing from a good value, so its rejection or fault can come from
 * nothing else.
 */
#include "link_frame.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphfeed {

namespace {

struct ChecksumCase {
    const char* name;
    std::string text;
    std::uint16_t crc;
};

// Check values of CRC-16/XMODEM as the CRC catalogue lists them ("123456789" -> 0x31C3),
// and two short texts computed with Python's binascii.crc_hqx(text, 0).
const ChecksumCase kChecksumCases[] = {
    {"CatalogueCheck", "123456789", 0x31C3},
    {"Abc", "abc", 0x9DD6},
    {"SingleLetter", "A", 0x58E5},
    {"Empty", "", 0x0000},
    {"BlockAddress", "J0000", 0x8D4C},
};

class Checksum : public testing::TestWithParam<ChecksumCase> {};

TEST_P(Checksum, MatchesKnownAnswer)
{
    EXPECT_EQ(crc16Xmodem(GetParam().text), GetParam().crc);
}

TEST_P(Checksum, OfTextFollowedByItsChecksumIsZero)
{
    // Without reflection or final exclusive-or, the checksum appended high byte first cancels out.
    std::string text = GetParam().text;
    const std::uint16_t crc = crc16Xmodem(text);
    // The checksum is appended high byte first; the other order would not bring the result back to
    // zero.
    text.push_back(static_cast<char>(crc >> 8));
    text.push_back(static_cast<char>(crc & 0xFF));
    EXPECT_EQ(crc16Xmodem(text), 0);
}

INSTANTIATE_TEST_SUITE_P(Known, Checksum, testing::ValuesIn(kChecksumCases), RowName());

TEST(ChecksumTable, HoldsTheStandardEntries)
{
    const auto& table = kCrc16Table;
    EXPECT_EQ(table[0x00], 0x0000);
    // Entry 1 equals the polynomial 0x1021 itself, and entry 2 is that polynomial shifted left
    // once.
    EXPECT_EQ(table[0x01], 0x1021);
    EXPECT_EQ(table[0x02], 0x2042);
    EXPECT_EQ(table[0x80], 0x9188);
    EXPECT_EQ(table[0xFF], 0x1EF0);
}

struct HeaderCase {
    const char* name;
    int cardNumber;
    CardKind kind;
    std::string header;
};

// CardA ends the header with 'W' and CardB with 'V'. The number is two uppercase hex digits, so 10
// becomes "0A" and 63 becomes "3F".
const HeaderCase kHeaderCases[] = {
    {"Number10CardA", 10, CardKind::CardA, "\x1B$CommLed0AW"},
    {"Number0CardB", 0, CardKind::CardB, "\x1B$CommLed00V"},
    {"Number63CardA", 63, CardKind::CardA, "\x1B$CommLed3FW"},
};

class Header : public testing::TestWithParam<HeaderCase> {};

TEST_P(Header, IsStartMarkerNumberAndLetter)
{
    const std::string header = buildHeader(GetParam().cardNumber, GetParam().kind);
    EXPECT_EQ(header, GetParam().header);
    EXPECT_EQ(header.size(), kHeaderLength);
}

INSTANTIATE_TEST_SUITE_P(Cards, Header, testing::ValuesIn(kHeaderCases), RowName());

TEST(Frame, OfBlockWriteHasLength0805And2073Characters)
{
    const std::string header = buildHeader(0, CardKind::CardA);
    const std::string payload = "J000C" + std::string(2048, 'A');
    const std::string frame = buildFrame(header, payload);
    // The total is 12 header characters, 4 length digits, 2053 payload characters and 4 checksum
    // digits, 2073 in all.
    ASSERT_EQ(frame.size(), 2073u);
    EXPECT_EQ(frame.substr(0, 12), header);
    // 0x805 is 2053, the five characters of "J000C" plus the 2048 data digits.
    EXPECT_EQ(frame.substr(12, 4), "0805");
    EXPECT_EQ(frame.substr(16, payload.size()), payload);
    char checksum[5];
    std::snprintf(checksum, sizeof checksum, "%04X", crc16Xmodem(payload));
    // From position 2069 on, only the last four characters remain, which hold the checksum.
    EXPECT_EQ(frame.substr(2069), checksum);
}

TEST(Frame, OfEmptyPayloadHasZeroLengthAndZeroChecksum)
{
    // With no payload, the length is "0000" and the checksum of the empty text is also "0000",
    // giving 20 characters.
    EXPECT_EQ(buildFrame(buildHeader(1, CardKind::CardB), ""), "\x1B$CommLed01V00000000");
}

TEST(Frame, ChecksumCoversThePayloadAloneInUppercase)
{
    // abc -> 9DD6 whatever the header says; the digits must be uppercase.
    EXPECT_EQ(buildFrame(buildHeader(10, CardKind::CardA), "abc"), "\x1B$CommLed0AW0003abc9DD6");
    EXPECT_EQ(buildFrame(buildHeader(0, CardKind::CardB), "abc"), "\x1B$CommLed00V0003abc9DD6");
}

TEST(ExpectedAck, IsFirstFiveCharactersAndOk)
{
    // The acknowledgement is the payload's first five characters plus "OK", whatever follows them.
    EXPECT_EQ(expectedAck("J000C0102"), "J000COK");
    EXPECT_EQ(expectedAck("F3141592653589793CB2000"), "F3141OK");
}

struct ReplyCase {
    const char* name;
    std::string reply;
    // This is how many characters of the reply checkReply is told to read, which can differ from
    // the reply's own size.
    std::size_t length;
    bool accepted;
};

// Each rejected row carries exactly one fault against the payload J000C...
const ReplyCase kReplyCases[] = {
    {"Acknowledgement", "07J000COK", 9, true},
    {"LowercaseStatus", "07J000Cok", 9, false},
    {"OtherBlockEchoed", "07J000DOK", 9, false},
    {"CountEight", "08J000COK", 9, false},
    {"LowercaseCountDigit", "0aJ000COK", 9, false},
    {"EightOfNineRead", "07J000COK", 8, false},
    {"TenRead", "07J000COKX", 10, false},
    {"NothingRead", "", 0, false},
    {"StatusNg", "07J000CNG", 9, false},
};

class Reply : public testing::TestWithParam<ReplyCase> {};

TEST_P(Reply, IsCheckedAgainstTheExpectedAcknowledgement)
{
    const ReplyCase& row = GetParam();
    // The expected acknowledgement is "J000COK", so an accepted reply is exactly the count "07"
    // plus those seven characters, nine in all.
    EXPECT_EQ(checkReply(row.reply.data(), row.length, expectedAck("J000C00FF")), row.accepted);
}

INSTANTIATE_TEST_SUITE_P(Replies, Reply, testing::ValuesIn(kReplyCases), RowName());

TEST(Reply, ToAShortPayloadIsNeverAccepted)
{
    // "F" alone would expect "FOK", which cannot fill the seven characters after the count.
    EXPECT_FALSE(checkReply("07FOK\0\0\0\0", 9, expectedAck("F")));
    // An empty payload expects only "OK", which likewise cannot fill the seven characters.
    EXPECT_FALSE(checkReply("07OK\0\0\0\0\0", 9, expectedAck("")));
}

TEST(Reply, ToAPayloadIsTheOneItsCheckAccepts)
{
    // J07F8 addresses the last block, so the check holds for the highest address too.
    const std::string payload = "J07F8" + std::string(2048, '0');
    const std::string reply = replyTo(payload);
    EXPECT_EQ(reply, "07J07F8OK");
    EXPECT_TRUE(checkReply(reply.data(), reply.size(), expectedAck(payload)));
}

// A good frame for card 5 of type CardB, payload "J000C" + "00FF".
const std::string kGoodFrame = buildFrame(buildHeader(5, CardKind::CardB), "J000C00FF");

struct FrameCase {
    const char* name;
    std::string frame;
    FrameFault fault;
};

std::string withCharacter(std::size_t position, char c)
{
    // In kGoodFrame, position 0 is the escape byte, 2 to 8 "CommLed", 9 and 10 the number "05" and
    // 11 the letter. Positions 12 to 15 hold the length "0009", 16 to 24 the payload, and the last
    // four the checksum.
    std::string frame = kGoodFrame;
    frame[position] = c;
    return frame;
}

// Each bad row carries exactly one fault.
const FrameCase kFrameCases[] = {
    {"Good", kGoodFrame, FrameFault::None},
    {"NoStartByte", withCharacter(0, 'X'), FrameFault::BadMarker},
    {"MarkerMisspelt", withCharacter(4, 'c'), FrameFault::BadMarker},
    {"CardNumberLowercase", withCharacter(10, 'a'), FrameFault::BadCardNumber},
    {"LetterX", withCharacter(11, 'X'), FrameFault::BadCardLetter},
    {"LengthNotHex", withCharacter(15, 'G'), FrameFault::BadLength},
    {"LengthTooLong", withCharacter(15, 'A'), FrameFault::BadLength},
    {"CutShort", kGoodFrame.substr(0, kGoodFrame.size() - 1), FrameFault::BadLength},
    {"PayloadChanged", withCharacter(17, '1'), FrameFault::BadChecksum},
    {"ChecksumLowercase", kGoodFrame.substr(0, kGoodFrame.size() - 4) + "abcd", FrameFault::BadChecksum},
    {"ChecksumChanged", withCharacter(kGoodFrame.size() - 1, kGoodFrame.back() == '0' ? '1' : '0'),
     FrameFault::BadChecksum},
};

class FrameDecoding : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameDecoding, FindsTheOneFault)
{
    FrameHead head;
    std::string_view payload;
    // head and payload are only outputs here; the row's fault is all this test compares.
    EXPECT_EQ(decodeFrame(GetParam().frame, head, payload), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameDecoding, testing::ValuesIn(kFrameCases), RowName());

// Round-trips the lowest, a middle and the highest card number for both kinds. It checks that
// decodeFrame returns the header's fields and a payload view matching what was built.
TEST(FrameDecoding, GivesBackWhatWasBuilt)
{
    for (const CardKind kind : {CardKind::CardA, CardKind::CardB}) {
        for (const int number : {0, 10, 63}) {
            SCOPED_TRACE(number);
            const std::string payload = "F3141592653589793CB2000";
            FrameHead head;
            std::string_view decoded;
            const std::string frame = buildFrame(buildHeader(number, kind), payload);
            ASSERT_EQ(decodeFrame(frame, head, decoded), FrameFault::None);
            EXPECT_EQ(head.cardNumber, number);
            EXPECT_EQ(head.kind, kind);
            EXPECT_EQ(head.payloadLength, payload.size());
            EXPECT_EQ(decoded, payload);
        }
    }
}

} // namespace

}  // namespace glyphfeed
