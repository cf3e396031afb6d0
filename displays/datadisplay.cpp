#include "datadisplay.h"

#include "clickedlabel.h"
#include "framecoalescer.h"
#include "resistanceanalysis.h"
#include "viewstate.h"
#include "windowbackground.h"
#include "zelnor3data.h"

#include <QCloseEvent>
#include <QIcon>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor red(255, 0, 0);
const QColor green(0, 255, 0);
const QColor yellow(255, 255, 0);
const QColor cyan(0, 255, 255);
const QColor magenta(255, 0, 255);
const QColor orange(255, 127, 0);
// The cell row in its three readings.
const QColor cellVoltageColour(100, 100, 255);
const QColor cellChargeColour(140, 120, 100);
const QColor cellResistanceColour(255, 165, 0);

const QString ohm = QStringLiteral("\u2126");
const QString degreesCelsius = QStringLiteral("\u00B0C");

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// White-on-black when filled, as every figure of the display.
void setColours(QLabel *label, const QColor &textColour, bool fillBackground)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColour);
    palette.setColor(QPalette::Window, black);
    label->setPalette(palette);
    label->setAutoFillBackground(fillBackground);
}

int arialTextHeight(int pointSize)
{
    const QFontMetrics metrics(QFont(QStringLiteral("Arial"), pointSize));
    return metrics.size(Qt::TextSingleLine, QStringLiteral("0,000")).height();
}

} // namespace

DataDisplay::DataDisplay(QWidget *parent)
    : DataDisplay(parent, arialTextHeight)
{
}

DataDisplay::DataDisplay(QWidget *parent, const TextHeight &textHeight)
    : QWidget(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowIcon(QIcon(QStringLiteral(":/Icons/Zelnor.ico")));
    setWindowTitle(tr("Zelnor - Data Display"));

    createLabels(textHeight);
    connect(voltageLabel, &ClickedLabel::clicked, this, &DataDisplay::onClikVoltage);

    fillWindowBackground(this, black);

    createLayout();

    windowNumberLabel = new QLabel(QStringLiteral("--"), this);
    windowNumberLabel->setStyleSheet(QStringLiteral("color: black; background: yellow;"));
    windowNumberLabel->move(0, 0);
    windowNumberLabel->resize(18, 18);
    windowNumberLabel->setAlignment(Qt::AlignCenter);

    setFixedSize(470, 280);
    nextFrame = new FrameCoalescer([this] { showTaken(); }, this);
    clearValues();
}

void DataDisplay::setViewState(const ViewState *viewState)
{
    this->viewState = viewState;
}

int DataDisplay::fittingFontPercent(const TextHeight &textHeight)
{
    int percent = 100;
    int hundredthsOfPoint = 3500;
    while (textHeight(hundredthsOfPoint / 100) * 100 > 5399) {
        percent -= 5;
        hundredthsOfPoint -= 175;
        if (percent == 50)
            break;
    }
    return percent;
}

QFont DataDisplay::scaledFont(int pointSize) const
{
    return QFont(QStringLiteral("Arial"), pointSize * fontPercent / 100);
}

QLabel *DataDisplay::newLabel(const QString &text, const QColor &textColour, int pointSize)
{
    auto *label = new QLabel(text, this);
    setColours(label, textColour, true);
    label->setFont(scaledFont(pointSize));
    return label;
}

