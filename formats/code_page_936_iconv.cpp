#include "code_page_936.h"

#include "glyph_slot.h"

#include <cerrno>
#include <cstring>

#include <iconv.h>

namespace glyphfeed {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)), openErrno_(errno) {}
    ~Converter()
    {
        if (isOpen())
            iconv_close(descriptor_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool isOpen() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }
    int openErrno() const { return openErrno_; }

    // Converts all of `input` into `output`; false when a character has no form in the target or
    // `output` is too small. `used` tells how much of `output` was filled.
    bool convert(std::string_view input, char* output, std::size_t size, std::size_t& used) const
    {
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = output;
        std::size_t outLeft = size;
        iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
        const bool converted = iconv(descriptor_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
        used = size - outLeft;
        return converted && inLeft == 0;
    }

private:
    iconv_t descriptor_;
    int openErrno_;
};

}  // namespace

std::optional<std::string> toCodePage936(std::string_view utf8)
{
    const Converter converter("CP936", "UTF-8");
    if (!converter.isOpen())
        return std::nullopt;
    // A character takes at most two bytes in code page 936 and at least one in UTF-8.
    std::string output(utf8.size() * 2, '\0');
    std::size_t used = 0;
    if (!converter.convert(utf8, output.data(), output.size(), used))
        return std::nullopt;
    output.resize(used);
    return output;
}

namespace {

// The characters whose lead byte lies from 0xA1 to 0xFE and trail byte from `firstTrail` to
// `lastTrail`, and that have a slot of their own.
bool slottedCharacters(int firstTrail, int lastTrail, std::vector<DoubleByteCharacter>& characters, std::string& error)
{
    const Converter converter("UTF-32LE", "CP936");
    if (!converter.isOpen()) {
        error = std::string("no converter from code page 936 (iconv \"CP936\"): ") +
                std::strerror(converter.openErrno());
        return false;
    }
    characters.clear();
    for (int lead = kFirstOwnedByte; lead <= kLastOwnedByte; ++lead) {
        for (int trail = firstTrail; trail <= lastTrail; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            if (!glyphSlot({bytes, 2}))
                continue;
            unsigned char output[4] = {};
            std::size_t used = 0;
            // One character from both bytes, nothing less: anything else is a code the page leaves unassigned.
            if (!converter.convert({bytes, 2}, reinterpret_cast<char*>(output), sizeof output, used) || used != 4)
                continue;
            const auto codePoint = static_cast<char32_t>(output[0] | output[1] << 8 | output[2] << 16 | output[3] << 24);
            characters.push_back({static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail), codePoint});
        }
    }
    return true;
}

}  // namespace

bool ownedDoubleByteCharacters(std::vector<DoubleByteCharacter>& characters, std::string& error)
{
    return slottedCharacters(kFirstOwnedByte, kLastOwnedByte, characters, error);
}

bool extensionCharactersWithSlots(std::vector<DoubleByteCharacter>& characters, std::string& error)
{
    return slottedCharacters(kFirstExtensionTrail, kFirstOwnedByte - 1, characters, error);
}

}  // namespace glyphfeed
