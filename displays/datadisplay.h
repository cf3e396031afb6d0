#ifndef DATADISPLAY_H
#define DATADISPLAY_H

#include "zelnor3data.h"

#include <QWidget>

#include <functional>

class ClickedLabel;
class MainWindow;
class QLabel;

// Always-on-top window showing the newest record of the active device in large
// coloured figures on black, with a row of sixteen per-cell values.
class DataDisplay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CellCount = 16;

    explicit DataDisplay(QWidget *parent = nullptr);

    void setMainWindow(MainWindow *mainWindow);

    // 1: charger view (pack values), 0: balancer view (cell statistics).
    void setViewMode(int mode);
    void clearValues();

    // The largest font scale, 100 down to 50 in steps of 5, at which "0,000" in
    // Arial at 35 points scaled fits 53 pixels; textHeight gives the height of
    // that text at a point size.
    static int fittingFontPercent(const std::function<int(int pointSize)> &textHeight);

    int fontPercent = 100;
    int viewMode = 1;
    bool perCellVoltage = false;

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
    void updateData(Zelnor3Data &data, int nrWin = -1, bool updateRic = false);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QFont scaledFont(int pointSize) const;
    QLabel *newLabel(const QString &text, const QColor &textColour, int pointSize);
    void createLabels();
    void createLayout();

    MainWindow *mainWindow = nullptr;
};

#endif // DATADISPLAY_H