void DataDisplay::createLabels(const TextHeight &textHeight)
{
    // The figures must stay readable on small screens: shrink every font
    // together until the capacity figure fits its box.
    capacityLabel = new QLabel(this);
    capacityLabel->setFixedSize(180, 60);
    capacityLabel->setFont(QFont(QStringLiteral("Arial"), 35));
    fontPercent = fittingFontPercent(textHeight);

    for (int i = 0; i < CellCount; ++i) {
        cellValueLabels[i] = newLabel(QString(), white, 10);
        cellValueLabels[i]->setFixedHeight(20);
        QLabel *name = newLabel(QString::number(i + 1) + QStringLiteral(": "), white, 10);
        // Some renderings of Arial need more than the 20 pixels meant for "16: ";
        // a cell's number is never cut.
        const int nameWidth = name->fontMetrics().horizontalAdvance(name->text());
        name->setFixedSize(std::max(20, nameWidth), 20);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cellNameLabels[i] = name;
    }

    timeLabel = newLabel(QString(), yellow, 35);
    timeLabel->setFixedSize(220, 60);
    timeLabel->setAlignment(Qt::AlignCenter);

    resistanceLabel = newLabel(QString(), cyan, 17);
    resistanceLabel->setFixedSize(120, 30);
    resistanceLabel->setAlignment(Qt::AlignRight);

    temperatureUnit = newLabel(degreesCelsius, red, 13);
    temperatureUnit->setFixedSize(55, 40);

    temperatureLabel = newLabel(QString(), red, 35);
    temperatureLabel->setFixedSize(180, 60);
    temperatureLabel->setAlignment(Qt::AlignCenter);

    voltageUnit = newLabel(QStringLiteral("V"), green, 13);
    voltageUnit->setFixedWidth(55);
    voltageUnit->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    voltageNote = new QLabel(this);
    voltageNote->setPalette(voltageUnit->palette());
    voltageNote->setFont(scaledFont(13));

    voltageLabel = new ClickedLabel(this);
    setColours(voltageLabel, green, true);
    voltageLabel->setFont(scaledFont(35));
    voltageLabel->setFixedSize(180, 60);
    voltageLabel->setAlignment(Qt::AlignCenter);

    currentUnit = newLabel(QStringLiteral("A"), cyan, 13);
    currentUnit->setFixedWidth(55);
    currentUnit->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    currentNote = new QLabel(this);
    setTextColour(currentNote, yellow);
    currentNote->setFont(scaledFont(13));

    currentLabel = newLabel(QString(), cyan, 35);
    currentLabel->setFixedSize(180, 60);
    currentLabel->setAlignment(Qt::AlignCenter);

    slopeUnit = newLabel(QStringLiteral("mV/min"), yellow, 13);
    slopeUnit->setFixedWidth(60);

    slopeLabel = newLabel(QString(), yellow, 17);
    slopeLabel->setFixedSize(120, 30);
    slopeLabel->setAlignment(Qt::AlignRight);

    capacityUnit = newLabel(QStringLiteral("Ah"), magenta, 13);
    capacityUnit->setFixedWidth(55);
    capacityUnit->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    capacityNote = new QLabel(this);
    setTextColour(capacityNote, orange);
    capacityNote->setFont(scaledFont(13));

    resistanceUnit = newLabel(ohm, cyan, 13);

    modeLabel = newLabel(QString(), white, 33);
    modeLabel->setFixedHeight(60);
    modeLabel->setAlignment(Qt::AlignCenter);

    packLabel = newLabel(QString(), white, 31);
    packLabel->setFixedHeight(60);
    packLabel->setAlignment(Qt::AlignCenter);

    setColours(capacityLabel, magenta, true);
    capacityLabel->setFont(scaledFont(35));
    capacityLabel->setAlignment(Qt::AlignCenter);
    fitCaptions();
}

int DataDisplay::captionWidth(const QLabel *caption, const QStringList &texts, int atLeast)
{
    const QFontMetrics metrics = caption->fontMetrics();
    int width = atLeast;
    for (const QString &text : texts) {
        for (const QString &line : text.split(QLatin1Char('\n')))
            width = std::max(width, metrics.horizontalAdvance(line) + 2);
    }
    return width;
}

void DataDisplay::fitCaptions()
{
    // Captions show their longest text in the user's language; the centred
    // figures beside them give up the room.
    slopeUnit->setFixedWidth(captionWidth(slopeUnit, {tr("mV/min"), tr("%")}, 60));

    const int rightWidth = captionWidth(temperatureUnit,
                                        {tr("A"), tr("V max"), tr("Ri max"), degreesCelsius,
                                         tr("V delta"), tr("%\nRi delta"), tr("Ah"), tr("V min"),
                                         tr("Ri min"), tr("cell %1").arg(CellCount)},
                                        55);
    for (QLabel *caption : {currentUnit, temperatureUnit, capacityUnit})
        caption->setFixedWidth(rightWidth);
    const int figureAndCaptionWidth = 180 + 55;
    for (QLabel *figure : {currentLabel, temperatureLabel, capacityLabel})
        figure->setFixedWidth(figureAndCaptionWidth - rightWidth);
}

