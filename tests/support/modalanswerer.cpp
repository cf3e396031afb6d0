#include "modalanswerer.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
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

ModalAnswerer::Answer ModalAnswerer::onceForEachDialog(std::function<void(QDialog *)> answer)
{
    return [answer = std::move(answer)](QWidget *modal) {
        QPointer<QWidget> open = modal;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            answer(dialog);
        if (open && open->isVisible())
            reject(open);
    };
}

void ModalAnswerer::typeAndAccept(QDialog *dialog, const QString &text)
{
    auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!qobject_cast<QFileDialog *>(dialog) || !nameEdit)
        return;
    nameEdit->setText(text);
    dialog->accept();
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
