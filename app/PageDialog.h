#pragma once
// "Stránka…": how the sign goes out to a printer or a print shop, beside the export's size and
// format: the resolution bitmaps carry, the paper of PDF and print with its orientation and
// margin, bleed and crop marks, and sheets of copies.

#include "document/PrintSetup.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class PageDialog : public QDialog {
public:
    explicit PageDialog(const PrintSetup& setup, QWidget* parent = nullptr);

    QSpinBox* DpiEdit;
    QComboBox* PaperBox; // "Velikost tabelky", "A0" … "A7", "Letter"
    QRadioButton* PortraitButton;
    QRadioButton* LandscapeButton;
    QSpinBox* MarginEdit;
    QCheckBox* FitCheckBox; // as large as fits, else the size in millimetres
    QCheckBox* CropMarksCheckBox;
    QSpinBox* BleedEdit;
    QSpinBox* CopiesEdit;
    QSpinBox* GapEdit;
    QCheckBox* OutlinesCheckBox; // an SVG's text as outlines

    // The setup as the dialog's fields hold it.
    PrintSetup setup() const;

private:
    // What applies: a paper's orientation and margin, the bleed with marks, the gap on a sheet.
    void enableFields();

    PrintSetup start_;
};

// The setup in a few words, for the export group: "A4 na výšku, okraj 10 mm, 8 ks, …".
QString pageDescription(const PrintSetup& setup);
