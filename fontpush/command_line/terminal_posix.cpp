/*
 * Asks the kernel, through the stream's descriptor, whether it is a terminal and how many columns
 * its window has.
 */
#include "terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace glyphfeed {

bool isTerminal(std::FILE* stream)
{
    return ::isatty(::fileno(stream)) == 1;
}

int terminalColumns(std::FILE* stream)
{
    winsize size {};
    // A failed query, as on a pipe or a file, gives 0, and the progress view then uses its default
    // width.
    if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

}  // namespace glyphfeed
