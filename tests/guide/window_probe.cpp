// Preloaded (LD_PRELOAD) into the window programs that the guides' commands start; never part of a
// program. It stands in for the technician's eyes. GLYPHFEED_PROBE_WINDOW names the class of the
// program's own window, or is empty where a success shows no window. The expected window ends the
// program with status 0 once the events queued while it showed are handled (a failure found at the
// start shows its box from such an event); any other window (a message box, a file chooser, a failure
// dialog) ends it with status 97. Each window is written to standard error.
#include <QApplication>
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
        const char* className = widget->metaObject()->className();
        const bool expected = qstrcmp(className, qgetenv("GLYPHFEED_PROBE_WINDOW").constData()) == 0;
        QString seen = QString::fromLatin1(className) + u' ' + widget->windowTitle();
        if (const auto* box = qobject_cast<QMessageBox*>(widget))
            seen += u' ' + box->text() + u' ' + box->informativeText();
        std::fprintf(stderr, "window probe: %s: %s\n", expected ? "window" : "unexpected window",
                     seen.toUtf8().constData());
        std::fflush(stderr);
        if (!expected)
            std::_Exit(97);
        // Two turns of the queue: the window's own show handler posts its start-up checks after this
        // filter has run.
        QMetaObject::invokeMethod(
            this,
            [this] { QMetaObject::invokeMethod(this, [] { std::_Exit(0); }, Qt::QueuedConnection); },
            Qt::QueuedConnection);
        return false;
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
