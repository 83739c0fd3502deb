#include "font_library_chooser.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <filesystem>
#include <system_error>

#include "user_settings.h"

namespace glyphfeed {

std::string startingFontLibrary(const std::optional<std::string>& argument, QWidget* parent)
{
    return offeredFontLibrary(argument, parent).value_or(kFontLibraryFileName);
}

std::optional<std::string> offeredFontLibrary(const std::optional<std::string>& argument, QWidget* parent)
{
    if (argument)
        return *argument;
    std::error_code ignored;
    if (std::filesystem::exists(kFontLibraryFileName, ignored))
        return kFontLibraryFileName;
    return chooseFontLibrary(parent);
}

std::optional<std::string> chooseFontLibrary(QWidget* parent)
{
    // A settings file that cannot be opened (no regular file) only means no folder is remembered.
    const auto settings = openUserSettingsFile(QString::fromLatin1(kUserSettingsFile));
    const QString key = QString::fromLatin1(kLastLibraryFolderKey);
    QString folder = settings ? (*settings)->value(key).toString() : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::currentPath();

    QFileDialog chooser(parent, QString::fromUtf8("选择汉字库文件"), folder);
    chooser.setObjectName(QStringLiteral("fontLibraryChooser"));
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setNameFilters({QString::fromUtf8("汉字库 (hz16.lib)"), QString::fromUtf8("字库文件 (*.lib)"),
                            QString::fromUtf8("所有文件 (*)")});
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    const QString file = chooser.selectedFiles().constFirst();
    if (settings)
        (*settings)->setValue(key, QFileInfo(file).absolutePath());
    return QFile::encodeName(file).toStdString();
}

}  // namespace glyphfeed
