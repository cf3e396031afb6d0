#include "modalanswerer.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

ModalAnswerer::ModalAnswerer(Answer answer)
    : answer(std::move(answer))
{
    connect(&timer, &QTimer::timeout, this, &ModalAnswerer::look);
    timer.start(10);
}

void ModalAnswerer::reject(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

void ModalAnswerer::look()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (modal != current) {
        current = modal;
        openFor.start();
        ++seen;
    } else if (openFor.elapsed() > 10000) {
        abandoned = true;
        reject(modal);
        return;
    }
    answer(modal);
}
