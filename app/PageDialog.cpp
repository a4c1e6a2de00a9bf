#include "app/PageDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

PageDialog::PageDialog(const PrintSetup& setup, QWidget* parent) : QDialog(parent), start_(setup)
{
    setWindowTitle(QStringLiteral("Stránka"));
    auto* form = new QFormLayout;
    DpiEdit = new QSpinBox(this);
    DpiEdit->setRange(kDpiMin, kDpiMax);
    DpiEdit->setSuffix(QStringLiteral(" dpi"));
    DpiEdit->setValue(setup.dpi);
    DpiEdit->setToolTip(QStringLiteral("Rozlišení zapsané do obrázků BMP, JPEG a PNG: obrázek se pak otevře ve své "
                                       "fyzické velikosti"));
    form->addRow(QStringLiteral("&Rozlišení obrázku:"), DpiEdit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

PrintSetup PageDialog::setup() const
{
    PrintSetup s = start_;
    s.dpi = DpiEdit->value();
    return s;
}
