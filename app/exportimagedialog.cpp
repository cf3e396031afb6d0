#include "exportimagedialog.h"

#include "imageexport.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox *newSizeBox(int minimum, int maximum, const QString &objectName)
{
    auto *box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setSuffix(ExportImageDialog::tr(" px"));
    box->setObjectName(objectName);
    return box;
}

} // namespace

ExportImageDialog::ExportImageDialog(const QSize &windowSize, bool screenOnBlack, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Export image"));
    const QSize smallest = ImageExport::minimumSize();
    const QSize largest = ImageExport::maximumSize();
    widthBox = newSizeBox(smallest.width(), largest.width(), QStringLiteral("widthBox"));
    heightBox = newSizeBox(smallest.height(), largest.height(), QStringLiteral("heightBox"));
    auto *windowSizeButton = new QPushButton(tr("Window size"));
    windowSizeButton->setObjectName(QStringLiteral("windowSizeButton"));
    windowSizeButton->setAutoDefault(false);
    connect(windowSizeButton, &QPushButton::clicked, this,
            [this, windowSize] { setImageSize(windowSize); });
    setImageSize(windowSize);

    screenButton = new QRadioButton(screenOnBlack ? tr("As on screen (black)")
                                                  : tr("As on screen (white)"));
    screenButton->setObjectName(QStringLiteral("screenBackground"));
    whiteButton = new QRadioButton(tr("White"));
    whiteButton->setObjectName(QStringLiteral("whiteBackground"));
    screenButton->setChecked(true);

    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(widthBox);
    sizeRow->addWidget(new QLabel(QStringLiteral("\u00d7")));
    sizeRow->addWidget(heightBox);
    sizeRow->addWidget(windowSizeButton);
    auto *backgroundColumn = new QVBoxLayout;
    backgroundColumn->addWidget(screenButton);
    backgroundColumn->addWidget(whiteButton);
    auto *form = new QFormLayout;
    form->addRow(tr("Size:"), sizeRow);
    form->addRow(tr("Background:"), backgroundColumn);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Export..."));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QSize ExportImageDialog::imageSize() const
{
    return QSize(widthBox->value(), heightBox->value());
}

bool ExportImageDialog::onWhite() const
{
    return whiteButton->isChecked();
}

void ExportImageDialog::setImageSize(const QSize &size)
{
    widthBox->setValue(size.width());
    heightBox->setValue(size.height());
}
