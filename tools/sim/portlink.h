#ifndef PORTLINK_H
#define PORTLINK_H

#include <QCoreApplication>
#include <QString>

// A symbolic link with a fixed name to the simulator's port, so that a program
// can keep the same port name from run to run. A link left behind by an
// earlier run is replaced; the link goes again with this object.
class PortLink
{
    Q_DECLARE_TR_FUNCTIONS(PortLink)

public:
    PortLink() = default;
    ~PortLink();
    PortLink(const PortLink &) = delete;
    PortLink &operator=(const PortLink &) = delete;

    // Makes `linkPath` point to `target`. Anything at `linkPath` but a
    // symbolic link is left alone and makes it fail.
    bool create(const QString &linkPath, const QString &target);
    // Removes the link, unless something else has taken its place meanwhile.
    void remove();
    QString errorString() const { return m_error; }

private:
    QString m_linkPath;
    QString m_target;
    QString m_error;
};

#endif // PORTLINK_H
