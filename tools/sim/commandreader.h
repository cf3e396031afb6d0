#ifndef COMMANDREADER_H
#define COMMANDREADER_H

#include <QByteArray>
#include <QDateTime>
#include <QObject>

// Reads the command lines a program sends to the device: "#STOP" and
// "#TIME!ss:mm:HH:dd:MM:yy", each ended by carriage return and line feed.
// Anything else that ends in a line feed, or grows too long without one, is
// reported as malformed and dropped.
class CommandReader : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxCommandLength = 64;

    using QObject::QObject;

    void feed(const QByteArray &bytes);

signals:
    void stopReceived();
    void clockReceived(const QDateTime &clock);
    // `command` holds the bytes as they came, line end included.
    void malformedCommand(const QByteArray &command);

private:
    void handle(const QByteArray &command);

    QByteArray m_buffer;
};

#endif // COMMANDREADER_H
