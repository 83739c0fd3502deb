/*
 * Performs the blocking steps of starting a window upload. checkUpload reads the stored settings
 * once, plans the upload and reads the library. openCheckedUpload then starts the sequence on the
 * checked card and image. Each failure becomes a StartRefusal, and the settings warning travels
 * with the check.
 */
#include "upload_start.h"

#include "fontpush_messages.h"
#include "settings_messages.h"
#include "user_settings.h"

namespace glyphfeed {

UploadCheck checkUpload(const std::string& fontPath, const LibraryReader& readLibrary)
{
    // The settings file is read once: the four values and the port map together.
    const StoredLinkSettings stored = readUserSettings().link;
    const std::string warning = stored.failure ? errorLine(defaultsInsteadText(*stored.failure)) : std::string();
    const auto plan = planUpload({}, fontPath, stored);
    if (!plan)
        return {warning, StartRefusal{plan.failure()}};
    auto image = readLibrary(plan->fontPath);
    if (!image)
        return {warning, StartRefusal{image.failure()}};
    return {warning,
            CheckedUpload{plan->fontPath, plan->lines.front(), plan->parametersFor(0, plan->cardNumbers.front()), *image}};
}

Status<StartRefusal> openCheckedUpload(UploadSequence& sequence, const CheckedUpload& upload)
{
    if (const auto started = sequence.start(upload.card, upload.image); !started)
        return StartRefusal{LineRefusal{upload.line, started.failure(), userSettingsFilePath()}};
    return Done{};
}

}  // namespace glyphfeed
