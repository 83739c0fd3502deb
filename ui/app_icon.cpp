/*
 * Loads the icon from the Qt resource :/icon128.png on each call.
 */
#include "app_icon.h"

namespace glyphfeed {

QIcon applicationIcon() { return QIcon(QStringLiteral(":/icon128.png")); }

}  // namespace glyphfeed
