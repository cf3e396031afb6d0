/*
 * Turns the command line into a checked description of one simulation. declare() registers the
 * options with the parser; read() then fills the public members and gives up at the first problem,
 * which errorString() words. The numeric options come first because they apply to a replay as well
 * as to a run. For a run, readRun() settles dialect, run, chemistry and cell count in that order,
 * since the default of a later one can depend on an earlier one, and readFault() finally tests the
 * fault against the result.
 */
#include "simulatoroptions.h"

#include <QCommandLineParser>

namespace {

// declare() and the reading methods share these names, so a renamed option stays in step on both
// sides.
const char *const dialectOption = "dialect";
const char *const runOption = "run";
const char *const cellsOption = "cells";
const char *const chemistryOption = "chemistry";
const char *const faultOption = "fault";
const char *const replayOption = "replay";
const char *const noiseOption = "noise";
const char *const seedOption = "seed";
const char *const portOption = "port";
const char *const linkOption = "link";
const char *const logOption = "log";
const char *const intervalOption = "interval";
const char *const speedOption = "speed";

QString option(const char *name)
{
    return QLatin1String(name);
}

// Only a nimh-charge run starts from nickel cells; every other run defaults to LiPo, discharge and
// balance included.
int defaultChemistry(RunModel::Kind run)
{
    return run == RunModel::NimhCharge ? Zelnor3Data::NiMh : Zelnor3Data::LiPo;
}

} // namespace

void SimulatorOptions::declare(QCommandLineParser &parser)
{
    parser.addOptions({
        {option(dialectOption), tr("Device dialect: z3 (default), z2plus, z2 or balvex."),
         tr("dialect")},
        {option(runOption),
         tr("Run to play: liion-charge (default; balance for balvex), nimh-charge, discharge "
            "or balance."),
         tr("run")},
        {option(cellsOption), tr("Cells of the pack (default 4)."), tr("N")},
        {option(chemistryOption),
         tr("Cell chemistry: LiPo (default), LiIo, LiFe, LiHV, NiMh (default for nimh-charge) "
            "or NiCd."),
         tr("name")},
        {option(faultOption),
         tr("A pack fault that grows during the run: spread (the last cell drifts away from "
            "the others) or hot (the pack heats up past 60 degrees Celsius)."),
         tr("fault")},
        {option(replayOption),
         tr("Replay a data file (.zcv, Zelnor 2 table or .zbv) in its own dialect instead of "
            "a run."),
         tr("file")},
        {option(noiseOption),
         tr("Share of lines, 0 to 1, that meet a cable fault: garbage bytes, a torn line or a "
            "stray line feed."),
         tr("rate")},
        {option(seedOption), tr("Seed of the noise, to repeat it exactly."), tr("N")},
        {option(portOption), tr("Serve this device instead of a new pseudo-terminal."), tr("path")},
        {option(linkOption), tr("Make a symbolic link to the port at this path while running."),
         tr("path")},
        {option(logOption), tr("Write every line sent whole to this file."), tr("file")},
        {option(intervalOption), tr("Simulated seconds between two lines of a run (default 1)."),
         tr("seconds")},
        {option(speedOption),
         tr("Run simulated time this many times as fast as real time (default 1)."), tr("N")},
    });
}

// Returns false in every case, so a check can report and leave in one statement.
bool SimulatorOptions::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool SimulatorOptions::read(const QCommandLineParser &parser)
{
    if (!parser.positionalArguments().isEmpty())
        return fail(tr("Unexpected argument \"%1\".").arg(parser.positionalArguments().first()));

    port = parser.value(option(portOption));
    link = parser.value(option(linkOption));
    logFile = parser.value(option(logOption));
    replayFile = parser.value(option(replayOption));
    // Checked ahead of the branch below, so a bad --interval is refused for a replay too.
    if (!readNumbers(parser))
        return false;
    if (replayFile.isEmpty())
        return readRun(parser);

    // isSet() is true only for options given on the command line, so defaults do not trip this. On
    // this path chemistry stays null and may be used only when replayFile is empty.
    for (const char *name : {dialectOption, runOption, cellsOption, chemistryOption, faultOption}) {
        if (parser.isSet(option(name)))
            return fail(tr("--%1 does not go with --replay: a file is replayed as it was "
                           "recorded.")
                            .arg(option(name)));
    }
    return true;
}

