#include "gzip_file.h"

#include <memory>

#include <zlib.h>

namespace mkfontlib {

namespace {

constexpr int kGzipOnly = 16 + MAX_WBITS;

struct InflateEnd {
    void operator()(z_stream* stream) const { inflateEnd(stream); }
};

}  // namespace

bool isGzip(std::istream& in)
{
    const int first = in.get();
    const int second = in.get();
    in.clear();
    in.seekg(0);
    return first == 0x1F && second == 0x8B;
}

bool gunzip(std::istream& in, std::string& contents, std::string& error)
{
    z_stream stream{};
    if (inflateInit2(&stream, kGzipOnly) != Z_OK) {
        error = "zlib does not start";
        return false;
    }
    const std::unique_ptr<z_stream, InflateEnd> owner(&stream);
    contents.clear();
    char input[1 << 16];
    char output[1 << 16];
    int status = Z_OK;
    while (in.read(input, sizeof input) || in.gcount() > 0) {
        stream.next_in = reinterpret_cast<Bytef*>(input);
        stream.avail_in = static_cast<uInt>(in.gcount());
        while (stream.avail_in > 0) {
            // A file of several gzip members unpacks to all of them, one after another.
            if (status == Z_STREAM_END && inflateReset(&stream) != Z_OK)
                break;
            stream.next_out = reinterpret_cast<Bytef*>(output);
            stream.avail_out = sizeof output;
            status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) {
                error = "is no valid gzip file: " +
                        (stream.msg ? std::string(stream.msg) : "zlib error " + std::to_string(status));
                return false;
            }
            contents.append(output, sizeof output - stream.avail_out);
            if (contents.size() > kLargestUnpackedFont) {
                error = "unpacks to more than " + std::to_string(kLargestUnpackedFont >> 20) +
                        " MiB, more than any 16-pixel font";
                return false;
            }
        }
    }
    if (in.bad()) {
        error = "read error";
        return false;
    }
    if (status != Z_STREAM_END) {
        error = "the gzip data ends early";
        return false;
    }
    return true;
}

}  // namespace mkfontlib
