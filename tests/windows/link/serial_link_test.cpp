// The link on Windows: FontLink over the Win32 serial port, against the emulated card on a COM port
// of the Wine prefix. Here is what only Windows has; tests/link/shared/link_card_tests.cpp holds
// what both systems run.
#include "link_cases.h"
#include "link_with_card.h"
#include "scratch_directory.h"
#include "utf16_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

namespace glyphfeed {

namespace {

TEST(DefaultDevice, ComNumberNamesTheWin32Device)
{
    EXPECT_EQ(defaultComDevice(1), "\\\\.\\COM1");
    EXPECT_EQ(defaultComDevice(8), "\\\\.\\COM8");
}

TEST(OpenFailure, OfAMissingPortNamesTheDeviceAndTheSystemError)
{
    // COM numbers above 250 are never given to a card in these tests.
    const std::string missing = "\\\\.\\COM251";
    FontLink link;
    const Status<LinkOpenFailure> opened = link.open(uploadTo(missing));
    ASSERT_FALSE(opened);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(opened.failure().what, LinkOpenFailure::What::Device);
    EXPECT_EQ(opened.failure().device, missing);
    EXPECT_EQ(opened.failure().error, ERROR_FILE_NOT_FOUND);
}

TEST(OpenFailure, OfAFileOrAFolderSaysItIsNoSerialPort)
{
    const ScratchDirectory folder("serial-link-test");
    const std::string path = folder.file("plain-file");
    std::ofstream(path) << "not a serial port";
    const struct {
        std::string path;
        FileKind kind;
    } rows[] = {{path, FileKind::Regular}, {folder.path().string(), FileKind::Directory}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        FontLink link;
        const Status<LinkOpenFailure> opened = link.open(uploadTo(row.path));
        ASSERT_FALSE(opened);
        EXPECT_FALSE(link.isOpen());
        EXPECT_EQ(opened.failure().what, LinkOpenFailure::What::NotASerialPort);
        EXPECT_EQ(opened.failure().device, row.path);
        EXPECT_EQ(opened.failure().kind, row.kind);
    }
}

// The port's line settings as Windows tells them through a handle of the test's own, as text that
// shows which differ.
std::string comSettings(const std::string& device)
{
    const HANDLE port = ::CreateFileW(wideText(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        return "cannot open: error " + std::to_string(::GetLastError());
    DCB line{};
    line.DCBlength = sizeof line;
    const bool read = ::GetCommState(port, &line);
    ::CloseHandle(port);
    if (!read)
        return "cannot read the settings";
    return "rate " + std::to_string(line.BaudRate) + " bits " + std::to_string(line.ByteSize) + " parity " +
           std::to_string(line.Parity) + " stop bits " + std::to_string(line.StopBits) + " xon/xoff out " +
           std::to_string(line.fOutX) + " in " + std::to_string(line.fInX) + " cts " +
           std::to_string(line.fOutxCtsFlow) + " rts " + std::to_string(line.fRtsControl) + " dtr " +
           std::to_string(line.fDtrControl);
}

// Wine puts what SetCommState is given on the Linux line, so closing the link must give back what it
// found: a fresh line's rate and XON/XOFF, or the two stop bits an earlier program left.
class LineGivenBack : public LinkWithCard, public testing::WithParamInterface<LineLeftCase> {};

TEST_P(LineGivenBack, AsTheLinkFoundItAfterAnAnsweredAndAnUnansweredExchange)
{
    startCard(GetParam().cardOptions);
    const std::string before = comSettings(card.device());
    ASSERT_EQ(before.rfind("rate ", 0), 0u) << before;

    ASSERT_TRUE(openLink(link, 100));
    ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
    EXPECT_EQ(card.status().number("line-raw"), 1) << "the link set the line up";
    link.close();
    EXPECT_EQ(comSettings(card.device()), before);

    {
        FontLink destroyedOpen;
        ASSERT_TRUE(openLink(destroyedOpen, 100));
        EXPECT_FALSE(destroyedOpen.transact("X0000"));
    }
    EXPECT_EQ(comSettings(card.device()), before);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineGivenBack, testing::ValuesIn(lineLeftCases()), RowName());

} // namespace

}  // namespace glyphfeed
