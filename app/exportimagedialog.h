#ifndef EXPORTIMAGEDIALOG_H
#define EXPORTIMAGEDIALOG_H

#include <QDialog>
#include <QSize>

class QRadioButton;
class QSpinBox;

// Asks how a graph window is to be exported as a picture: its size in pixels,
// the window's own to start with, and whether on white or on the background
// the screen shows.
class ExportImageDialog : public QDialog
{
    Q_OBJECT

public:
    ExportImageDialog(const QSize &windowSize, bool screenOnBlack, QWidget *parent = nullptr);

    QSize imageSize() const;
    bool onWhite() const;

private:
    void setImageSize(const QSize &size);

    QSpinBox *widthBox;
    QSpinBox *heightBox;
    QRadioButton *screenButton;
    QRadioButton *whiteButton;
};

#endif // EXPORTIMAGEDIALOG_H
