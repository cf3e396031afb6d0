#include "graphwindowprobe.h"

GraphWindowProbe::GraphWindowProbe(MdiGraphChild &window)
    : layout(window.layout),
      timeMap(window.timeMap),
      currentMap(window.currentMap),
      temperatureMap(window.temperatureMap),
      resistanceMap(window.resistanceMap),
      voltageMap(window.voltageMap),
      deltaVMap(window.deltaVMap),
      energyMap(window.energyMap),
      cellMap(window.cellMap),
      spreadMap(window.spreadMap),
      legendRows(window.legendRows),
      legendShown(window.legendShown),
      zoomRect(window.zoomRect),
      selectedCells(window.selectedCells),
      zoomed(window.zoomed),
      selecting(window.selecting),
      panning(window.panning),
      selectionStart(window.selectionStart),
      crossHair(window.crossHair),
      selectionRect(window.selectionRect),
      zoomTarget(window.zoomTarget),
      zoomTimeMap(window.zoomTimeMap),
      zoomPrimaryMap(window.zoomPrimaryMap),
      zoomSecondaryMap(window.zoomSecondaryMap),
      zoomResistanceMap(window.zoomResistanceMap),
      timeDiv(window.timeDiv),
      primaryDiv(window.primaryDiv),
      secondaryDiv(window.secondaryDiv),
      minorTicks(window.minorTicks),
      window(window)
{
}

ViewOptions GraphWindowProbe::paintOptions() const
{
    return window.paintOptions();
}
