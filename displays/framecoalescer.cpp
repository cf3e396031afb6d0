#include "framecoalescer.h"

FrameCoalescer::FrameCoalescer(const std::function<void()> &work, QObject *parent)
    : QObject(parent)
{
    timer.setSingleShot(true);
    timer.setInterval(FrameMs);
    connect(&timer, &QTimer::timeout, this, work);
}

void FrameCoalescer::request()
{
    // A request never puts off the frame already started.
    if (!timer.isActive())
        timer.start();
}
