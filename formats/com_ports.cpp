/*
 * Resolves COM1 to COM8 to devices through the port map's lines, and judges whether a device text
 * may stand as a map line. A line is refused when it is not well-formed UTF-8 or not a full device
 * path. The empty line is accepted because it removes a mapping.
 */
#include "com_ports.h"

#include <cstdint>

namespace glyphfeed {

namespace {

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool isUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        std::size_t length = 0;
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        // Leads 0xC0, 0xC1 and 0xF5 upward could only start overlong or out-of-range forms, so
        // they fall to the else branch.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // Only the first continuation byte is narrowed. After 0xE0 it must be at least 0xA0
            // (no overlong form), and after 0xED at most 0x9F (no surrogates).
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (at + length > text.size())
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<std::uint8_t>(text[at + i]);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
                return false;
        }
        at += length;
    }
    return true;
}

}  // namespace

std::string deviceOfCom(const PortMapLines& lines, int comNumber)
{
    // comNumber must lie from 1 to 8; at() throws for any other.
    const std::string& line = lines.at(static_cast<std::size_t>(comNumber - kFirstComPort));
    return line.empty() ? defaultComDevice(comNumber) : line;
}

std::optional<PortLineProblem> portLineProblem(std::string_view device)
{
    if (device.empty())
        return std::nullopt;
    if (!isUtf8(device))
        return PortLineProblem::NotUtf8;
    if (!isDevicePath(device))
        return PortLineProblem::NotADevicePath;
    return std::nullopt;
}

}  // namespace glyphfeed
