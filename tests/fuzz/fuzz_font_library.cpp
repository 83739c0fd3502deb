#include "font_library_image.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// The library is read from a path, so each input goes through a file of its own in the temporary folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/glyphfeed-fuzz-library-" + std::to_string(getpid()) + ".lib";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) == 0 && written) {
        auto image = glyphfeed::FontLibraryImage::read(path);
        if (image)
            for (int block = 0; block < glyphfeed::kFontBlockCount; ++block)
                (void)image.value().block(block);
    }
    std::remove(path.c_str());
    return 0;
}
