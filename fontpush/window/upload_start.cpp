#include "upload_start.h"

#include "port_map.h"
#include "settings_messages.h"
#include "stored_link_settings.h"
#include "upload_messages.h"
#include "user_settings.h"

namespace glyphfeed {

UploadCheck checkUpload(const std::string& fontPath, const LibraryReader& readLibrary)
{
    const LoadedLinkSettings stored = loadLinkSettings();
    const std::string warning = stored.failure ? errorLine(defaultsInsteadText(*stored.failure)) : std::string();
    const auto plan = planUpload({}, fontPath, stored.settings, &deviceForPort);
    if (!plan)
        return {warning, StartRefusal{plan.failure()}};
    auto image = readLibrary(plan->fontPath);
    if (!image)
        return {warning, StartRefusal{image.failure()}};
    return {warning, CheckedUpload{plan->fontPath, plan->lines.front(), plan->settingsFor(plan->cardNumbers.front()), *image}};
}

Status<StartRefusal> openCheckedUpload(UploadSequence& sequence, const CheckedUpload& upload)
{
    if (const auto started = sequence.start(upload.card, upload.line.port, upload.image); !started)
        return StartRefusal{LineRefusal{upload.line, started.failure(), userSettingsFilePath()}};
    return Done{};
}

}  // namespace glyphfeed
