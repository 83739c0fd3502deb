/*
 * Names a file in a test folder, opens it as a C stream, and reads back its bytes; windowsLines
 * splits such text at CR LF and fails the calling test on any other line ending.
 */
#include "output_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace glyphfeed {

OutputFile::OutputFile(const ScratchDirectory& folder, const std::string& name)
    : path_(folder.file(name)), stream_(std::fopen(path_.c_str(), "w"))
{
}

OutputFile::~OutputFile()
{
    if (stream_)
        std::fclose(stream_);
}

std::string OutputFile::bytes() const
{
    // Flushes first because the separate ifstream sees only what has left the stream's buffer.
    std::fflush(stream_);
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> windowsLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For "a\r\nb\r\n" this gives {"a", "b"}; a bare "\n" fails the expectation but still yields
    // its line, with nothing stripped.
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        EXPECT_TRUE(end > start && text[end - 1] == '\r') << "a line without CR LF in: " << text;
        lines.push_back(text.substr(start, end > start && text[end - 1] == '\r' ? end - start - 1 : end - start));
        start = end + 1;
    }
    // Text such as "a\r\nb", with no final line end, leaves start short of the size.
    EXPECT_EQ(start, text.size()) << "text after the last line end: " << text.substr(start);
    return lines;
}

}  // namespace glyphfeed
