#include "voltagecomparison.h"

#include "comparisonlayout.h"
#include "curvedata.h"
#include "run.h"
#include "runregistry.h"
#include "viewstate.h"
#include "zelnorsettings.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// The voltage axis's major steps at most; its minor steps, and the time axis's.
constexpr int VoltageTicks = 9;
constexpr int MinorSteps = 4;

} // namespace

VoltageComparison::VoltageComparison(const RunRegistry *runs, const ViewState *viewState,
                                     QWidget *parent)
    : QWidget(parent)
    , runs(runs)
    , viewState(viewState)
    , m_plot(PlotArea::Side::Left, MinorSteps)
{
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_MouseTracking);
    setWindowIcon(QIcon(QStringLiteral(":/Icons/wyk.png")));
    setWindowTitle(tr("Zelnor - voltage comparison"));
    setMinimumSize(470, 280);

    oneCellButton = new QPushButton(QIcon(QStringLiteral(":/Icons/cell.png")), QString(), this);
    oneCellButton->setCheckable(true);
    oneCellButton->setGeometry(2, 2, 24, 22);
    connect(oneCellButton, &QPushButton::toggled, this, &VoltageComparison::oneCell);

    selectButton = new QPushButton(QStringLiteral(" S "), this);
    selectButton->setGeometry(28, 2, 24, 22);
    connect(selectButton, &QPushButton::clicked, this, &VoltageComparison::sButton);

    readoutLabel = new QLabel(this);
    readoutLabel->setGeometry(54, 2, ReadoutWidth, 22);
    readoutLabel->setStyleSheet(QStringLiteral("color: #00ff00;"));

    ZelnorSettings settings;
    resize(settings.value("voltagecomp/size", QSize(470, 280)).toSize());
    // Without a stored position the main window finds it a place.
    if (settings.contains("voltagecomp/pos"))
        move(settings.value("voltagecomp/pos").toPoint());
    m_plot.setRect(plotRect());
    connect(viewState, &ViewState::changed, this, qOverload<>(&QWidget::update));
    // A run that goes takes its series with it: the curves let go at once.
    connect(runs, &RunRegistry::rowsInserted, this, &VoltageComparison::getData);
    connect(runs, &RunRegistry::rowsRemoved, this, &VoltageComparison::getData);
    connect(runs, &RunRegistry::modelReset, this, &VoltageComparison::getData);
    connect(runs, &RunRegistry::dataChanged, this, &VoltageComparison::dataChanged,
            Qt::QueuedConnection);

    getData();
}

bool VoltageComparison::showsCellVoltage() const
{
    return oneCellButton->isChecked();
}

void VoltageComparison::setZoom(const QwtInterval &time, const QwtInterval &voltage)
{
    m_plot.zoomTo(time, voltage);
    zoomed = true;
    update();
}

void VoltageComparison::getData()
{
    readData();
    update();
}

void VoltageComparison::dataChanged()
{
    dataStale = true;
    update();
}

void VoltageComparison::readData()
{
    dataStale = false;
    curveCount = std::min(runs->rowCount(), int(MaxCurves));
    resetExtents();

    for (int i = 0; i < curveCount; ++i) {
        const SampleSeries *time = nullptr;
        const SampleSeries *voltage = nullptr;
        int cellCount = 0;
        const int samples = runs->run(i)->store().voltageData(&time, &voltage, &cellCount);
        // The curve reads the run's series where they are; only a run that
        // changed gets a new one (a curve never read has Qwt's own data).
        const auto *shown = dynamic_cast<const CurveData *>(curves[i].data());
        if (!shown || !shown->shows(*time, *voltage, samples, cellCount)) {
            auto *series = new CurveData(*time, *voltage, samples, cellCount, this);
            curves[i].setData(series);
            shown = series;
        }
        curves[i].setStyle(QwtPlotCurve::Lines);
        windowNumbers[i] = i + 1;
        widenExtents(shown->boundingRect());
    }

    m_plot.setTicks(ComparisonLayout::majorTimeTicks(contentsRect().width()), VoltageTicks);
    if (!zoomed)
        showExtents();
}

void VoltageComparison::oneCell(bool)
{
    resetExtents();
    for (int i = 0; i < curveCount; ++i)
        widenExtents(curves[i].data()->boundingRect());
    xMin = double(float(xMin));
    zoomed = false;
    showExtents();
    selectionMode = 'S';
    selectButton->setText(QStringLiteral(" S "));
    update();
}

void VoltageComparison::sButton()
{
    switch (selectionMode) {
    case 'S':
        selectionMode = '+';
        selectButton->setText(QStringLiteral(" + "));
        break;
    case '+':
        selectionMode = '-';
        selectButton->setText(QStringLiteral(" - "));
        break;
    default:
        selectionMode = 'S';
        selectButton->setText(QStringLiteral(" S "));
        break;
    }
    update();
}

WidgetPrinter VoltageComparison::printer()
{
    // Curves over time read best on a wide page.
    WidgetPrinter printer(this, [this](bool paper) { onPaper = paper; });
    printer.setPageOrientation(QPageLayout::Landscape);
    return printer;
}

void VoltageComparison::resetExtents()
{
    xMin = yMin = 1e6;
    xMax = yMax = -1e6;
}

void VoltageComparison::widenExtents(const QRectF &bounds)
{
    // A window without samples has no extent to add (Qwt gives it a negative
    // size); a single sample or a flat curve has a zero span and still counts.
    if (bounds.width() < 0 || bounds.height() < 0)
        return;
    xMin = std::min(xMin, bounds.left());
    yMin = std::min(yMin, bounds.top());
    xMax = std::max(xMax, bounds.left() + bounds.width());
    yMax = std::max(yMax, bounds.top() + bounds.height());
}

void VoltageComparison::showExtents()
{
    // The extents' starting values are no span to show.
    if (!hasExtent())
        return;
    m_plot.zoomTo(QwtInterval(xMin, xMax),
                  m_plot.roundedSpan(QwtInterval(yMin, yMax), VoltageTicks));
}

QRect VoltageComparison::plotRect() const
{
    const QRect contents = contentsRect();
    return ComparisonLayout::plotRect(contents.width(), contents.height());
}

void VoltageComparison::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_plot.setRect(plotRect());
    m_plot.setTicks(ComparisonLayout::majorTimeTicks(contentsRect().width()), VoltageTicks);
    update();
}

void VoltageComparison::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void VoltageComparison::closeEvent(QCloseEvent *event)
{
    emit visibilityChanged(false);
    // A comparison made only to be printed was never placed on the screen.
    if (isVisible()) {
        ZelnorSettings settings;
        settings.setValue("voltagecomp/size", size());
        settings.setValue("voltagecomp/pos", pos());
    }
    event->accept();
}
