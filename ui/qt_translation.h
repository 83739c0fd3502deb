#pragma once

class QCoreApplication;
class QTranslator;

namespace glyphfeed {

// Makes Qt's own dialogs (the file chooser, standard buttons) speak Simplified Chinese like the
// programs' own texts, whatever the user's locale. The translator, owned by the application; none
// when Qt's translation is not installed (Debian package qt6-translations-l10n), and Qt's English
// stays.
QTranslator* installQtChineseTranslation(QCoreApplication& application);

}  // namespace glyphfeed
