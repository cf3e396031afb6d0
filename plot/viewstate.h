#ifndef VIEWSTATE_H
#define VIEWSTATE_H

#include "viewoptions.h"

#include <QObject>

// The view switches of the program, which every graph window, comparison and
// display draws after: the background, what the "  dV " and " Vc " buttons
// show, which cells " S " picks, and the " T ", " Rw ", " B " and " Avg "
// switches. The main window's actions set them; everything that draws reads
// them here and hears of every change.
class ViewState : public QObject
{
    Q_OBJECT

public:
    explicit ViewState(QObject *parent = nullptr);

    const ViewOptions &options() const { return m_options; }
    // Takes all the switches at once; changed() follows when any differs.
    void setOptions(const ViewOptions &options);

    void setBlackBackground(bool black);
    void setDeltaMode(int mode);
    void setCellValueView(int view);
    void setSelectCellsMode(int mode);
    void setShowTemperature(bool shown);
    void setShowResistance(bool shown);
    void setBalancerView(bool balancer);
    void setStatisticsView(bool statistics);

signals:
    void changed(const ViewOptions &options);

private:
    template<typename T>
    void set(T ViewOptions::*field, T value);

    ViewOptions m_options;
};

#endif // VIEWSTATE_H
