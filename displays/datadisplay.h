#ifndef DATADISPLAY_H
#define DATADISPLAY_H

#include "datadisplayformat.h"
#include "zelnor3data.h"

#include <QWidget>

#include <functional>

class ClickedLabel;
class FrameCoalescer;
class QLabel;
class ViewState;

// Always-on-top window showing the newest record of the active device in large
// coloured figures on black, with a row of sixteen per-cell values.
class DataDisplay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CellCount = 16;
    // The height in pixels of a line of text at a point size.
    using TextHeight = std::function<int(int pointSize)>;

    explicit DataDisplay(QWidget *parent = nullptr);
    // Fits the fonts to the heights the measure gives instead of to the screen's
    // Arial.
    DataDisplay(QWidget *parent, const TextHeight &textHeight);

    // The switches the display follows; without them it shows the charger view.
    void setViewState(const ViewState *viewState);

    // 1: charger view (pack values), 0: balancer view (cell statistics).
    void setViewMode(int mode);
    void clearValues();
    // Takes the record as updateData does and shows it with the next frame,
    // with whatever the records after it in that frame leave: a live run's
    // records come faster than anybody reads them.
    void updateDataAtNextFrame(const Zelnor3Data &data, int nrWin = -1, bool updateRic = false);

    // The largest font scale, 100 down to 50 in steps of 5, at which "0,000" in
    // Arial at 35 points scaled fits 53 pixels; textHeight gives the height of
    // that text at a point size.
    static int fittingFontPercent(const TextHeight &textHeight);

    int fontPercent = 100;
    int viewMode = 1;
    bool perCellVoltage = false;
    // Cell count and pack voltage of the last record shown, for the mean cell
    // voltage that a click on the voltage asks for.
    int lastCellCount = 1;
    int lastVoltage = 0;
    // The cell resistances of the record shown at the last resistance analysis;
    // an update that follows a cell-resistance line shows these.
    double retainedResistances[CellCount] = {};
    // False while the display is blank.
    bool showsRecord = false;

    QLabel *timeLabel = nullptr;
    QLabel *temperatureLabel = nullptr;
    ClickedLabel *voltageLabel = nullptr;
    QLabel *slopeLabel = nullptr;
    QLabel *currentLabel = nullptr;
    QLabel *capacityLabel = nullptr;
    QLabel *capacityNote = nullptr;
    QLabel *resistanceLabel = nullptr;
    QLabel *voltageUnit = nullptr;
    QLabel *voltageNote = nullptr;
    QLabel *currentUnit = nullptr;
    QLabel *currentNote = nullptr;
    QLabel *slopeUnit = nullptr;
    QLabel *capacityUnit = nullptr;
    QLabel *resistanceUnit = nullptr;
    QLabel *modeLabel = nullptr;
    QLabel *packLabel = nullptr;
    QLabel *windowNumberLabel = nullptr;
    QLabel *temperatureUnit = nullptr;
    QLabel *cellValueLabels[CellCount] = {};
    QLabel *cellNameLabels[CellCount] = {};

public slots:
    // Shows the record of graph window nrWin (-1: none). With updateRic the
    // resistance analysis shows the retained resistances instead of the record's.
    void updateData(const Zelnor3Data &data, int nrWin = -1, bool updateRic = false);

signals:
    // Shown, or closed by the user; hiding it for a while is neither.
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    // Switches the charger view between the pack voltage and the mean cell voltage.
    void onClikVoltage();

private:
    QFont scaledFont(int pointSize) const;
    QLabel *newLabel(const QString &text, const QColor &textColour, int pointSize);
    void createLabels(const TextHeight &textHeight);
    static int captionWidth(const QLabel *caption, const QStringList &texts, int atLeast);
    void fitCaptions();
    void createLayout();

    // The colours of the figures in view mode 1 or 0, and of the cell row in
    // its reading 0, 1 or 2.
    void colourFigures(int mode);
    void colourCellRow(int row);

    // Notes what the record is to show and in which view; the labels follow
    // in showTaken.
    void take(const Zelnor3Data &data, int nrWin, bool updateRic);
    void showTaken();
    void showMode(int mode);
    QString voltageText() const;
    void showChargerView(const Zelnor3Data &data);
    void showBalancerView(const Zelnor3Data &data, int cellRow);
    void showResistanceAnalysis(int cells);

    const ViewState *viewState = nullptr;
    const DataDisplayFormat format;
    // The view mode and the cell-row reading the labels are coloured for; -1
    // while they keep the colours they were made with.
    int figuresColouredFor = -1;
    int cellRowColouredFor = -1;

    // The view of the record taken: the charger view, or the balancer view
    // with its cell row in reading 0 (volts), 1 (charge) or 2 (resistances).
    enum { ChargerView = -1, ResistanceView = 2 };
    // The last record taken with values, the last process named, the view and,
    // in the resistance analysis, the cell resistances to show.
    Zelnor3Data takenRecord;
    int takenMode = -1;
    int takenView = ChargerView;
    double takenResistances[CellCount] = {};
    FrameCoalescer *nextFrame = nullptr;
};

#endif // DATADISPLAY_H
