#pragma once

#include <QIcon>

namespace glyphfeed {

// The program's icon, which each program embeds with embed_application_icon() in its CMakeLists.
QIcon applicationIcon();

}  // namespace glyphfeed
