/*
 * Recognises gzip data by its two magic bytes and unpacks it with zlib. Input is fed in pieces
 * small enough for zlib's uInt counters, and output is collected 64 KiB at a time. The z_stream is
 * ended by a unique_ptr on every return from gunzip.
 */
#include "gzip_file.h"

#include <memory>

#include <zlib.h>

namespace glyphfeed {

namespace {

// Adding 16 to the window bits makes inflateInit2 accept only a gzip wrapper.
constexpr int kGzipOnly = 16 + MAX_WBITS;
// zlib counts its input in uInt; larger data is handed over in pieces.
constexpr std::size_t kLargestPiece = 1u << 30;

struct InflateEnd {
    void operator()(z_stream* stream) const { inflateEnd(stream); }
};

}  // namespace

bool isGzip(std::string_view data)
{
    return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1F && static_cast<unsigned char>(data[1]) == 0x8B;
}

Result<std::string, FontFailure> gunzip(std::string_view data)
{
    z_stream stream{};
    if (const int status = inflateInit2(&stream, kGzipOnly); status != Z_OK)
        return FontFailure(FontFault::GzipInvalid, status);
    const std::unique_ptr<z_stream, InflateEnd> owner(&stream);
    std::string contents;
    char output[1 << 16];
    int status = Z_OK;
    while (!data.empty()) {
        const std::string_view piece = data.substr(0, kLargestPiece);
        data.remove_prefix(piece.size());
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = static_cast<uInt>(piece.size());
        while (stream.avail_in > 0) {
            // A file of several gzip members unpacks to all of them, one after another.
            if (status == Z_STREAM_END && inflateReset(&stream) != Z_OK)
                break;
            stream.next_out = reinterpret_cast<Bytef*>(output);
            stream.avail_out = sizeof output;
            status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) {
                return FontFailure(FontFault::GzipInvalid, status, stream.msg ? stream.msg : "");
            }
            // The size limit is checked after each chunk, so memory grows at most one buffer past
            // kLargestUnpackedFont before the failure.
            contents.append(output, sizeof output - stream.avail_out);
            if (contents.size() > kLargestUnpackedFont)
                return FontFailure(FontFault::GzipTooLarge);
        }
    }
    // Input used up before a member's end leaves the last status at Z_OK, so truncated data is
    // refused; empty input also fails here, because status starts at Z_OK.
    if (status != Z_STREAM_END)
        return FontFailure(FontFault::GzipEndsEarly);
    return contents;
}

}  // namespace glyphfeed
