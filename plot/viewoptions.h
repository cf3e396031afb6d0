#ifndef VIEWOPTIONS_H
#define VIEWOPTIONS_H

// The view switches as one paint sees them (ViewState holds the current ones).
// A window takes one snapshot when it starts to paint and draws everything
// from it, so a paint never mixes two states; a print draws with a copy on
// white paper and leaves the screen's choice alone.
struct ViewOptions
{
    bool blackBackground = true;
    int deltaMode = 1;       // "  dV ": 0 nothing more, 1 voltage slope, 2 energy
    int cellValueView = 0;   // " Vc ": 0 cell voltages, 1 balancing charge, 2 resistances
    int selectCellsMode = 0; // " S ": 0 all cells, 1 selected only, 2 unselected only
    bool showTemperature = true; // " T "
    bool showResistance = true;  // " Rw "
    bool balancerView = false;   // " B ": cell voltages instead of the pack voltage
    bool statisticsView = false; // " Avg ": lowest, mean and highest cell instead of each cell

    // The same view on white paper.
    ViewOptions onWhite() const
    {
        ViewOptions printed = *this;
        printed.blackBackground = false;
        return printed;
    }

    bool operator==(const ViewOptions &other) const
    {
        return blackBackground == other.blackBackground && deltaMode == other.deltaMode
               && cellValueView == other.cellValueView && selectCellsMode == other.selectCellsMode
               && showTemperature == other.showTemperature
               && showResistance == other.showResistance && balancerView == other.balancerView
               && statisticsView == other.statisticsView;
    }
    bool operator!=(const ViewOptions &other) const { return !(*this == other); }
};

#endif // VIEWOPTIONS_H
