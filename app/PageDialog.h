#pragma once
// "Stránka…": how the sign goes out to a printer or a print shop, beside the export's size and
// format: the resolution bitmaps carry.

#include "export/PrintSetup.h"

#include <QDialog>

class QSpinBox;

class PageDialog : public QDialog {
public:
    explicit PageDialog(const PrintSetup& setup, QWidget* parent = nullptr);

    QSpinBox* DpiEdit;

    // The setup as the dialog's fields hold it.
    PrintSetup setup() const;

private:
    PrintSetup start_;
};
