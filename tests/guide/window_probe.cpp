// Preloaded (LD_PRELOAD) into the window programs that the guides' commands start; never part of a
// program. It stands in for the technician's eyes: the first window that appears is written to
// standard error and the program ends there. A message box or a file chooser means the program
// did not open as the guide says (status 97); the program's own window is status 0.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace glyphfeed {

namespace {

class WindowProbe : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || widget == nullptr || !widget->isWindow())
            return false;
        const auto* box = qobject_cast<QMessageBox*>(widget);
        const bool unexpected = box != nullptr || qobject_cast<QFileDialog*>(widget) != nullptr;
        QString seen = QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->windowTitle();
        if (box != nullptr)
            seen += u' ' + box->text() + u' ' + box->informativeText();
        std::fprintf(stderr, "window probe: %s: %s\n", unexpected ? "unexpected window" : "window",
                     seen.toUtf8().constData());
        std::fflush(stderr);
        std::_Exit(unexpected ? 97 : 0);
    }
};

void installProbe()
{
    auto* probe = new WindowProbe;
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)

}  // namespace glyphfeed
