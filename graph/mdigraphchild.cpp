#include "mdigraphchild.h"

#include "mdigraphchild_p.h"
#include "run.h"
#include "viewstate.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Minor steps per major step of the zoomed plot's divisions.
constexpr int MinorSteps = 5;

} // namespace

MdiGraphChild::MdiGraphChild(Run *run, const ViewState *viewState, QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_run(run),
      viewState(viewState),
      upperPlot(PlotArea::Side::Right, MinorSteps),
      lowerPlot(PlotArea::Side::Right, MinorSteps),
      zoomedPlot(PlotArea::Side::Right, MinorSteps),
      curves(std::make_unique<GraphCurves>())
{
    setAttribute(Qt::WA_MouseTracking);
    // Every paint covers the whole window, so nothing under it (the frame of
    // its sub-window) is painted first: a live window repaints once a record.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Takes the keyboard with its sub-window, for Escape out of a zoom.
    setFocusPolicy(Qt::StrongFocus);
    createViewActions();
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(MinimumSize);
    showTitle();

    connect(run, &Run::recordAdded, this, &MdiGraphChild::showNewRecord);
    connect(run, &Run::loaded, this, &MdiGraphChild::showWholeRun);
    connect(run, &Run::resistancesUpdated, this, qOverload<>(&QWidget::update));
    connect(run, &Run::identityChanged, this, &MdiGraphChild::showTitle);
    connect(viewState, &ViewState::changed, this, qOverload<>(&QWidget::update));
}

MdiGraphChild::~MdiGraphChild()
{
    leaveMdiFrame();
}

const PlotArea &MdiGraphChild::plotArea(Plot plot) const
{
    switch (plot) {
    case Plot::Upper:
        return upperPlot;
    case Plot::Lower:
        return lowerPlot;
    case Plot::Zoomed:
        return zoomedPlot;
    }
    Q_UNREACHABLE();
}

Run *MdiGraphChild::run() const
{
    return m_run;
}

void MdiGraphChild::setCloseCheck(std::function<bool()> mayClose)
{
    this->mayClose = std::move(mayClose);
}

const GraphStore &MdiGraphChild::store() const
{
    static const GraphStore noRecords;
    return m_run ? m_run->store() : noRecords;
}

int MdiGraphChild::number() const
{
    return m_run ? m_run->number() : 1;
}

void MdiGraphChild::showTitle()
{
    if (m_run)
        setWindowTitle(m_run->title());
}

bool MdiGraphChild::isActiveChild() const
{
    // The window itself, not its number, is the active one or not.
    const auto *frame = qobject_cast<const QMdiSubWindow *>(parentWidget());
    return frame && frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame;
}

void MdiGraphChild::showWholeRun()
{
    // A file's records show the whole run, with none of the old markers.
    endViewChanges();
    clearMarkers();
    update();
}

void MdiGraphChild::showNewRecord()
{
    // A zoomed view stays where the user put it, and so do its drag and pan;
    // the normal view takes in the new record.
    if (!zoomed) {
        showWholeRun();
        return;
    }
    if (following)
        followNewest();
    update();
}

void MdiGraphChild::endViewChanges()
{
    forgetZoom();
    endGestures();
}

void MdiGraphChild::forgetZoom()
{
    zoomed = false;
    zoomHistory.clear();
    setFollowing(false);
}

void MdiGraphChild::endGestures()
{
    for (PlotArea *area : { &upperPlot, &lowerPlot, &zoomedPlot })
        area->endGestures();
    // The cursor of a drag or a pan that ended here.
    unsetCursor();
}

QSize MdiGraphChild::sizeHint() const
{
    return QSize(550, 350);
}

void MdiGraphChild::leaveMdiFrame()
{
    // The frame outlives this window by a moment; leaving it first keeps this
    // window out of the main window's list of graph windows.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        if (frame->widget() == this)
            frame->setWidget(nullptr);
    }
}
