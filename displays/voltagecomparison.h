#ifndef VOLTAGECOMPARISON_H
#define VOLTAGECOMPARISON_H

#include "plotarea.h"
#include "widgetprinter.h"
#include "zelnorplotcurve.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

class QLabel;
class QPainter;
class QPushButton;
class RunRegistry;
class ViewState;
struct GraphPalette;

// Always-on-top window overlaying the pack-voltage curves of up to sixteen runs
// on one time axis. The user zooms with a rubber band or the wheel,
// pans with the right button, reads time and voltage under the cursor and picks
// curves in the legend. It deletes itself when closed.
class VoltageComparison : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxCurves = 16;
    // The readout's width, unless its text needs more.
    static constexpr int ReadoutWidth = 100;

    // The curves of the runs, on the background the view state chooses.
    VoltageComparison(const RunRegistry *runs, const ViewState *viewState, QWidget *parent);

    // True while the curves show mean cell voltages instead of pack voltages.
    bool showsCellVoltage() const;

    // The plot of the curves: time and voltage as shown, and their divisions.
    const PlotArea &plot() const { return m_plot; }
    // Shows the times and voltages (intervals from the bottom value up), as a
    // zoom leaves them.
    void setZoom(const QwtInterval &time, const QwtInterval &voltage);
    // A zoom, pan or wheel turn chose what the plot shows: new samples leave it
    // there until a double click shows everything again.
    bool isZoomed() const { return zoomed; }

    // Prints the window on white, its screen keeping its look.
    WidgetPrinter printer();

    int curveCount = 0;
    int windowNumbers[MaxCurves] = {};
    // Curves picked in the legend: drawn wider, alone or not at all, after the
    // selection mode.
    bool selected[MaxCurves] = {};
    double xMin = 1e6;
    double xMax = -1e6;
    double yMin = 1e6;
    double yMax = -1e6;
    // 'S' all curves, '+' only the selected ones, '-' only the others.
    char selectionMode = 'S';
    // The cross-hair stands here after a left click in the plot; (0, 0) is none.
    QPoint markedPoint;

    ZelnorPlotCurve curves[MaxCurves];

    QPushButton *oneCellButton;
    QPushButton *selectButton;
    QLabel *readoutLabel;

public slots:
    // Reads the curves of the runs again and shows all of them: those of runs
    // that changed since, the others as they are.
    void getData();
    // Some run has new samples: the curves are read again before the next
    // paint, once however many runs report in between.
    void dataChanged();
    // Shows all the curves hold again, in the units the one-cell button chose,
    // whichever way it was toggled; a double click does the same.
    void oneCell(bool checked);
    // Steps the selection mode: all curves, the selected ones, the others.
    void sButton();

signals:
    // Shown, or closed by the user; hiding it for a while is neither.
    void visibilityChanged(bool visible);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // What a legend entry's tool tip says: the window and its file or port.
    QString legendToolTip(int entry) const;
    // getData without the repaint.
    void readData();
    void resetExtents();
    // Some curve has a sample.
    bool hasExtent() const { return xMin <= xMax; }
    void widenExtents(const QRectF &bounds);
    // Shows the extents: the times as they are, the voltages rounded out.
    void showExtents();
    // The plot for the window's present size.
    QRect plotRect() const;

    void drawCurves(QPainter *painter, const GraphPalette &palette);
    void drawLegend(QPainter *painter, const GraphPalette &palette);

    void pickLegendEntry(const QPoint &position, Qt::KeyboardModifiers modifiers);
    void showReadout(const QPoint &position);

    const RunRegistry *runs;
    const ViewState *viewState;
    PlotArea m_plot;
    // Set while a page is drawn: paper is white whatever the screen shows.
    bool onPaper = false;
    // Windows have reported new samples since the curves were read.
    bool dataStale = false;
    bool zoomed = false;
};

#endif // VOLTAGECOMPARISON_H
