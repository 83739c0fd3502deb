#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphfeed {

// Code page 936, the character set of the cards' text and of the font library's slots, converted
// by the operating system's own converter.

// The code page 936 bytes of UTF-8 text; none when a character has no code page 936 form.
std::optional<std::string> toCodePage936(std::string_view utf8);

// A double-byte character of code page 936 and the Unicode character it stands for.
struct DoubleByteCharacter {
    std::uint8_t lead;
    std::uint8_t trail;
    char32_t codePoint;
    bool operator==(const DoubleByteCharacter&) const = default;
};

// Every character of code page 936 whose lead and trail bytes both lie from 0xA1 to 0xFE (the
// GB2312 set, plus the few that code page 936 adds in that range), in the order of their bytes.
// False, with the reason in `error`, when the system has no converter for code page 936.
bool ownedDoubleByteCharacters(std::vector<DoubleByteCharacter>& characters, std::string& error);

// Every character of code page 936 outside those rows that still has a slot of its own in the font
// library (see glyphSlot): GBK's characters with a trail byte from 0x81 to 0xA0, in the order of
// their bytes. False, with the reason in `error`, as above.
bool extensionCharactersWithSlots(std::vector<DoubleByteCharacter>& characters, std::string& error);

}  // namespace glyphfeed
