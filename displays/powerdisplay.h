#ifndef POWERDISPLAY_H
#define POWERDISPLAY_H

#include "powerbargeometry.h"
#include "widgetprinter.h"

#include <QWidget>

#include <functional>

class QPainter;
class ViewState;
class Zelnor3Data;

// Always-on-top bar display of the active balancer's cells: the balancing level
// of each cell and one chosen per-cell quantity.
class PowerDisplay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CellCount = 16;
    enum ValueKind { VoltageDeviation = 0, BalancingCharge = 1, ResistanceExcess = 2 };

    // Shows the cell values that the view state's " Vc " button chooses, on the
    // background it chooses.
    PowerDisplay(const ViewState *viewState, QWidget *parent);

    QSize sizeHint() const override;

    // The font of the numbers and unit captions, small enough for the boxes of
    // 15 pixels that hold them.
    static QFont labelFont();

    void setData(int kind, const int levels[CellCount], const int values[CellCount]);
    void setNoData(bool noData);
    void setWhiteBackground();
    void setBlackBackground();

    // Prints the window on white, its screen keeping its look.
    WidgetPrinter printer();

    int scaleMin = 0;
    int scaleMax = 0;
    int columnCount = 0;
    int levels[CellCount] = {};
    int values[CellCount] = {};
    bool noData = true;
    bool blackBackground = true;
    int windowNumber = -1;
    int valueKind = VoltageDeviation;

public slots:
    void updateData(const Zelnor3Data &data, int nrWin = -1, bool updateRic = false);

signals:
    // Shown, or closed by the user; hiding it for a while is neither.
    void visibilityChanged(bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showBackground(bool black);

    // The bar of each cell's value from barOf, in the colour, with the value
    // or labelOf(value) as its label.
    using BarOf = std::function<PowerBarGeometry::Bar(const PowerBarGeometry::Column &, int value)>;
    using LabelOf = std::function<qint64(int value)>;
    void paintBars(QPainter &painter, const PowerBarGeometry &geometry, const QColor &colour,
                   const BarOf &barOf, const LabelOf &labelOf = LabelOf()) const;
    void paintLevels(QPainter &painter, const PowerBarGeometry &geometry) const;
    void paintDeviations(QPainter &painter, const PowerBarGeometry &geometry) const;
    void paintCharges(QPainter &painter, const PowerBarGeometry &geometry) const;
    void paintExcesses(QPainter &painter, const PowerBarGeometry &geometry) const;
    void paintNoData(QPainter &painter, const PowerBarGeometry &geometry) const;
    void paintWindowNumber(QPainter &painter, const PowerBarGeometry &geometry) const;
    // The text colour of the chosen background.
    QColor textColour() const;

    const ViewState *viewState;
};

#endif // POWERDISPLAY_H
