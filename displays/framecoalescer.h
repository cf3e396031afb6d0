#ifndef FRAMECOALESCER_H
#define FRAMECOALESCER_H

#include <QObject>
#include <QTimer>

#include <functional>

// Does a piece of work at most once a frame, however often it is asked for:
// the first request starts the frame and those within it join that one. For
// figures that show the newest of many values, which nobody reads faster than
// a screen shows them.
class FrameCoalescer : public QObject
{
    Q_OBJECT

public:
    static constexpr int FrameMs = 16;

    FrameCoalescer(const std::function<void()> &work, QObject *parent);

    void request();

private:
    QTimer timer;
};

#endif // FRAMECOALESCER_H
