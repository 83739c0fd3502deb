/*
 * Checks that installQtChineseTranslation makes Qt's own button texts Chinese even under a US
 * English default locale. It reads the Cancel button of a bare QDialogButtonBox and of Qt's
 * widget-based file dialog. At the end it removes and deletes the translator and resets the
 * default locale, since both are application-wide.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include "qt_translation.h"

namespace glyphfeed {

namespace {

std::string cancelText()
{
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text().toStdString();
}

TEST(QtTranslation, QtsOwnDialogsSpeakChineseWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The English baseline shows that the later Chinese text comes from the translator, not the
    // locale.
    ASSERT_EQ(cancelText(), "Cancel");

    QTranslator* translator = installQtChineseTranslation(*qApp);
    ASSERT_NE(translator, nullptr) << "Qt's translations (qt6-translations-l10n) are missing";
    EXPECT_EQ(cancelText(), "取消");
    QFileDialog chooser;
    // Qt's own dialog is needed so findChild can reach its button box.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    const auto* box = chooser.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text().toStdString(), "取消");

    QCoreApplication::removeTranslator(translator);
    delete translator;
    QLocale::setDefault(QLocale::system());
}

}  // namespace

}  // namespace glyphfeed
