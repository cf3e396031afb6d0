#ifndef SIMULATOROPTIONS_H
#define SIMULATOROPTIONS_H

#include "cellchemistry.h"
#include "faultinjector.h"
#include "runmodel.h"
#include "telemetrylinemaker.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

class QCommandLineParser;

// The simulator's command line: what to play, where and how.
class SimulatorOptions
{
    Q_DECLARE_TR_FUNCTIONS(SimulatorOptions)

public:
    static void declare(QCommandLineParser &parser);
    // Takes the options the parser found and checks that they fit together;
    // false with errorString() saying what is wrong.
    bool read(const QCommandLineParser &parser);
    QString errorString() const { return m_error; }

    TelemetryLineMaker::Dialect dialect = TelemetryLineMaker::Zelnor3;
    RunModel::Kind run = RunModel::LithiumCharge;
    const CellChemistry *chemistry = nullptr;
    int cellCount = 4;
    std::optional<FaultInjector::Fault> fault;
    QString replayFile;
    double noiseRate = 0.0;
    bool seedGiven = false;
    quint32 seed = 0;
    QString port;
    QString link;
    QString logFile;
    double interval = 1.0; // simulated seconds between two records of a run
    double speed = 1.0;

private:
    bool fail(const QString &error);
    bool readRun(const QCommandLineParser &parser);
    bool readNumbers(const QCommandLineParser &parser);
    bool readFault(const QCommandLineParser &parser, const QString &pack);

    QString m_error;
};

#endif // SIMULATOROPTIONS_H
