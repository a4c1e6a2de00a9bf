#pragma once
// "Stránka…": how the sign goes out to a printer or a print shop, beside the export's size and
// format: the resolution bitmaps carry, the paper of PDF and print with its orientation and
// margin, bleed and crop marks, and sheets of copies.

#include "document/PrintSetup.h"
#include "document/SignDocument.h"
#include "export/ExportSize.h"
#include "sign/SignLayout.h"

#include <optional>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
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
    // "Velikost podle vzdálenosti": the distance the sign is read from, its lighting, rounding up
    // to a paper, and the button that sizes the sign for them.
    QSpinBox* DistanceEdit;
    QComboBox* LightingBox;
    QCheckBox* RoundToPaperCheckBox;
    QPushButton* SizeForDistanceButton;
    QLabel* DistanceLabel;

    // The sign the size for a distance is worked out for: its layout, frame and background.
    void setSign(const SignExportSettings& sign);
    // The size the sign takes for its distance, when the user asked for it.
    std::optional<PageSizeMm> sizedPage() const { return sizedPage_; }

    // The setup as the dialog's fields hold it.
    PrintSetup setup() const;

private:
    // What applies: a paper's orientation and margin, the bleed with marks, the gap on a sheet.
    void enableFields();

    // The size of the sign on the page as the fields hold them, in SignSizeLabel.
    void showSignSize();
    // The size the distance gives, in the label; pressing the button keeps it for the sign.
    void showSizeForDistance();

    PrintSetup start_;
    PageSizeMm sign_;
    bool fitWanted_ = true;
    SignExportSettings signSettings_;
    std::optional<PageSizeMm> sizedPage_;
};

// The setup in a few words, for the export group: "A4 na výšku, okraj 10 mm, 8 ks, …".
QString pageDescription(const PrintSetup& setup);
