// Preloaded into ctlsetup by the tests (LD_PRELOAD) and never part of the program. It plays the user
// in front of the screen: each message box that appears is written as "caption|text|detail" (the
// detail's line ends as " / ") to "messages.log" beside the executable and then answered with OK, so a run that reports a failure
// still ends by itself.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>

namespace glyphfeed {

namespace {

class MessageBoxRecorder : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && event->type() == QEvent::Show) {
            record(*box);
            QMetaObject::invokeMethod(
                box,
                [box = QPointer<QMessageBox>(box)] {
                    if (box && box->button(QMessageBox::Ok))
                        box->button(QMessageBox::Ok)->click();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void record(const QMessageBox& box)
    {
        QFile log(QCoreApplication::applicationDirPath() + QStringLiteral("/messages.log"));
        if (log.open(QIODevice::Append | QIODevice::Text))
            log.write((box.windowTitle() + u'|' + box.text() + u'|' +
                       QString(box.informativeText()).replace(u'\n', QStringLiteral(" / ")) + u'\n')
                          .toUtf8());
    }
};

void installRecorder()
{
    auto* recorder = new MessageBoxRecorder;
    recorder->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(recorder);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installRecorder)

}  // namespace glyphfeed
