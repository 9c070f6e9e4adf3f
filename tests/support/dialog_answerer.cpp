#include "dialog_answerer.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace quelmar {

DialogAnswerer::DialogAnswerer(QObject *parent)
    : QObject(parent)
    , answer([](QDialog *dialog) { dialog->reject(); })
{
    m_poll.setInterval(20);
    connect(&m_poll, &QTimer::timeout, this, &DialogAnswerer::answerVisibleDialogs);
    m_poll.start();
}

void DialogAnswerer::answerVisibleDialogs()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        QPointer<QDialog> dialog = qobject_cast<QDialog *>(window);
        if (!dialog || !dialog->isVisible())
            continue;
        answered.append(QString::fromLatin1(dialog->metaObject()->className()));
        answer(dialog);
        // An answer that left it open (a refused selection) is not answered again and again.
        if (dialog && dialog->isVisible())
            dialog->reject();
    }
}

} // namespace quelmar
