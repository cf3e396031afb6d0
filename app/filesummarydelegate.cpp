#include "filesummarydelegate.h"

#include "mainwindow.h"

#include <QDir>
#include <QFileDialog>

FileSummaryDelegate::FileSummaryDelegate(QObject *parent, MainWindow *mainWindow)
    : QStyledItemDelegate(parent)
    , mainWindow(mainWindow)
{
}

QString FileSummaryDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    if (value.type() != QVariant::String)
        return QStyledItemDelegate::displayText(value, locale);
    const QString name = value.toString();
    if (!name.endsWith(QLatin1String(".zcv"), Qt::CaseInsensitive)
            && !name.endsWith(QLatin1String(".zbv"), Qt::CaseInsensitive))
        return QStyledItemDelegate::displayText(value, locale);

    const auto *dialog = qobject_cast<const QFileDialog *>(parent());
    if (!dialog || !mainWindow)
        return QStyledItemDelegate::displayText(value, locale);
    const QString path = dialog->directory().canonicalPath() + QDir::separator() + name;
    return QStyledItemDelegate::displayText(name + mainWindow->fileSummary(path), locale);
}
