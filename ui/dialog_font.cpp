#include "dialog_font.h"

#include <QStringList>

namespace glyphfeed {

QFont dialogFont(int scale)
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"),
                      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL SungtiL GB")});
    // 9 point on the 96 dpi screens the dialog geometry was laid out for, whatever this screen's dpi.
    font.setPixelSize(12 * scale);
    font.setStyleHint(QFont::Serif);
    return font;
}

}  // namespace glyphfeed
