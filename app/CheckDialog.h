#pragma once
// "Kontrola podle normy": the report on the sign as it will be printed, a finding a row with its
// rule and source, and a button for each finding that can be mended.

#include "export/StandardCheck.h"

#include <QDialog>
#include <optional>
#include <vector>

class QPushButton;

class CheckDialog : public QDialog {
public:
    explicit CheckDialog(const CheckReport& report, QWidget* parent = nullptr);

    // One per finding that has a mend, in the findings' order; nullptr where there is none.
    std::vector<QPushButton*> MendButtons;
    QPushButton* CloseButton;

    // The finding whose mend was pressed (the dialog is then accepted).
    std::optional<int> chosenMend() const { return chosen_; }

private:
    std::optional<int> chosen_;
};
