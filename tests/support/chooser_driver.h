#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

namespace glyphfeed {

// Answers the font library chooser when it appears: notes what it shows, then picks `pick` or cancels.
class ChooserDriver : public QObject {
public:
    struct Seen {
        QString title;
        QString directory;   // canonical
        QStringList filters;
        QFileDialog::FileMode mode;
    };

    explicit ChooserDriver(std::optional<std::string> pick) : pick_(std::move(pick))
    {
        connect(&timer_, &QTimer::timeout, this, &ChooserDriver::poll);
        timer_.start(5);
    }

    std::vector<Seen> seen;

private:
    void poll()
    {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible())
            return;
        seen.push_back({chooser->windowTitle(), QFileInfo(chooser->directory().absolutePath()).canonicalFilePath(),
                        chooser->nameFilters(), chooser->fileMode()});
        if (!pick_) {
            chooser->reject();
            return;
        }
        chooser->selectFile(QString::fromStdString(*pick_));
        static_cast<QDialog*>(chooser)->accept();   // what the chooser's open button does
    }

    std::optional<std::string> pick_;
    QTimer timer_;
};

}  // namespace glyphfeed
