#include "saved_line_settings.h"

// termios2 keeps any rate exactly (a rate without a speed constant too); its header cannot share a
// file with <termios.h>.
#include <asm/termbits.h>
#include <cerrno>
#include <sys/ioctl.h>

namespace glyphfeed {

SavedLineSettings::SavedLineSettings() = default;
SavedLineSettings::~SavedLineSettings() = default;

int SavedLineSettings::save(int fd)
{
    auto settings = std::make_unique<termios2>();
    if (::ioctl(fd, TCGETS2, settings.get()) != 0)
        return errno;
    settings_ = std::move(settings);
    return 0;
}

void SavedLineSettings::restore(int fd)
{
    if (!settings_)
        return;
    ::ioctl(fd, TCSETS2, settings_.get());
    settings_.reset();
}

}  // namespace glyphfeed
