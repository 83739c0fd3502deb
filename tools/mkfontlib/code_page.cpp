/*
 * Wraps one iconv converter from code page 936 to UTF-32LE and uses it to list the double-byte
 * characters whose two bytes both lie from 0xA1 to 0xFE. The constructor opens the converter and
 * keeps errno if that fails. isOpen reports that errno, and decode then yields none for every
 * input. doubleByteCharacters calls decode for each of the 94 × 94 = 8836 byte pairs in turn, so
 * its result is ordered by lead byte, then trail byte.
 */
#include "code_page.h"

#include <cerrno>
#include <cstring>

namespace mkfontlib {

namespace {

// The value that iconv_open returns when it fails.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

}  // namespace

Cp936Decoder::Cp936Decoder() : converter_(iconv_open("UTF-32LE", "CP936"))
{
    if (converter_ == kNoConverter)
        openErrno_ = errno;
}

Cp936Decoder::~Cp936Decoder()
{
    if (converter_ != kNoConverter)
        iconv_close(converter_);
}

bool Cp936Decoder::isOpen(std::string& error) const
{
    if (converter_ != kNoConverter)
        return true;
    error = std::string("no converter from code page 936 (iconv \"CP936\"): ") + std::strerror(openErrno_);
    return false;
}

std::optional<char32_t> Cp936Decoder::decode(std::uint8_t lead, std::uint8_t trail) const
{
    if (converter_ == kNoConverter)
        return std::nullopt;
    char input[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char output[4] = {};
    char* inPtr = input;
    char* outPtr = reinterpret_cast<char*>(output);
    std::size_t inLeft = sizeof input;
    std::size_t outLeft = sizeof output;
    // Resets the converter's state so that each pair is decoded on its own.
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    const std::size_t result = iconv(converter_, &inPtr, &inLeft, &outPtr, &outLeft);
    // One character from both bytes, nothing left over: anything else is no single character.
    if (result == static_cast<std::size_t>(-1) || inLeft != 0 || outLeft != 0)
        return std::nullopt;
    // UTF-32LE puts the least significant byte first, so the bytes 34 12 00 00 give 0x1234.
    return static_cast<char32_t>(output[0] | output[1] << 8 | output[2] << 16 | output[3] << 24);
}

std::vector<DoubleByteCharacter> doubleByteCharacters(const Cp936Decoder& decoder)
{
    std::vector<DoubleByteCharacter> characters;
    for (int lead = kFirstDoubleByte; lead <= kLastDoubleByte; ++lead) {
        for (int trail = kFirstDoubleByte; trail <= kLastDoubleByte; ++trail) {
            const auto codePoint = decoder.decode(static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail));
            if (codePoint)
                characters.push_back({static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail), *codePoint});
        }
    }
    return characters;
}

}  // namespace mkfontlib
