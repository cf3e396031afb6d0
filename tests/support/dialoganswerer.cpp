#include "dialoganswerer.h"

#include <QApplication>
#include <QDialog>

#include <utility>

DialogAnswerer::DialogAnswerer(std::function<void(QDialog *)> answer)
    : answer(std::move(answer))
{
    startTimer(10);
}

void DialogAnswerer::timerEvent(QTimerEvent *)
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || dialog == current)
        return;
    current = dialog;
    ++answered;
    // Answered from a posted call, so that a dialog the answer opens in turn
    // is found and answered by the timer as well.
    QMetaObject::invokeMethod(
            this,
            [this, dialog = QPointer<QDialog>(dialog)] {
                if (!dialog)
                    return;
                answer(dialog);
                if (dialog && dialog->isVisible())
                    dialog->reject();
            },
            Qt::QueuedConnection);
}
