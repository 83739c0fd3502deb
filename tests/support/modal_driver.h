#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace glyphfeed {

// Stands in for the user at a modal dialog: while it lives, each visible modal dialog of the kind
// `Dialog` is handed to `answer` as soon as it shows, and again on every later tick while it stays
// open. A modal dialog runs an event loop of its own, so a test can act on it only from a timer.
template <typename Dialog>
class ModalDriver : public QObject {
public:
    explicit ModalDriver(std::function<void(Dialog&)> answer) : answer_(std::move(answer))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible())
                answer_(*dialog);
        });
        timer_.start(5);
    }

private:
    std::function<void(Dialog&)> answer_;
    QTimer timer_;
};

}  // namespace glyphfeed
