#include "app_icon.h"

namespace ui {

QIcon applicationIcon() { return QIcon(QStringLiteral(":/icon128.png")); }

}  // namespace ui
