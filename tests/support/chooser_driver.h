#pragma once

#include <QFileDialog>
#include <QFileInfo>
#include <optional>
#include <string>
#include <vector>

#include "modal_driver.h"

namespace glyphfeed {

// Answers the font library chooser when it appears: notes what it shows, then picks `pick` or cancels.
class ChooserDriver {
public:
    struct Seen {
        QString title;
        QString directory;   // canonical
        QStringList filters;
        QFileDialog::FileMode mode;
    };

    explicit ChooserDriver(std::optional<std::string> pick) : pick_(std::move(pick)) {}

    std::vector<Seen> seen;

private:
    void answer(QFileDialog& chooser)
    {
        seen.push_back({chooser.windowTitle(), QFileInfo(chooser.directory().absolutePath()).canonicalFilePath(),
                        chooser.nameFilters(), chooser.fileMode()});
        if (!pick_) {
            chooser.reject();
            return;
        }
        chooser.selectFile(QString::fromStdString(*pick_));
        static_cast<QDialog&>(chooser).accept();   // what the chooser's open button does
    }

    std::optional<std::string> pick_;
    ModalDriver<QFileDialog> driver_{[this](QFileDialog& chooser) { answer(chooser); }};
};

}  // namespace glyphfeed
