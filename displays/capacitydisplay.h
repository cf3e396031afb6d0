#ifndef CAPACITYDISPLAY_H
#define CAPACITYDISPLAY_H

#include <QList>
#include <QWidget>

class MainWindow;
class QPushButton;

// Always-on-top window comparing the charge of every graph window as a row of
// bars, eight at a time, in window-number order. Entry k belongs to window k + 1.
class CapacityDisplay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int VisibleEntries = 8;

    explicit CapacityDisplay(MainWindow *mainWindow);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void appendEntry(int cap, char mode, int inf);
    // Replaces the entry of window id; ids outside 1..count are ignored.
    void updateEntry(int cap, char mode, int inf, int id);
    void clearEntries();

    void setWhiteBackground();
    void setBlackBackground();

    int count() const;
    int capacity(int entry) const;
    int partialCapacity(int entry) const;
    char mode(int entry) const;
    // The visible entries are firstVisible() up to, not including, lastVisible().
    int firstVisible() const;
    int lastVisible() const;
    bool hasBlackBackground() const;

public slots:
    void showNext();
    void showPrev();
    // Prints the window on white after the print dialog.
    void print();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeButtons();
    void scroll(int entries);

    MainWindow *mainWindow;
    QList<int> caps;
    QList<int> infs;
    QList<char> modes;
    int first = 0;
    int last = 0;
    QPushButton *nextButton;
    QPushButton *prevButton;
    bool blackBackground = true;
};

#endif // CAPACITYDISPLAY_H
