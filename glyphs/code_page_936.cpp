/*
 * Converts UTF-8 text to code page 936 bytes with iconv, through a descriptor that the local
 * Converter closes on every return path.
 */
#include "code_page_936.h"

#include <iconv.h>

namespace glyphs {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (isOpen())
            iconv_close(descriptor_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as (iconv_t)-1, which is the value isOpen tests.
    bool isOpen() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return descriptor_; }

private:
    iconv_t descriptor_;
};

}  // namespace

std::optional<std::string> toCodePage936(std::string_view utf8)
{
    const Converter converter("CP936", "UTF-8");
    if (!converter.isOpen())
        return std::nullopt;
    // A character takes at most two bytes in code page 936 and at least one in UTF-8.
    std::string output(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    if (iconv(converter.get(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1))
        return std::nullopt;
    // iconv counted outLeft down as it wrote, so the rest is unused room: one Chinese character of
    // 3 UTF-8 bytes gets 6 bytes of room, fills 2, and 4 are cut.
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace glyphs
