#ifndef FILESUMMARYDELEGATE_H
#define FILESUMMARYDELEGATE_H

#include <QStyledItemDelegate>

class MainWindow;

// Shows each data file in the open dialog's lists with the summary of what it
// holds after its name. Made with the dialog as its parent.
class FileSummaryDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    FileSummaryDelegate(QObject *parent, MainWindow *mainWindow);

    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    MainWindow *mainWindow;
};

#endif // FILESUMMARYDELEGATE_H
