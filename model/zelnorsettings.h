#ifndef ZELNORSETTINGS_H
#define ZELNORSETTINGS_H

#include <QSettings>
#include <QStringList>

struct AlarmLimits;

// The program's per-user INI settings file, located by the organisation and
// application names of the application object. Opened afresh for every use.
class ZelnorSettings : public QSettings
{
public:
    explicit ZelnorSettings(QObject *parent = nullptr);

    QStringList ports() const;
    // The stored ports that are attached now: those the system lists, in its
    // enumeration order, then the stored device paths whose file exists.
    QStringList presentPorts() const;
    void setPorts(const QStringList &ports);

    bool sendTime() const;
    void setSendTime(bool send);

    // "alarm/cellSpread" in mV and "alarm/temperature" in degrees Celsius, 0
    // for off; a value that is no number or is negative reads as its default,
    // one above the highest limit the user can choose reads as that limit.
    AlarmLimits alarmLimits() const;
    void setAlarmLimits(const AlarmLimits &limits);

    // The names of available that are also in stored, in the order of available.
    static QStringList presentAmong(const QStringList &stored, const QStringList &available);
};

#endif // ZELNORSETTINGS_H
