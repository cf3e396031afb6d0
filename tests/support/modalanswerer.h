#ifndef MODALANSWERER_H
#define MODALANSWERER_H

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QDialog;
class QString;
class QWidget;

// Answers modal dialogs in place of a person, so that no test waits for one.
// While it lives it hands the active modal widget, every few milliseconds, to
// its answer, which may look at it, act, and close it. A dialog left open for
// ten seconds is rejected and the answerer counts as having given up.
class ModalAnswerer : public QObject
{
public:
    using Answer = std::function<void(QWidget *modal)>;

    // The default answer closes each dialog as its Escape key would.
    explicit ModalAnswerer(Answer answer = reject);

    static void reject(QWidget *modal);
    // An answer that hands each dialog over once and rejects it if the answer
    // leaves it open.
    static Answer onceForEachDialog(std::function<void(QDialog *)> answer);
    // Types the text into the name field of a widget-based file dialog, as a
    // user would, and accepts the dialog; leaves any other dialog alone.
    static void typeAndAccept(QDialog *dialog, const QString &text);

    // How many different modal widgets were answered.
    int dialogsSeen() const { return seen; }
    bool gaveUp() const { return abandoned; }

private:
    void look();

    Answer answer;
    QTimer timer;
    QPointer<QWidget> current;
    QElapsedTimer openFor;
    int seen = 0;
    bool abandoned = false;
};

#endif // MODALANSWERER_H