void DataDisplay::createLayout()
{
    auto captionPair = [](QLabel *upper, QLabel *lower) {
        auto *grid = new QGridLayout;
        grid->setVerticalSpacing(1);
        grid->addWidget(upper, 0, 0);
        grid->addWidget(lower, 1, 0);
        return grid;
    };

    // The fixed-size figures fill the fixed window exactly: no room for margins.
    auto *mainGrid = new QGridLayout;
    mainGrid->setSpacing(0);
    mainGrid->addWidget(packLabel, 0, 0, 1, 2);
    mainGrid->addWidget(modeLabel, 0, 2, 1, 2);

    mainGrid->addWidget(voltageLabel, 1, 0);
    mainGrid->addLayout(captionPair(voltageUnit, voltageNote), 1, 1);
    mainGrid->addWidget(currentLabel, 1, 2);
    mainGrid->addLayout(captionPair(currentUnit, currentNote), 1, 3);

    auto *slopeAndResistance = new QGridLayout;
    slopeAndResistance->setVerticalSpacing(1);
    slopeAndResistance->addWidget(slopeLabel, 0, 0);
    slopeAndResistance->addWidget(slopeUnit, 0, 1);
    slopeAndResistance->addWidget(resistanceLabel, 1, 0);
    slopeAndResistance->addWidget(resistanceUnit, 1, 1);
    mainGrid->addLayout(slopeAndResistance, 2, 0, 1, 2);
    mainGrid->addWidget(temperatureLabel, 2, 2);
    mainGrid->addWidget(temperatureUnit, 2, 3);

    mainGrid->addWidget(timeLabel, 3, 0, 1, 2);
    mainGrid->addWidget(capacityLabel, 3, 2);
    mainGrid->addLayout(captionPair(capacityUnit, capacityNote), 3, 3);

    auto *cellGrid = new QGridLayout;
    cellGrid->setVerticalSpacing(1);
    cellGrid->setHorizontalSpacing(1);
    const int half = CellCount / 2;
    for (int k = 0; k < half; ++k) {
        cellGrid->addWidget(cellNameLabels[k], 0, 2 * k);
        cellGrid->addWidget(cellValueLabels[k], 0, 2 * k + 1);
        cellGrid->addWidget(cellNameLabels[k + half], 1, 2 * k);
        cellGrid->addWidget(cellValueLabels[k + half], 1, 2 * k + 1);
    }

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addLayout(mainGrid);
    box->addLayout(cellGrid);
}

void DataDisplay::setViewMode(int mode)
{
    viewMode = mode;
    if (mode == 1) {
        voltageUnit->setText(perCellVoltage ? tr("Vc") : tr("V"));
        currentNote->clear();
        capacityNote->clear();
        resistanceUnit->setText(ohm);
        slopeUnit->setText(tr("mV/min"));
        currentUnit->setText(tr("A"));
        temperatureUnit->setText(degreesCelsius);
        temperatureUnit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        capacityUnit->setText(tr("Ah"));
    } else if (mode == 0) {
        voltageUnit->setText(tr("V avg"));
        resistanceUnit->setText(tr("Ah max"));
        currentUnit->setText(tr("V max"));
        temperatureUnit->setText(tr("V delta"));
        temperatureUnit->setAlignment(Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignVCenter);
        capacityUnit->setText(tr("V min"));
    }
    colourFigures(mode);
}

void DataDisplay::colourFigures(int mode)
{
    // A new palette costs a label far more than a new text: the colours
    // change with the view, not with every record.
    if ((mode != 0 && mode != 1) || mode == figuresColouredFor)
        return;
    figuresColouredFor = mode;
    auto colourPair = [](QLabel *value, QLabel *caption, const QColor &colour) {
        setTextColour(value, colour);
        setTextColour(caption, colour);
    };
    const bool chargerView = mode == 1;
    colourPair(resistanceLabel, resistanceUnit, chargerView ? magenta : orange);
    colourPair(slopeLabel, slopeUnit, chargerView ? yellow : cyan);
    colourPair(currentLabel, currentUnit, chargerView ? cyan : yellow);
    colourPair(temperatureLabel, temperatureUnit, chargerView ? red : cyan);
    colourPair(capacityLabel, capacityUnit, orange);
}

