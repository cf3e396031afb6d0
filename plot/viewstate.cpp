#include "viewstate.h"

ViewState::ViewState(QObject *parent)
    : QObject(parent)
{
}

void ViewState::setOptions(const ViewOptions &options)
{
    if (options == m_options)
        return;
    m_options = options;
    emit changed(m_options);
}

template<typename T>
void ViewState::set(T ViewOptions::*field, T value)
{
    ViewOptions options = m_options;
    options.*field = value;
    setOptions(options);
}

void ViewState::setBlackBackground(bool black)
{
    set(&ViewOptions::blackBackground, black);
}

void ViewState::setDeltaMode(int mode)
{
    set(&ViewOptions::deltaMode, mode);
}

void ViewState::setCellValueView(int view)
{
    set(&ViewOptions::cellValueView, view);
}

void ViewState::setSelectCellsMode(int mode)
{
    set(&ViewOptions::selectCellsMode, mode);
}

void ViewState::setShowTemperature(bool shown)
{
    set(&ViewOptions::showTemperature, shown);
}

void ViewState::setShowResistance(bool shown)
{
    set(&ViewOptions::showResistance, shown);
}

void ViewState::setBalancerView(bool balancer)
{
    set(&ViewOptions::balancerView, balancer);
}

void ViewState::setStatisticsView(bool statistics)
{
    set(&ViewOptions::statisticsView, statistics);
}
