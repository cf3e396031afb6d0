#ifndef ZELNRSTYLEDITEMDELEGATE_H
#define ZELNRSTYLEDITEMDELEGATE_H

#include <QStyledItemDelegate>

class MainWindow;

// Shows each data file in the open dialog's lists with the summary of what it
// holds after its name. Made with the dialog as its parent.
class ZelnrStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ZelnrStyledItemDelegate(QObject *parent, MainWindow *mainWindow);

    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    MainWindow *mainWindow;
};

#endif // ZELNRSTYLEDITEMDELEGATE_H
