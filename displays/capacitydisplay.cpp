#include "capacitydisplay.h"

#include "capacitybars.h"
#include "capacityentry.h"
#include "graphpalette.h"
#include "runregistry.h"
#include "viewstate.h"
#include "windowbackground.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>

CapacityDisplay::CapacityDisplay(const RunRegistry *runs, const ViewState *viewState,
                                 QWidget *parent)
    : QWidget(parent)
    , runs(runs)
{
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowIcon(QIcon(QStringLiteral(":/Icons/wykbar.png")));
    setWindowTitle(tr("Zelnor - capacity comparison"));
    showBackground(true);

    nextButton =
        new QPushButton(QIcon(QStringLiteral(":/Icons/control-right.png")), QString(), this);
    nextButton->setFixedSize(15, 40);
    prevButton =
        new QPushButton(QIcon(QStringLiteral(":/Icons/control-left.png")), QString(), this);
    prevButton->setFixedSize(15, 40);
    placeButtons();
    connect(nextButton, &QPushButton::clicked, this, &CapacityDisplay::showNext);
    connect(prevButton, &QPushButton::clicked, this, &CapacityDisplay::showPrev);

    setMinimumSize(470, 280);
    connect(viewState, &ViewState::changed, this, [this](const ViewOptions &options) {
        if (options.blackBackground != blackBackground)
            showBackground(options.blackBackground);
    });

    // Runs that come or go renumber the others: every entry is read again.
    connect(runs, &RunRegistry::rowsInserted, this, qOverload<>(&CapacityDisplay::readEntries));
    connect(runs, &RunRegistry::rowsRemoved, this, qOverload<>(&CapacityDisplay::readEntries));
    connect(runs, &RunRegistry::modelReset, this, qOverload<>(&CapacityDisplay::readEntries));
    // New records reach the bars once the record that brought them is handled.
    connect(
        runs, &RunRegistry::dataChanged, this,
        [this](const QModelIndex &first, const QModelIndex &last, const QVector<int> &roles) {
            if (roles.isEmpty() || roles.contains(RunRegistry::CapacityRole))
                readEntries(first.row(), last.row());
        },
        Qt::QueuedConnection);
    readEntries();
}

void CapacityDisplay::readEntries()
{
    clearEntries();
    for (int row = 0; row < runs->rowCount(); ++row) {
        const auto entry = runs->index(row).data(RunRegistry::CapacityRole).value<CapacityEntry>();
        appendEntry(entry.cap, entry.mode, entry.inf);
    }
}

void CapacityDisplay::readEntries(int first, int last)
{
    for (int row = first; row <= last && row < runs->rowCount(); ++row) {
        const auto entry = runs->index(row).data(RunRegistry::CapacityRole).value<CapacityEntry>();
        updateEntry(entry.cap, entry.mode, entry.inf, row + 1);
    }
}

void CapacityDisplay::setActiveEntryQuery(std::function<int()> activeNumber)
{
    this->activeNumber = std::move(activeNumber);
}

QSize CapacityDisplay::sizeHint() const
{
    return QSize(465, 364);
}

QSize CapacityDisplay::minimumSizeHint() const
{
    return QSize(465, 364);
}

void CapacityDisplay::appendEntry(int cap, char mode, int inf)
{
    caps << cap;
    infs << inf;
    modes << mode;
    recomputeBars();
    // The newest entry scrolls into view.
    if (last >= VisibleEntries)
        scroll(1);
    else
        ++last;
    update();
}

void CapacityDisplay::updateEntry(int cap, char mode, int inf, int id)
{
    if (id < 1 || id > count())
        return;
    caps[id - 1] = cap;
    infs[id - 1] = inf;
    modes[id - 1] = mode;
    recomputeBars();
    update();
}

void CapacityDisplay::clearEntries()
{
    first = 0;
    last = 0;
    caps.clear();
    infs.clear();
    modes.clear();
    recomputeBars();
    update();
}

void CapacityDisplay::showNext()
{
    if (last < count())
        scroll(1);
    update();
}

void CapacityDisplay::showPrev()
{
    if (first > 0)
        scroll(-1);
    update();
}

void CapacityDisplay::scroll(int entries)
{
    first += entries;
    last += entries;
}