// An absent option leaves its member at the default from the header. A value is stored before it
// is checked, so after a failure the member may hold the rejected number.
bool SimulatorOptions::readNumbers(const QCommandLineParser &parser)
{
    bool ok = true;
    if (parser.isSet(option(intervalOption))) {
        interval = parser.value(option(intervalOption)).toDouble(&ok);
        if (!ok || !(interval > 0.0 && interval <= 3600.0))
            return fail(tr("--interval takes seconds above 0, at most 3600."));
    }
    if (parser.isSet(option(speedOption))) {
        speed = parser.value(option(speedOption)).toDouble(&ok);
        // Zero must stay out because the session divides by the speed.
        if (!ok || !(speed > 0.0 && speed <= 1e6))
            return fail(tr("--speed takes a factor above 0, at most 1000000."));
    }
    if (parser.isSet(option(noiseOption))) {
        noiseRate = parser.value(option(noiseOption)).toDouble(&ok);
        if (!ok || !(noiseRate >= 0.0 && noiseRate <= 1.0))
            return fail(tr("--noise takes a share of lines from 0 to 1."));
    }
    // Keeps --seed 0 apart from no seed at all, for which the program draws one when there is
    // noise.
    seedGiven = parser.isSet(option(seedOption));
    if (seedGiven) {
        // Both -1 and 4294967296 fail the conversion itself, so no range test is needed.
        seed = parser.value(option(seedOption)).toUInt(&ok);
        if (!ok)
            return fail(tr("--seed takes a whole number from 0 to 4294967295."));
    }
    return true;
}

bool SimulatorOptions::readRun(const QCommandLineParser &parser)
{
    if (parser.isSet(option(dialectOption))
        && !TelemetryLineMaker::dialectFromName(parser.value(option(dialectOption)), &dialect))
        return fail(tr("Unknown dialect \"%1\"; choose z3, z2plus, z2 or balvex.")
                        .arg(parser.value(option(dialectOption))));

    // Balvex carries nothing but balancing, so the usual lithium charge would be refused further
    // down. A --run on the command line replaces this default.
    run = dialect == TelemetryLineMaker::Balvex ? RunModel::Balance : RunModel::LithiumCharge;
    if (parser.isSet(option(runOption))
        && !RunModel::kindFromName(parser.value(option(runOption)), &run))
        return fail(tr("Unknown run \"%1\"; choose liion-charge, nimh-charge, discharge or "
                       "balance.")
                        .arg(parser.value(option(runOption))));

    // Needs the final run. The result is used as it is, so find() has to know both chemistries
    // that defaultChemistry() can return.
    chemistry = CellChemistry::find(defaultChemistry(run));
    if (parser.isSet(option(chemistryOption))) {
        chemistry = CellChemistry::find(parser.value(option(chemistryOption)));
        if (!chemistry)
            return fail(tr("Unknown chemistry \"%1\"; choose LiPo, LiIo, LiFe, LiHV, NiMh or "
                           "NiCd.")
                            .arg(parser.value(option(chemistryOption))));
    }

    if (parser.isSet(option(cellsOption))) {
        bool ok;
        cellCount = parser.value(option(cellsOption)).toInt(&ok);
        if (!ok || cellCount < 1 || cellCount > Zelnor3Data::MaxCells)
            return fail(tr("--cells takes a number from 1 to %1.").arg(Zelnor3Data::MaxCells));
    }

    const QString runName = RunModel::kindName(run);
    const QString chemistryName = Zelnor3Data::cellTypeName(chemistry->cellType);
    const QString pack = tr("%1 cells of %2").arg(cellCount).arg(chemistryName);
    if (!RunModel::supports(run, *chemistry, cellCount))
        return fail(tr("--run %1 does not suit this pack (%2).").arg(runName, pack));
    // Asked after supports(): the run may suit the pack and still have no form in the dialect. z3
    // takes everything, z2 and z2plus only charge and discharge, balvex only balancing of its four
    // lithium chemistries on up to 12 cells.
    if (!TelemetryLineMaker::carries(dialect, RunModel::modeOf(run), chemistry->cellType,
                                     cellCount))
        return fail(tr("The %1 dialect cannot carry --run %2 on this pack (%3).")
                        .arg(TelemetryLineMaker::dialectName(dialect), runName, pack));
    return readFault(parser, pack);
}

// Relies on dialect and chemistry being settled. Without --fault the member stays empty, which
// counts as success.
bool SimulatorOptions::readFault(const QCommandLineParser &parser, const QString &pack)
{
    if (!parser.isSet(option(faultOption)))
        return true;
    // A local value keeps the member empty until the dialect and pack are known to show the fault.
    FaultInjector::Fault named;
    if (!FaultInjector::faultFromName(parser.value(option(faultOption)), &named))
        return fail(tr("Unknown fault \"%1\"; choose spread or hot.")
                        .arg(parser.value(option(faultOption))));
    const QString dialectName = TelemetryLineMaker::dialectName(dialect);
    // Whatever is not Hot gets the spread wording, so a further fault would need a message of its
    // own.
    if (!FaultInjector::shows(named, dialect, *chemistry))
        return fail(named == FaultInjector::Hot
                        ? tr("--fault hot needs a dialect that reports the temperature; %1 "
                             "does not.")
                              .arg(dialectName)
                        : tr("--fault spread needs a lithium pack reported with its cells "
                             "(z3 or balvex), not %1 in %2.")
                              .arg(pack, dialectName));
    fault = named;
    return true;
}
