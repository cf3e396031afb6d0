#ifndef CAPACITYDISPLAY_H
#define CAPACITYDISPLAY_H

#include "widgetprinter.h"

#include <QList>
#include <QWidget>

#include <functional>

class QPainter;
class QPushButton;
class RunRegistry;
class ViewState;

// Always-on-top window comparing the charge of every run as a row of bars,
// eight at a time, in the order of the runs' numbers: entry k belongs to run
// k + 1. It follows the runs as they come and go and as their records arrive.
class CapacityDisplay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int VisibleEntries = 8;

    // The entries of the runs, on the background the view state chooses.
    CapacityDisplay(const RunRegistry *runs, const ViewState *viewState, QWidget *parent);

    // How the window learns which entry to bring into view when it is shown:
    // that of the active graph window, 1-based; 0 when there is none.
    void setActiveEntryQuery(std::function<int()> activeNumber);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void appendEntry(int cap, char mode, int inf);
    // Replaces entry id - 1; ids outside 1..count are ignored.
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

    // Prints the window on white, its screen keeping its look.
    WidgetPrinter printer();

public slots:
    void showNext();
    void showPrev();

signals:
    // Shown, or closed by the user; hiding it for a while is neither.
    void visibilityChanged(bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // An entry for every run, the newest in view.
    void readEntries();
    // The entries of rows first .. last again, as their runs have them now.
    void readEntries(int first, int last);
    void showBackground(bool black);
    void placeButtons();
    void scroll(int entries);
    // The bar tops follow the entries and the window's height.
    void recomputeBars();
    void drawEntry(QPainter *painter, int slot, int entry);

    const RunRegistry *runs;
    std::function<int()> activeNumber;
    QList<int> caps;
    QList<int> infs;
    QList<char> modes;
    QList<int> capTops;
    QList<int> infTops;
    int first = 0;
    int last = 0;
    QPushButton *nextButton;
    QPushButton *prevButton;
    bool blackBackground = true;
};

#endif // CAPACITYDISPLAY_H