void DataDisplay::colourCellRow(int row)
{
    if (row == cellRowColouredFor)
        return;
    cellRowColouredFor = row;
    const QColor rowColours[] = {cellVoltageColour, cellChargeColour, cellResistanceColour};
    for (QLabel *label : cellValueLabels)
        setTextColour(label, rowColours[row]);
}

void DataDisplay::clearValues()
{
    showsRecord = false;
    showTaken();
}

void DataDisplay::updateData(const Zelnor3Data &data, int nrWin, bool updateRic)
{
    take(data, nrWin, updateRic);
    showTaken();
}

void DataDisplay::updateDataAtNextFrame(const Zelnor3Data &data, int nrWin, bool updateRic)
{
    take(data, nrWin, updateRic);
    nextFrame->request();
}

void DataDisplay::take(const Zelnor3Data &data, int nrWin, bool updateRic)
{
    windowNumberLabel->setVisible(nrWin != -1);
    if (nrWin != -1)
        windowNumberLabel->setText(QString::number(nrWin));

    if (data.cellCount <= 0 || data.mode == Zelnor3Data::NoMode) {
        showsRecord = false;
        return;
    }

    showsRecord = true;
    takenRecord = data;
    lastCellCount = data.cellCount;
    lastVoltage = data.voltage;
    if (data.mode >= Zelnor3Data::Charge && data.mode <= Zelnor3Data::Test)
        takenMode = data.mode;

    const ViewOptions view = viewState ? viewState->options() : ViewOptions();
    if (!view.balancerView || data.flag5 != 'B')
        takenView = ChargerView;
    else if (view.cellValueView == 0 || view.cellValueView == 1)
        takenView = view.cellValueView;
    else
        takenView = ResistanceView;

    if (takenView == ResistanceView) {
        for (int i = 0; i < CellCount; ++i) {
            takenResistances[i] = updateRic ? retainedResistances[i] : data.cells[i].resistance;
            retainedResistances[i] = data.cells[i].resistance;
        }
    }
}

void DataDisplay::showTaken()
{
    // The pack and the process stay in view while the figures are blank.
    if (takenRecord.cellCount > 0) {
        packLabel->setText(format.pack(takenRecord.cellCount, takenRecord.cellType));
        showMode(takenMode);
    }
    for (QLabel *label : cellValueLabels)
        label->clear();

    if (!showsRecord) {
        setViewMode(1);
        for (QLabel *label : {timeLabel, temperatureLabel, static_cast<QLabel *>(voltageLabel),
                              slopeLabel, currentLabel, capacityLabel, resistanceLabel})
            label->clear();
        return;
    }

    timeLabel->setText(format.time(takenRecord.time));
    if (takenView == ChargerView)
        showChargerView(takenRecord);
    else
        showBalancerView(takenRecord, takenView);
}

void DataDisplay::showMode(int mode)
{
    switch (mode) {
    case Zelnor3Data::Charge:
        modeLabel->setText(tr("Charge"));
        break;
    case Zelnor3Data::Discharge:
        modeLabel->setText(tr("Discharge"));
        break;
    case Zelnor3Data::Balancing:
        modeLabel->setText(tr("Balance"));
        break;
    case Zelnor3Data::Format:
        modeLabel->setText(tr("Format"));
        break;
    case Zelnor3Data::Test:
        modeLabel->setText(tr("Test"));
        break;
    default:
        break;
    }
}

QString DataDisplay::voltageText() const
{
    if (perCellVoltage)
        return format.meanCellVoltage(lastVoltage, lastCellCount);
    return format.packVoltage(lastVoltage);
}

void DataDisplay::showChargerView(const Zelnor3Data &data)
{
    setViewMode(1);
    temperatureLabel->setText(format.temperature(data.temperature));
    voltageLabel->setText(voltageText());
    currentLabel->setText(format.current(data.current));
    capacityLabel->setText(format.energy(data.energy));
    resistanceLabel->setText(format.resistance(data.internalResistance));
    slopeLabel->setText(format.slope(data.voltageDelta, data.time));
}

