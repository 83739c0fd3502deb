#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <iconv.h>

namespace mkfontlib {

// Decodes code page 936 bytes to Unicode through glibc's iconv.
class Cp936Decoder {
public:
    Cp936Decoder();
    ~Cp936Decoder();
    Cp936Decoder(const Cp936Decoder&) = delete;
    Cp936Decoder& operator=(const Cp936Decoder&) = delete;

    // False, with the reason in `error`, when the system has no converter for code page 936.
    bool isOpen(std::string& error) const;

    // The character that the bytes `lead`, `trail` stand for; none for a code the page leaves unassigned.
    std::optional<char32_t> decode(std::uint8_t lead, std::uint8_t trail) const;

private:
    iconv_t converter_;
    int openErrno_ = 0;
};

struct DoubleByteCharacter {
    std::uint8_t lead;
    std::uint8_t trail;
    char32_t codePoint;
};

constexpr std::uint8_t kFirstDoubleByte = 0xA1;
constexpr std::uint8_t kLastDoubleByte = 0xFE;

// Every character of code page 936 whose lead and trail bytes both lie from 0xA1 to 0xFE: the GB2312
// set, plus the few that code page 936 adds in that range.
std::vector<DoubleByteCharacter> doubleByteCharacters(const Cp936Decoder& decoder);

}  // namespace mkfontlib