void CapacityDisplay::setWhiteBackground()
{
    showBackground(false);
}

void CapacityDisplay::setBlackBackground()
{
    showBackground(true);
}

void CapacityDisplay::showBackground(bool black)
{
    fillWindowBackground(this, GraphPalette::forBackground(black).background);
    blackBackground = black;
    update();
}

int CapacityDisplay::count() const
{
    return caps.size();
}

int CapacityDisplay::capacity(int entry) const
{
    return caps.at(entry);
}

int CapacityDisplay::partialCapacity(int entry) const
{
    return infs.at(entry);
}

char CapacityDisplay::mode(int entry) const
{
    return modes.at(entry);
}

int CapacityDisplay::firstVisible() const
{
    return first;
}

int CapacityDisplay::lastVisible() const
{
    return last;
}

WidgetPrinter CapacityDisplay::printer()
{
    return WidgetPrinter(this, WidgetPrinter::ownBackgroundSwitch(this, &blackBackground));
}

bool CapacityDisplay::hasBlackBackground() const
{
    return blackBackground;
}

void CapacityDisplay::placeButtons()
{
    prevButton->move(7, height() / 2 - 20);
    nextButton->move(width() - 23, height() / 2 - 20);
}

void CapacityDisplay::recomputeBars()
{
    const int scale = CapacityBars::scale(caps);
    capTops = CapacityBars::barTops(caps, scale, height());
    infTops = CapacityBars::barTops(infs, scale, height());
}

void CapacityDisplay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(127, 127, 127), 1));
    for (int y : CapacityBars::gridLines(height()))
        painter.drawLine(20, y, width() - 20, y);

    for (int slot = 0; slot < CapacityBars::SlotCount && first + slot < count(); ++slot)
        drawEntry(&painter, slot, first + slot);
}

void CapacityDisplay::drawEntry(QPainter *painter, int slot, int entry)
{
    const CapacityBars::Slot place = CapacityBars::slot(width(), slot);
    const CapacityBars::Colours colours = CapacityBars::colours(modes.at(entry));
    const int foot = height() - CapacityBars::margin(height());
    const int capTop = capTops.at(entry);
    const int infTop = infTops.at(entry);

    // A rectangle "from p to q" covers both corners, outline included.
    auto box = [](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right, bottom));
    };
    auto outline = [painter](const QRect &rect) { painter->drawRect(rect.adjusted(0, 0, -1, -1)); };

    const QRect bar = box(place.left, capTop, place.right, foot - 1);
    painter->fillRect(bar, colours.dark);
    painter->setPen(colours.light);
    outline(bar);
    painter->fillRect(box(place.left, infTop, place.right, foot - 1), colours.light);

    const int xo = place.reference;
    painter->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Normal));
    painter->setPen(Qt::black);
    const QRect capLabel = box(xo + 5, capTop - 20, xo + 44, capTop - 6);
    painter->fillRect(capLabel, QColor(255, 255, 200));
    outline(capLabel);
    painter->drawText(capLabel, Qt::AlignCenter, QString::number(caps.at(entry)));

    const QString percent = CapacityBars::percentText(infs.at(entry), caps.at(entry));
    if (!percent.isEmpty()) {
        const QRect percentLabel = box(xo + 10, infTop + 10, xo + 39, infTop + 24);
        painter->fillRect(percentLabel, QColor(255, 255, 0));
        outline(percentLabel);
        painter->drawText(percentLabel, Qt::AlignCenter, percent);
    }

    painter->setPen(GraphPalette::forBackground(blackBackground).text);
    painter->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    painter->drawText(box(xo, foot + 25, xo + 49, foot + 39), Qt::AlignHCenter | Qt::AlignTop,
                      QString::number(entry + 1));
}

void CapacityDisplay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
    recomputeBars();
    update();
}

void CapacityDisplay::showEvent(QShowEvent *event)
{
    // Bring the active window's entry into view.
    const int active = activeNumber ? activeNumber() : 0;
    while (first >= active && first > 0)
        scroll(-1);
    while (active >= last && last < count())
        scroll(1);
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void CapacityDisplay::closeEvent(QCloseEvent *event)
{
    emit visibilityChanged(false);
    QWidget::closeEvent(event);
}
