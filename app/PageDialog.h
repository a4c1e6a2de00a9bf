#pragma once
// "Stránka…": how the sign goes out to a printer or a print shop, beside the export's size and
// format: the resolution bitmaps carry, the paper of PDF and print with its orientation and
// margin, bleed and crop marks, and sheets of copies.

#include "document/PrintSetup.h"
#include "export/ExportSize.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class PageDialog : public QDialog {
public:
    // `sign`: the sign's size in millimetres, which the dialog says how it comes out on the paper.
    explicit PageDialog(const PrintSetup& setup, PageSizeMm sign = {}, QWidget* parent = nullptr);

    QSpinBox* DpiEdit;
    QComboBox* PaperBox; // "Velikost tabelky", "A0" … "A7", "Letter"
    QRadioButton* PortraitButton;
    QRadioButton* LandscapeButton;
    QSpinBox* MarginEdit;
    // As large as fits, else the size in millimetres. Out of use (one sign on a paper only) it
    // shows no tick; the choice comes back when it applies again.
    QCheckBox* FitCheckBox;
    QLabel* SignSizeLabel; // the size the sign comes out at on the paper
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

    // The size of the sign on the page as the fields hold them, in SignSizeLabel.
    void showSignSize();

    PrintSetup start_;
    PageSizeMm sign_;
    bool fitWanted_ = true;
};

// The setup in a few words, for the export group: "A4 na výšku, okraj 10 mm, 8 ks, …".
QString pageDescription(const PrintSetup& setup);