void DataDisplay::showBalancerView(const Zelnor3Data &data, int cellRow)
{
    setViewMode(0);
    slopeUnit->setText(tr("%"));
    slopeLabel->setText(QString::number(data.balanceLevelMax));

    const int cells = std::min(data.cellCount, int(CellCount));
    // The number of the first cell at the voltage; cell 1 when none is.
    auto firstCellAt = [&data, cells](int millivolts) {
        for (int i = 0; i < cells; ++i) {
            if (data.cells[i].voltage == millivolts)
                return i + 1;
        }
        return 1;
    };
    voltageLabel->setText(format.fixed(data.cellVoltageAvg / 1000.0, 6, 3));
    currentLabel->setText(format.fixed(data.cellVoltageMax / 1000.0, 5, 3));
    capacityLabel->setText(format.fixed(data.cellVoltageMin / 1000.0, 5, 3));
    // The spread of any two ints is wider than an int.
    temperatureLabel->setText(
        format.fixed((double(data.cellVoltageMax) - data.cellVoltageMin) / 1000.0, 5, 3));
    currentNote->setText(tr("cell %1").arg(firstCellAt(data.cellVoltageMax)));
    capacityNote->setText(tr("cell %1").arg(firstCellAt(data.cellVoltageMin)));
    resistanceLabel->setText(format.fixed(data.maxBalanceCharge() / 1000.0, 5, 3));

    // The cell row: volts, ampere-hours of balancing charge, or resistances.
    colourCellRow(cellRow);
    switch (cellRow) {
    case 0:
        for (int i = 0; i < cells; ++i)
            cellValueLabels[i]->setText(format.cellValue(data.cells[i].voltage / 1000.0));
        break;
    case 1:
        for (int i = 0; i < cells; ++i)
            cellValueLabels[i]->setText(
                format.cellValue(data.cells[i].balanceCharge / 360000000.0));
        break;
    default:
        showResistanceAnalysis(cells);
        break;
    }
}

void DataDisplay::showResistanceAnalysis(int cells)
{
    for (int i = 0; i < cells; ++i)
        cellValueLabels[i]->setText(format.cellResistance(takenResistances[i]));

    voltageUnit->setText(tr("Ri avg"));
    resistanceUnit->setText(tr("Ri"));
    temperatureUnit->setText(tr("%\nRi delta"));
    currentUnit->setText(tr("Ri max"));
    capacityUnit->setText(tr("Ri min"));

    const ResistanceAnalysis analysis = ResistanceAnalysis::of(takenResistances, cells);
    if (analysis.hasMissingCell()) {
        // Without every cell the pack's figures would mislead.
        for (QLabel *label : {static_cast<QLabel *>(voltageLabel), resistanceLabel,
                              temperatureLabel, currentLabel, capacityLabel})
            label->setText(format.missingFigure());
        currentNote->clear();
        capacityNote->clear();
    } else {
        voltageLabel->setText(format.fixed(analysis.average, 5, 2));
        resistanceLabel->setText(format.fixed(analysis.sum, 5, 1));
        temperatureLabel->setText(format.fixed(analysis.spreadPercent(), 5, 0));
        currentLabel->setText(format.fixed(analysis.highest, 5, 1));
        currentNote->setText(tr("cell %1").arg(analysis.highestCell + 1));
        capacityLabel->setText(format.fixed(analysis.lowest, 5, 1));
        capacityNote->setText(tr("cell %1").arg(analysis.lowestCell + 1));
    }
}

void DataDisplay::onClikVoltage()
{
    perCellVoltage = !perCellVoltage;
    // The balancer view keeps its mean cell voltage; the choice shows when the
    // charger view returns. A blank display stays blank.
    if (viewMode != 1 || !showsRecord)
        return;
    voltageUnit->setText(perCellVoltage ? tr("Vc") : tr("V"));
    voltageLabel->setText(voltageText());
}

void DataDisplay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void DataDisplay::closeEvent(QCloseEvent *event)
{
    emit visibilityChanged(false);
    QWidget::closeEvent(event);
}
