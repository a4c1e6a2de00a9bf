#pragma once
// "Nová podle vzoru…": the ready-made signs as thumbnails drawn by the sign's own renderer, in
// their families, with a search that ignores diacritics and case, a family filter and keyboard
// choice. The thumbnails are drawn a few at a time after the dialog shows, so it opens at once.

#include "export/SignTemplates.h"

#include <QDialog>
#include <QIcon>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTimer;

class TemplateGallery : public QDialog {
public:
    // The search finds a sign also by its pictogram's words in `catalogue`, as the picture list does.
    TemplateGallery(TemplateListing listing, PictogramCatalogue catalogue = {}, QWidget* parent = nullptr);

    QLineEdit* SearchEdit;
    QComboBox* FamilyBox; // "Všechny" then the families
    QListWidget* SignList;
    QLabel* NoteLabel; // what was left out, and where the user's own signs go

    // The sign chosen (Enter, a double click or "Vybrat"); none while nothing is.
    std::optional<SignDocument> chosen() const;
    // The signs shown now, in order, by title.
    QStringList shownTitles() const;
    // Draws every thumbnail not drawn yet (the timer draws them a few at a time).
    void drawAllThumbnails();
    // A thumbnail's size in pixels: the sign's proportion.
    static QSize thumbnailSize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refilter();
    void drawSomeThumbnails();
    void choose(QListWidgetItem* item);

    TemplateListing listing_;
    PictogramCatalogue catalogue_;
    std::vector<bool> drawn_;
    QTimer* thumbnailTimer_;
    std::optional<std::size_t> chosen_;
};

// The thumbnail of a sign, drawn at `size` as the export draws it.
QImage templateThumbnail(const SignDocument& sign, QSize size);
