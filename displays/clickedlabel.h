#ifndef CLICKEDLABEL_H
#define CLICKEDLABEL_H

#include <QLabel>

// A label that reports mouse presses.
class ClickedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickedLabel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

#endif // CLICKEDLABEL_H
