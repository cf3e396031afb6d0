#ifndef DIALOGANSWERER_H
#define DIALOGANSWERER_H

#include <QObject>
#include <QPointer>

#include <functional>

class QDialog;

// Answers the modal dialogs that open while it lives, from inside the event
// loop each of them runs, so that a test can look at a dialog and close it. A
// dialog the answer leaves open is rejected, and so is a dialog that the answer
// opens in turn and cannot handle: no test waits for a person.
class DialogAnswerer : public QObject
{
public:
    explicit DialogAnswerer(std::function<void(QDialog *)> answer);

    int dialogsAnswered() const { return answered; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    std::function<void(QDialog *)> answer;
    QPointer<QDialog> current;
    int answered = 0;
};

#endif // DIALOGANSWERER_H
