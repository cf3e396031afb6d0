#include "portlink.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

PortLink::~PortLink()
{
    remove();
}

bool PortLink::create(const QString &linkPath, const QString &target)
{
    const QFileInfo existing(linkPath);
    if (existing.exists() && !existing.isSymLink()) {
        m_error = tr("%1 exists and is no symbolic link; it is left alone.").arg(linkPath);
        return false;
    }
    // The link holds the target's absolute path, wherever the link itself is.
    const QString absoluteTarget = QFileInfo(target).absoluteFilePath();
    // A new link under a temporary name takes the old one's place in one step.
    const QByteArray link = QFile::encodeName(linkPath);
    const QByteArray temporary = link + ".new" + QByteArray::number(qint64(::getpid()));
    if (::symlink(QFile::encodeName(absoluteTarget).constData(), temporary.constData()) != 0
        || std::rename(temporary.constData(), link.constData()) != 0) {
        const QString reason = systemError();
        ::unlink(temporary.constData());
        m_error = tr("Cannot make the link %1: %2").arg(linkPath, reason);
        return false;
    }
    m_linkPath = linkPath;
    m_target = absoluteTarget;
    return true;
}

void PortLink::remove()
{
    if (m_linkPath.isEmpty())
        return;
    if (QFileInfo(m_linkPath).symLinkTarget() == m_target)
        QFile::remove(m_linkPath);
    m_linkPath.clear();
}
