#include "about.h"
#include "ui_about.h"

#include "applicationidentity.h"

About::About(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogAbout>())
{
    ui->setupUi(this);
    ui->dialogAboutWersja->setText(tr("Version ") + QLatin1String(ApplicationIdentity::version));
}

About::~About() = default;
