#include "message_box_catcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

MessageBoxCatcher::MessageBoxCatcher()
{
    connect(&timer_, &QTimer::timeout, this, &MessageBoxCatcher::poll);
    timer_.start(5);
}

void MessageBoxCatcher::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    seen_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                     ok ? ok->text() : QString(), box->parentWidget(), box->frameGeometry()});
    ok ? ok->click() : box->reject();
}

QStringList MessageBoxCatcher::texts() const
{
    QStringList texts;
    for (const Seen& s : seen_)
        texts << s.text;
    return texts;
}

bool MessageBoxCatcher::waitFor(std::size_t count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return seen_.size() >= count; }, timeoutMs);
}
