#ifndef PSEUDOTERMINAL_H
#define PSEUDOTERMINAL_H

#include <QByteArray>
#include <QString>

#include <termios.h>

// A real pseudo-terminal pair for serial tests: the code under test opens the
// slave path like a serial port, the test plays the device on the master side.
class PseudoTerminal
{
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool isValid() const { return masterFd >= 0; }
    QString slavePath() const { return path; }

    // Writes everything on the master side (what the device sends).
    bool send(const QByteArray &bytes);
    // Reads what arrived on the master side (what the program sent) until
    // `count` bytes are there or `timeoutMs` passed, running the event loop.
    QByteArray receive(int count, int timeoutMs = 2000);
    // The line settings the slave side has now, as the program left them.
    bool lineSettings(termios *settings) const;
    // Hangs up the master side, as a pulled cable would.
    void closeMaster();

private:
    int masterFd = -1;
    // Kept open so the slave side survives the reader's close; it also reads the
    // line settings, as a new open of an exclusively held port needs root.
    int slaveFd = -1;
    QString path;
};

#endif // PSEUDOTERMINAL_H
