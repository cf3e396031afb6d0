#include "mdigraphchild.h"

#include "mdigraphchild_p.h"
#include "viewstate.h"

#include <QCloseEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <iterator>

// Printing, pictures and closing.

void MdiGraphChild::clearSelected()
{
    std::fill(std::begin(selectedCells), std::end(selectedCells), false);
}

bool MdiGraphChild::isCellSelected(int cell) const
{
    return cell >= 0 && cell < CellCount && selectedCells[cell];
}

WidgetPrinter MdiGraphChild::printer()
{
    // Paper is white whatever the screen shows: the page is painted from a
    // white copy of the view options. A graph is wider than high: landscape.
    WidgetPrinter printer(
            this,
            [this](bool onPaper) {
                if (onPaper)
                    printOptions = viewState->options().onWhite();
                else
                    printOptions.reset();
            },
            [this](const std::function<void()> &draw) {
                const QScopedValueRollback<bool> page(drawingPage, true);
                keepingZoomedTime(draw);
            });
    printer.setPageOrientation(QPageLayout::Landscape);
    return printer;
}

void MdiGraphChild::keepingZoomedTime(const std::function<void()> &draw)
{
    // A zoomed view fits its time span to the labels its width holds.
    const int timeTicks = zoomedPlot.timeTicks();
    const QwtInterval time = zoomedPlot.timeSpan();
    draw();
    zoomedPlot.setTicks(timeTicks, zoomedPlot.valueTicks());
    zoomedPlot.zoomTo(time, QwtInterval());
    update();
}

void MdiGraphChild::closeEvent(QCloseEvent *event)
{
    if (mayClose && !mayClose()) {
        event->ignore();
        return;
    }
    emit closed();
    event->accept();
}
