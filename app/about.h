#ifndef ABOUT_H
#define ABOUT_H

#include <QDialog>

#include <memory>

namespace Ui {
class DialogAbout;
}

// The program's version and the web addresses of the program and its maker.
class About : public QDialog
{
    Q_OBJECT

public:
    explicit About(QWidget *parent);
    ~About() override;

private:
    std::unique_ptr<Ui::DialogAbout> ui;
};

#endif // ABOUT_H
