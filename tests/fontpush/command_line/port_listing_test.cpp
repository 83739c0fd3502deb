/*
 * Tests serial discovery and listing separately from the program. presentSerialDevices scans a
 * fake dev and sys tree built in a scratch folder. portListing formats COM1 to COM8 and the
 * remaining present devices from a lookup function and a probe function passed in by the test.
 * probeSerialDevice classifies real paths against an emulated card.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>

#include "cardsim_process.h"
#include "port_listing.h"
#include "serial_devices_linux.h"
#include "scratch_directory.h"
#include "serial_port.h"
#include "fontpush_messages.h"

namespace glyphfeed {

namespace {

// Creates the parent folders first, then writes the text, which is empty by default.
void makeFile(const std::string& path, const std::string& text = {})
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

}  // namespace

TEST(PresentSerialDevices, FindsAdaptersRealUartsAndStableNames)
{
    ScratchDirectory folder("fontpush-devices");
    const std::string dev = folder.file("dev");
    const std::string sys = folder.file("sys");
    // Only ttyUSB10, ttyUSB2, ttyACM0, ttyS0 and ttyS4 may appear in the result; ttyS1 drops out
    // through its type file below.
    for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "ttyS4", "tty0", "ttyUSB", "ttySx",
                             "console", "ttyprintk"})
        makeFile(dev + "/" + name);
    // The serial core gives a port without a UART the type 0.
    makeFile(sys + "/ttyS0/type", "4\n");
    makeFile(sys + "/ttyS1/type", "0\n");
    makeFile(sys + "/ttyS4/type", "4\n");
    std::filesystem::create_directories(dev + "/serial/by-id");
    // A stable by-id link to ttyUSB2, expected last in the list along with its resolved target.
    std::filesystem::create_symlink("../../ttyUSB2", dev + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0");

    const std::vector<PresentDevice> found = presentSerialDevices(dev, sys);

    std::vector<std::string> paths;
    for (const PresentDevice& device : found)
        paths.push_back(device.path);
    // The order is ACM, then S, then USB, each by number, so ttyUSB2 comes before ttyUSB10 unlike
    // text order; by-id links come after all of them.
    EXPECT_EQ(paths, (std::vector<std::string>{dev + "/ttyACM0", dev + "/ttyS0", dev + "/ttyS4", dev + "/ttyUSB2",
                                               dev + "/ttyUSB10",
                                               dev + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0"}));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.back().target, std::filesystem::canonical(dev + "/ttyUSB2").string());
}

TEST(PortListing, EveryComNumberThenTheOtherDevices)
{
    // Probe results keyed by device; any device not listed here probes as Missing with ENOENT.
    const std::map<std::string, DeviceProbe> probes = {
        {"/dev/ttyS0", {DeviceProbe::State::Free, 0}},
        {"/dev/ttyUSB0", {DeviceProbe::State::Busy, EBUSY}},
        {"/dev/ttyS2", {DeviceProbe::State::Refused, EIO}},
        {"/dev/ttyUSB1", {DeviceProbe::State::Free, 0}},
    };
    // COM2 is remapped to /dev/ttyUSB0; every other COM number uses its default, /dev/ttyS(n−1).
    const auto deviceForCom = [](int com) { return com == 2 ? std::string("/dev/ttyUSB0") : defaultComDevice(com); };
    const auto probe = [&](const std::string& device) {
        const auto found = probes.find(device);
        return found == probes.end() ? DeviceProbe{DeviceProbe::State::Missing, ENOENT} : found->second;
    };
    // ttyS0 and ttyUSB0 already appear as COM1 and COM2, so only ttyUSB1 and the by-id link reach
    // the other-devices section.
    const std::vector<PresentDevice> present = {
        {"/dev/ttyS0", {}},
        {"/dev/ttyUSB0", {}},
        {"/dev/ttyUSB1", {}},
        {"/dev/serial/by-id/usb-FTDI-if00-port0", "/dev/ttyUSB1"},
    };

    // Every COM number is listed, even missing ones. The EIO probe on COM3 adds a hint about
    // missing hardware, and the by-id link shows its target rather than a state.
    EXPECT_EQ(portListing(deviceForCom, probe, present),
              "串口  设备          状态\n"
              "COM1  /dev/ttyS0    可以打开\n"
              "COM2  /dev/ttyUSB0  正被占用\n"
              "COM3  /dev/ttyS2    打不开: 输入输出错误 (没有串口硬件)\n"
              "COM4  /dev/ttyS3    不存在\n"
              "COM5  /dev/ttyS4    不存在\n"
              "COM6  /dev/ttyS5    不存在\n"
              "COM7  /dev/ttyS6    不存在\n"
              "COM8  /dev/ttyS7    不存在\n"
              "\n"
              "本机其他串口设备:\n"
              "      /dev/ttyUSB1  可以打开\n"
              "      /dev/serial/by-id/usb-FTDI-if00-port0 -> /dev/ttyUSB1\n"
              "\n"
              "用 fontpush --map COMn=设备 把 COMn 映射到设备 (如 fontpush --map COM1=/dev/ttyUSB0).\n");
}

TEST(PortListing, NoOtherDevices)
{
    // With no present devices, the section heading carries its none marker on the same line.
    const std::string text = portListing([](int com) { return defaultComDevice(com); },
                                         [](const std::string&) { return DeviceProbe{}; }, {});
    EXPECT_NE(text.find("本机其他串口设备: 没有\n"), std::string::npos) << text;
}

TEST(ProbeSerialDevice, TellsFreeBusyMissingAndNotASerialPort)
{
    CardSimProcess card;
    ASSERT_EQ(card.start(), "");
    ScratchDirectory folder("fontpush-probe");
    makeFile(folder.file("plain"));

    EXPECT_EQ(probeSerialDevice(card.linkPath()).state, DeviceProbe::State::Free);
    {
        SerialPort held;
        ASSERT_TRUE(held.open(card.linkPath()));
        // While this test holds the port open, the probe must report Busy.
        EXPECT_EQ(probeSerialDevice(card.linkPath()).state, DeviceProbe::State::Busy);
    }
    // After the holder closes, Free again shows that the earlier probes left no lock of their own.
    EXPECT_EQ(probeSerialDevice(card.linkPath()).state, DeviceProbe::State::Free) << "the probe left no lock";
    EXPECT_EQ(probeSerialDevice(folder.file("missing")).state, DeviceProbe::State::Missing);
    const DeviceProbe plain = probeSerialDevice(folder.file("plain"));
    EXPECT_EQ(plain.state, DeviceProbe::State::NotASerialPort);
    // probeText turns the state into the wording used for the path, here a plain file that is no
    // serial port.
    EXPECT_EQ(probeText(plain, folder.file("plain")), "不是串口, 是普通文件");
}

}  // namespace glyphfeed
