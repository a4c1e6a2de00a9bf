#pragma once
// "Nová podle vzoru…": the ready-made signs as thumbnails drawn by the sign's own renderer, in
// their families, with a search that ignores diacritics and case, a family filter and keyboard
// choice. The list is made from the signs' titles alone, so it opens at once with any number of
// them; a thumbnail is drawn, on a thread of its own from the sign's file, only for a sign in view,
// and only the latest few are kept, so the memory follows what is shown, not what the folders hold.
// The files left out are listed in a part of their own that scrolls, so the dialog stays within the
// screen.

#include "export/SignTemplates.h"

#include <QDialog>
#include <QIcon>
#include <QThreadPool>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTimer;

class TemplateGallery : public QDialog {
public:
    // The thumbnails kept besides those in view: enough to scroll back and forth without waiting.
    static constexpr int kKeptThumbnails = 64;

    // The search finds a sign also by its pictogram's words in `catalogue`, as the picture list does.
    TemplateGallery(TemplateListing listing, PictogramCatalogue catalogue = {}, QWidget* parent = nullptr);
    ~TemplateGallery() override;

    QLineEdit* SearchEdit;
    QComboBox* FamilyBox; // "Všechny" then the families
    QListWidget* SignList;
    QLabel* NoteLabel;           // where the user's own signs go
    QPlainTextEdit* SkippedList; // the files left out, a line each; hidden when there are none

    // The file of the sign chosen (Enter, a double click or "Vybrat"); none while nothing is.
    std::optional<QString> chosenPath() const;
    // The signs shown now, in order, by title.
    QStringList shownTitles() const;
    // Draws the thumbnails of the signs in view that are not drawn yet and waits for them.
    void settleThumbnails();
    // The signs that have their thumbnail now (the rest show a white placeholder).
    int thumbnailsHeld() const;
    // A thumbnail's size in pixels: the sign's proportion.
    static QSize thumbnailSize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Thumbnail { None, Asked, Drawn, Failed };

    void refilter();
    std::vector<int> rowsInView() const;
    void askForThumbnails();
    void thumbnailMade(int row, const QImage& image);
    void dropThumbnailsOutOfView(const std::vector<int>& inView);
    void choose(QListWidgetItem* item);

    TemplateListing listing_;
    PictogramCatalogue catalogue_;
    std::vector<Thumbnail> thumbnails_;
    std::vector<quint64> lastSeen_; // when each row was last in view, for dropping the oldest
    quint64 seen_ = 0;
    int held_ = 0;
    bool asking_ = false; // one thumbnail is drawn at a time
    QIcon placeholder_;
    QTimer* viewChanged_;
    QThreadPool worker_;
    std::optional<std::size_t> chosen_;
};

// The thumbnail of a sign, drawn at `size` as the export draws it.
QImage templateThumbnail(const SignDocument& sign, QSize size);
