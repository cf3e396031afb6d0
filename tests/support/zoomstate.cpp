#include "zoomstate.h"

#include "mdigraphchild.h"

void ZoomState::applyTo(MdiGraphChild &window) const
{
    window.zoomed = true;
    window.zoomTarget = target;
    window.layout.timeTicks = 8;
    window.layout.valueTicks = 9;
    window.zoomTimeMap.setScaleInterval(timeFrom, timeTo);
    window.zoomPrimaryMap.setScaleInterval(primaryTop, primaryBottom);
    window.zoomSecondaryMap.setScaleInterval(secondaryTop, secondaryBottom);
    window.zoomResistanceMap.setScaleInterval(resistanceTop, resistanceBottom);
    window.timeDiv = window.scaleEngine.divideScale(timeFrom, timeTo, window.layout.timeTicks,
                                                    window.minorTicks, 0);
    window.secondaryDiv = window.scaleEngine.divideScale(secondaryBottom, secondaryTop,
                                                         window.layout.valueTicks, window.minorTicks, 0);
    window.primaryDiv = window.scaleEngine.divideScale(primaryBottom, primaryTop, window.layout.valueTicks,
                                                       window.minorTicks, 0);
    window.timeScaleDraw.setScaleDiv(window.timeDiv);
    window.leftScaleDraw.setScaleDiv(window.secondaryDiv);
    window.rightScaleDraw.setScaleDiv(window.primaryDiv);
}
