/*
 * Picks the font library a program starts with: the path given as the argument, else
 * kFontLibraryFileName when it exists in the working folder, else a file chosen in a modal file
 * dialog. startingFontLibrary turns a cancelled dialog into kFontLibraryFileName.
 * chooseFontLibrary rewrites the caller's `folder` on each choice, so the caller keeps that string
 * between calls for the next dialog to open there.
 */
#include "font_library_chooser.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <filesystem>
#include <system_error>

#include "card_facts.h"

namespace glyphfeed {

std::optional<std::string> offeredFontLibrary(const std::optional<std::string>& argument, std::string& folder,
                                              QWidget* parent)
{
    if (argument)
        return *argument;
    // The error code keeps exists from throwing; a name that cannot be checked counts as absent
    // and leads on to the dialog.
    std::error_code ignored;
    if (std::filesystem::exists(kFontLibraryFileName, ignored))
        return kFontLibraryFileName;
    return chooseFontLibrary(folder, parent);
}

std::string startingFontLibrary(const std::optional<std::string>& argument, std::string& folder, QWidget* parent)
{
    return offeredFontLibrary(argument, folder, parent).value_or(kFontLibraryFileName);
}

std::optional<std::string> chooseFontLibrary(std::string& folder, QWidget* parent)
{
    QString start = QString::fromStdString(folder);
    // An empty remembered folder, or one that is no longer a folder, falls back to the working
    // folder.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::currentPath();

    QFileDialog chooser(parent, QString::fromUtf8("选择汉字库文件"), start);
    chooser.setObjectName(QStringLiteral("fontLibraryChooser"));
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setNameFilters({QString::fromUtf8("汉字库 (hz16.lib)"), QString::fromUtf8("字库文件 (*.lib)"),
                            QString::fromUtf8("所有文件 (*)")});
    // An accepted dialog with no selected file is treated like a cancel.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    const QString file = chooser.selectedFiles().constFirst();
    folder = QFileInfo(file).absolutePath().toStdString();
    // encodeName gives the path in the local file-system encoding, so a name with non-ASCII
    // characters reaches std file functions as the system spells it.
    return QFile::encodeName(file).toStdString();
}

}  // namespace glyphfeed
