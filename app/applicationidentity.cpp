#include "applicationidentity.h"

#include <QCoreApplication>

void ApplicationIdentity::apply()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(name));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(organisationDomain));
    QCoreApplication::setOrganizationName(QString::fromLatin1(organisationName));
}
