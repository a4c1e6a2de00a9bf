#pragma once
// The main window: its controls under their designer names, the state of the sign being composed
// and one member function per handler.

#include "app/Controls.h"
#include "app/Dialogs.h"
#include "app/SignFileGuard.h"
#include "document/PrintSetup.h"
#include "document/SignDocument.h"
#include "edit/PictureRecord.h"
#include "export/ExportSize.h"
#include "export/StandardCheck.h"
#include "export/VectorExport.h"
#include "pictures/PictogramCatalogue.h"
#include "pixels/Bitmap.h"
#include "pixels/Color.h"
#include "sign/SafetyColours.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QKeySequence>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QScreen;
class QToolButton;
class QAction;
class QMenu;
class QFileSystemWatcher;
class QTimer;
class QUrl;
class HelpWindow;
class PictureThumbnails;
class QLineEdit;
class SignRecovery;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `pictureFolder` replaces the folder beside the program (tests); `dialogs` the real dialogs.
    explicit TForm1(std::unique_ptr<Dialogs> dialogs = nullptr, const QString& pictureFolder = QString(),
                    QWidget* parent = nullptr);
    ~TForm1() override;

    // --- Controls, as the designer named them ---
    RadioGroup* RadioGroup1;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    QGroupBox* GroupBox4;
    QGroupBox* GroupBox5;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    FileListBox* FileListBox1;
    QLineEdit* PictureSearchEdit; // above the list: shows only the pictures whose name, title or words match
    Memo* memo;
    SpinEdit* SpinEdit1;
    SpinEdit* SpinEdit2;
    SpinEdit* SpinEdit3;
    SpinEdit* SpinEdit4;
    ComboBox* ComboBox1;
    ComboBox* ComboBox2;
    QCheckBox* CheckBox2;
    QCheckBox* FitCheckBox; // "Přizpůsobit": the text made smaller where it would not fit
    // "Barvy podle normy": the sign in the safety colours, white pictogram and text where they take it
    QCheckBox* StandardCheckBox;
    QLabel* TextFitLabel; // beside it: the warning that the text does not fit
    ColorPanel* Panel1;
    ColorPanel* Panel2;
    ColorPanel* Panel3;
    PreviewImage* Image1;
    QProgressBar* ProgressBar1;
    QScrollBar* ScrollBar2;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* WidthUnitLabel;  // "mm" beside the width field with PDF or SVG
    QLabel* HeightUnitLabel; // and beside the height field
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label15;
    // The sign file commands: a button with a drop-down menu, and the window's shortcuts.
    QToolButton* SignButton = nullptr;
    QAction* SignNewAction;
    QAction* SignFromTemplateAction; // "Nová podle vzoru…": the gallery of ready-made signs
    QAction* SignOpenAction;
    QAction* SignSaveAction;
    QAction* SignSaveAsAction;
    // The layouts in the "Tabelka" menu, one checked: in the order of the layouts' table.
    QMenu* LayoutMenu = nullptr;
    std::vector<QAction*> LayoutActions;
    void LayoutClick(SignLayoutKind layout);
    // The escape sign's arrow in the "Tabelka" menu's "Šipka", one checked, in the order of the
    // directions' table; offered while the layout draws an arrow.
    QMenu* ArrowMenu = nullptr;
    std::vector<QAction*> ArrowActions;
    void ArrowClick(ArrowDirection direction);
    void showArrowChoice();
    // The text panel's colours in the same menu, one checked: in the order of TextPanel.
    QMenu* TextPanelMenu = nullptr;
    std::vector<QAction*> TextPanelActions;
    void TextPanelClick(TextPanel panel);
    // The text's styles in the "Tabelka" menu's "Styl textu", each checked or not.
    QMenu* TextStyleMenu = nullptr;
    QAction* HeadingAction = nullptr;        // "Nadpis (první řádek)"
    QAction* SecondLanguageAction = nullptr; // "Druhý jazyk (za oddělovačem)"
    void TextStyleClick(QAction* Sender);
    // A sign of several symbols, beside the layouts: how many symbols ("Počet symbolů": 2, 3 or 4)
    // and which one the picture list and the picture buttons act on ("Upravovaný symbol"); the
    // actions in the order of their numbers.
    QMenu* SymbolCountMenu = nullptr;
    std::vector<QAction*> SymbolCountActions; // 2, 3, 4
    QAction* NextSymbolCountAction = nullptr; // "Další počet": 2, 3, 4 and round again
    QMenu* SymbolMenu = nullptr;
    std::vector<QAction*> SymbolActions; // the 1st to the 4th
    void SymbolCountClick(int count);
    // Makes symbol `index` (0: the first) the one the picture controls act on.
    void SymbolClick(int index);
    // The working pictures of the sign's pictures but the active one (PictureBitmap), in the
    // order of `document().settings.otherPictures`, at the preview's scale.
    std::vector<std::unique_ptr<Bitmap>> OtherPictureBitmaps;
    // The preview as last laid out (where its symbols lie).
    const SignLayout& previewLayout() const { return previewLayout_; }
    // Undo and redo of the sign's changes from any control, and the window's other keys.
    QAction* UndoAction;
    QAction* RedoAction;
    QAction* ExportAction;
    QAction* PrintAction;
    QAction* CheckAction; // "Kontrola podle normy…"
    QAction* HelpAction;
    QAction* QuitAction;
    // Where the last export was written, beside the export buttons.
    QLabel* ExportStatusLabel;
    // The export's size on paper ("21,0 × 29,6 cm při 300 dpi") and "Stránka…", in the export
    // group's title row.
    QLabel* PhysicalSizeLabel;
    QPushButton* PageButton;
    // The window's only child: it holds the page of controls, and scrolls it where the screen is
    // too small for the whole window.
    QScrollArea* ContentScrollArea;

    // The save dialog's settings, kept between exports.
    QString SaveDialog1Filter = QStringLiteral("Tabelka BMP|*.bmp");
    QString SaveDialog1Title;
    QString SaveDialog1FileName;

    // --- State of the sign ---
private:
    // The sign: every handler changes it, the controls show it, the preview is drawn from it, and
    // the export, printing, sign files, undo, recovery and the remembered choices read it. A
    // control whose value is a field of the sign hands each change of it here before its handler
    // runs (bindDocument), so the handler and any render nested in it read the value just set.
    SignDocument document_;

public:
    const SignDocument& document() const { return document_; }
    // The working picture at the preview's scale (or an export's, after one); the picture as the
    // sign holds it is the document's.
    std::unique_ptr<Bitmap> PictureBitmap;
    // The sign's colours and the record of the picture's operations, under the names the handlers
    // use: they are the document's fields.
    Color& SignBackColor = document_.settings.background;
    Color& PictureTransparentColor = document_.settings.transparentColor;
    Color& PictureMaskColor = document_.maskColor;
    bool& PictureNegated = document_.settings.record.negated;
    std::uint16_t& PictureQuarterTurns = document_.settings.record.quarterTurns;
    bool& PictureMirroredX = document_.settings.record.mirroredX;
    bool& PictureMirroredY = document_.settings.record.mirroredY;
    // Every mask painted since the load, so the export can paint it again.
    MaskRecord& PictureMask = document_.settings.record.mask;
    // The file of the picture in use; empty until one is chosen. The export reads it again.
    QString& PictureFile = document_.settings.picturePath;
    // The bytes of a picture that came from a sign file or went into one; then PictureFile is
    // only its original name. Empty while the picture is PictureFile on disk. Every output takes
    // the picture from its source through resolvedSign(), never from PictureFile.
    QByteArray& PictureData = document_.settings.pictureData;
    // The sign file being edited; empty for a sign never saved.
    QString SignFileName;
    // The folder a sign was last opened from or saved to in this run; empty before.
    QString SignFolder;
    // The folder the file list was pointed at when the window was created.
    QString PictureFolder;
    // The address the author link opens.
    QString WebAddress;
    // The folder the last export went to, remembered between starts; empty until there is one.
    QString ExportFolder;
    // The folder the last print to a file went to in this run; empty before.
    QString PrintFolder;

    // --- Handlers ---
    void FormCreate(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button5Click(QObject* Sender);
    void Button6Click(QObject* Sender);
    void Button7Click(QObject* Sender);
    void Button8Click(QObject* Sender);
    void PageButtonClick(QObject* Sender);
    void CheckClick(QObject* Sender);
    void SpinEdit1Exit(QObject* Sender);
    void RadioGroup1Click(QObject* Sender);
    void ComboBox1Change(QObject* Sender);
    void FileListBox1Click(QObject* Sender);
    void Panel1Click(QObject* Sender);
    void Panel2Click(QObject* Sender);
    void Panel3Click(QObject* Sender);
    void CheckBox2Click(QObject* Sender);
    void SpinEdit2Click(QObject* Sender);
    void SpinEdit3Click(QObject* Sender);
    void SpinEdit2Exit(QObject* Sender);
    void SpinEdit3Exit(QObject* Sender);
    void SpinEdit2KeyUp(QObject* Sender, int Key);
    void SpinEdit3KeyUp(QObject* Sender, int Key);
    void ComboBox2Change(QObject* Sender);
    void Label15Click(QObject* Sender);
    void SignNewClick(QObject* Sender);
    void SignFromTemplateClick(QObject* Sender);
    // Where the gallery takes its ready-made signs from: the shipped ones, then the user's own.
    QStringList TemplateFolders;
    void SignOpenClick(QObject* Sender);
    void SignSaveClick(QObject* Sender);
    void SignSaveAsClick(QObject* Sender);

    // Opens a sign file, after the question about unsaved changes. On failure the error box
    // names the problem and the window keeps its sign. True when the sign was opened.
    bool openSignFile(const QString& path);
    // The sign as a file holds it, and the sign from such a document (throws, changing nothing,
    // when its picture cannot be rebuilt).
    SignDocument signDocument() const;
    void applySignDocument(const SignDocument& document);
    // After "Nová" or a ready-made sign, which keep the export's size: its height relinked when the
    // sign's layout is not the one the size was set for (`layoutBefore`).
    void relinkKeptExportSize(SignLayoutKind layoutBefore);
    // Both export sizes, in pixels and on the page, to the layout's proportion, their widths kept.
    void relinkExportSize();
    // True when the sign differs from the one last opened or saved.
    bool isSignModified() const;

    // The copy of the unsaved sign that survives the program's end (SignRecovery.h): offered at
    // the start when a window ended without saving, written at once when the program is told to end.
    void offerRecovery();
    void saveRecoveryNow();
    // Says once, after the window is shown, what the start had to leave out (settings that could
    // not be read).
    void tellStartProblems();
    SignRecovery& recovery() { return *recovery_; }

    // Undo and redo of the sign's changes, wherever the focus is: the text and its size, frame,
    // background, colours, picture and its operations, picture size, capitals, fitting. Typing in
    // the text or the size field is one step while it runs on: another kind of change, the start
    // of a new word or a pause in the typing (endTypingStep) ends it.
    enum class Typing { None, Insert, WordStart, Delete, Size };
    void undoSignChange();
    void redoSignChange();
    bool canUndoSignChange() const { return !undoSteps_.empty(); }
    bool canRedoSignChange() const { return !redoSteps_.empty(); }
    // True when `key` runs one of the window's commands even where the control with the focus
    // has a meaning of its own for it: every command, undo and redo included.
    bool isCommandOverControls(const QKeySequence& key) const;
    bool isUndoKey(const QKeySequence& key) const;
    // Runs the enabled command whose key is this key of the keypad; false when there is none.
    // Qt on X11 matches shortcuts without the keypad's modifier, so a command of a keypad key
    // (the arrow's directions) would not run from the keypad there; the window's key filter
    // hands such a key here when it reaches a control.
    bool runKeypadCommand(const QKeySequence& key);
    // A pause in the typing: the next character typed starts a step of its own. The window calls
    // it when no key has come for the pause (setTypingPause; 0: never, as tests set it).
    void endTypingStep();
    static constexpr int kTypingPauseMs = 1000;
    void setTypingPause(int milliseconds);

    // The name the save dialog starts with: the last export's folder (else the user's pictures
    // folder) and a name made from the first line of the text.
    QString exportStartName() const;

    // Lists the picture folder again, keeping the chosen picture where its file is still there.
    // The folder's watcher calls it; tests call it straight after changing the folder.
    void pictureFolderChanged();
    QFileSystemWatcher* pictureFolderWatcher() const { return pictureWatcher_; }
    // The list's thumbnails, made on a thread of their own; tests wait for them.
    PictureThumbnails& pictureThumbnails() { return *thumbnails_; }

    // How web addresses, and the guide on request, are handed to the desktop's browser; tests put
    // their own in.
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { urlOpener_ = std::move(opener); }
    // The guide in the program's own help window (F1), made at the first use and raised after.
    void showHelp();
    HelpWindow* helpWindow() const { return helpWindow_; }
    // Reads the guide from `file` instead of its usual places (tests); the author link follows
    // when it shows the guide.
    void setGuideFile(const QString& file);

    Dialogs& dialogs() { return *dialogs_; }
    // True while a long operation works on PictureBitmap; other picture work is refused meanwhile.
    bool isPictureBusy() const { return pictureBusy_; }
    // The recorded operations, as the export repeats them.
    PictureRecord pictureRecord() const;
    void setPictureRecord(const PictureRecord& record);
    // A picture button's operation on the record and the transparent and mask colours, as the
    // tool does it (applyPictureOperation); the pixels are the handler's.
    void applyPictureStep(const PictureOperationStep& step);
    // How long picture work runs before the window processes its events again. Tests set zero:
    // the window then answers at every chance the work gives, however fast the machine.
    static constexpr int kEventSliceMs = 16;
    // The width of the size fields: narrower with millimetres, to make room for the unit.
    static constexpr int kPixelFieldWidth = 57;
    static constexpr int kMillimetreFieldWidth = 45;
    void setEventSlice(int milliseconds) { eventSliceMs_ = milliseconds; }
    // A picture file of this many bytes or more is decoded on a thread of its own while the window
    // answers, with progress in the preview's place; Escape stops it. Tests set 0 for every file.
    static constexpr qint64 kDecodeAsideBytes = 1024 * 1024;
    void setDecodeAsideFrom(qint64 bytes) { decodeAsideBytes_ = bytes; }
    // Called on the decoding thread at each step of such a decode (tests hold it there).
    std::function<void()> pictureDecodeStep;

    // The size the window is designed for: on a screen with room for it, the window has exactly
    // this size and cannot be resized.
    static constexpr QSize kDesignedSize{747, 416};
    // The least size the user can give the window once it is shrunk.
    static constexpr QSize kSmallestShrunkSize{320, 200};
    // The free area of the screen (without panels, in the window's own pixels) the window fits
    // itself into; an empty rectangle follows the screen the window is on again. Tests set it.
    void setScreenSpace(const QRect& area);
    // True while the window is smaller than its design and scrolls its controls.
    bool isShrunkToScreen() const { return shrunk_; }

    // Loads a picture file as the working picture, as a choice in the list does, up to the redraw.
    // A file that cannot be read throws and leaves everything as it was.
    void loadPictureFile(const QString& path);
    // A picture file dropped on the window: loaded and shown as if chosen from the list.
    void dropPicture(const QString& path);
    // A file dropped on the window: a sign file opens as with "Otevřít…" (once the drop is over,
    // so the program it came from is not kept waiting by the question about unsaved changes);
    // a picture as dropPicture.
    void dropFile(const QString& path);
    // True when a drop of these files is taken: one sign file, or one picture file that the list
    // would show.
    bool acceptsDroppedFiles(const QStringList& paths) const;

    // The export choices of the last run (size, format, quality, folder), and keeping the
    // current ones for the next; empty when kept, else why not (Czech).
    void restoreExportChoices();
    QString rememberExportChoices();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The controls, group by group, as the window lays them out.
    void createControls();
    void createPage();
    void createTopLevel();
    void createPictureGroup();
    void createTextGroup();
    void createPreviewGroup();
    void createPictureSettingsGroup();
    void createExportGroup();
    void setControlsTabOrder();
    void createWebLink();
    // Connects each control that holds a field of the sign to the document, ahead of its handler.
    void bindDocument();
    // Shows the document in every control, in the order the handlers this fires expect. The text
    // box's own undo starts afresh, or keeps its history with the new text as one edit.
    enum class TextHistory { Reset, Keep };
    void showDocument(TextHistory history);
    // The export's choices of `shown` in the size, format and quality fields.
    void showExportChoices(SignDocument shown);
    // The picture's transparent colour on the working picture and in its panel, after any change
    // of the picture or its colours.
    void keyPicture();
    // What the export draws: the document's sign with the lines as the text box wraps them.
    // The sign as every output draws it: the document, the lines as the text box wraps them, and
    // the picture sources. With `rereadPicture`, a picture the sign names by its file is read
    // from the file again, as the export and printing take it (the source is kept when the file
    // is unchanged); throws PictureReadError when it cannot be.
    ResolvedSign resolvedSign(bool rereadPicture = false) const;
    // The active picture as read: the blank square before any choice.
    std::shared_ptr<const PictureSource> pictureSource() const;
    // Takes `sources` (in the order of the sign's pictures) as the pictures' sources.
    void keepPictureSources(const PictureSources& sources);
    // The document's physical size of PDF and SVG (the size fields' millimetres).
    PageSizeMm pageSize() const;
    // Switches the size fields between pixels and millimetres, each keeping its own values.
    void showSizeIn(bool millimetres);
    void createSignCommands();
    void createArrowMenu(QMenu* menu);
    void createTextStyleCommands(QMenu* menu);
    void createSymbolCommands(QMenu* menu);
    // The symbol choices as the sign has them: checked, shown and enabled.
    void showSymbolChoices();
    // The working picture of one of the sign's pictures, from its source (read when it has none).
    std::unique_ptr<Bitmap> workingPictureOf(const SignPicture& picture) const;
    // The working pictures of `others` (a document's pictures but the active one: opening, undo, a
    // template), each given its source where it has none. Throws PictureReadError when one cannot
    // be read.
    std::vector<std::unique_ptr<Bitmap>> otherWorkingPictures(std::vector<SignPicture>& others) const;
    // The pictures the preview draws, one for each symbol in order (the blank square past the
    // sign's last picture).
    std::vector<Bitmap*> previewSymbolPictures();
    std::unique_ptr<Bitmap> blankSymbol_;
    // A click into the preview: on a symbol of a sign of several, that symbol is chosen.
    void previewClicked(QPoint at);
    SignLayout previewLayout_; // the preview as last laid out
    void createPageControls();
    void bindPageControls();
    // The physical size of the bitmap export at the setup's resolution, in the export group.
    void showPhysicalSize();
    // The sign as the check of the standard takes it, and a finding's mend made in the controls.
    CheckedSign checkedSign() const;
    void applyCheckMend(const CheckFinding& finding);
    // The sign sized `page` in millimetres, and in pixels at the resolution for a bitmap.
    void showSizeFor(PageSizeMm page);
    // How far the sign reads for the size line: "čitelné z 8 m (text 3,5 m)", then shorter.
    QStringList readingTexts() const;
    // A command of the window in `menu`: its keys work from any control of the window.
    QAction* addWindowCommand(QMenu* menu, const QString& caption, const QList<QKeySequence>& keys);
    // Where the sign dialogs start: the folder of the last sign opened or saved, else the user's
    // documents, else home.
    QString signStartFolder() const;
    // The sign as a sign file keeps it: a picture chosen from a file carries the bytes read then.
    SignDocument documentToKeep() const;
    // Saves to `path`, or asks for a name first when it is empty. False when cancelled.
    bool saveSign(const QString& path);
    // A sign file read for the window, with what the window then knows of the file; a file that
    // cannot be read is said in the error box.
    struct ReadSign {
        SignDocument document;
        SignFileStamp stamp;
    };
    std::optional<ReadSign> readSignFileForWindow(const QString& path);
    // The sign file being edited (empty: none), as last read or written, and marked as open here.
    void setSignFile(const QString& path, const SignFileStamp& stamp);
    // Before saving over `target`: Overwrite unless it is this window's file and another window or
    // program changed it since, in which case the user says.
    ChangedOnDisk askIfChangedOnDisk(const QString& target);
    // Offers to read the sign file again when it changed on disk (see changeEvent).
    void checkSignFileOnDisk();
    // The question before unsaved changes would be lost; false when the user cancels.
    bool settleUnsavedChanges();
    // The title with the file's name, and an asterisk while there are unsaved changes.
    void updateSignTitle();
    // Centres the window with its outer size, once more whenever the window manager's frame
    // makes that size change.
    void centreOnScreen();
    // Gives the window its designed size where the screen's free area has room for it, frame
    // included, else the largest size the area allows (scrolling, resizable). Does nothing while
    // the area and the frame are what the window was last fitted to.
    void fitToScreen();
    // Fits the window again after its screen or that screen's free area changed, and keeps it
    // on the free area.
    void screenSpaceChanged();
    void watchScreen(QScreen* screen);
    QRect screenSpace() const;
    void bindHandlers();
    // Lets the window and every control take a dropped picture file.
    void installPictureDrop();
    // Runs a handler; an error it raises goes to the error box and the program goes on.
    template <typename F>
    void guarded(F&& handler);
    // The sign with what undo needs of it (the decoded picture).
    std::shared_ptr<const SignDocument> signState() const;
    // After the outermost handler: a change of the sign becomes an undo step.
    void noteSignChange();
    // Forgets every undo step; the sign as it is becomes the starting point.
    void resetSignHistory();
    void updateUndoActions();
    struct SignStep {
        std::shared_ptr<const SignDocument> state; // the sign to go back to
    };
    Typing typingRun_ = Typing::None; // the typing the last step was made of
    int typingPauseMs_ = kTypingPauseMs;
    QTimer* typingPause_ = nullptr;
    void stepSign(std::vector<SignStep>& from, std::vector<SignStep>& to);
    // Applies a document; `asStep` keeps the text box's own history.
    void applySign(const SignDocument& document, bool asStep);
    // Shows the sign's picture chosen in the list where the list's folder holds it, else none.
    void selectPictureInList();
    void createShortcuts();
    void showExportDone(const QString& path);
    // The note beside the export buttons, `shown` in the window (by default `text` cut to fit)
    // and `text` whole as its tooltip; empty shows none.
    void showExportStatus(const QString& text, const QString& shown = QString());
    // A click on the note of a finished export opens its folder.
    void ExportStatusClick();
    // The warning for a format text that names none of the formats on offer.
    static QString unknownFormatMessage(const QString& typed);
    // The note beside the text: whether it fits, and the size fitting chose.
    void showTextFit(bool fits, int points);
    // The colours the sign is drawn in, shown in the background list and the text colour panel.
    void showLook(const SignLook& look);
    void showBackgroundSwatches(bool standard);

public:
    static constexpr QSize kBackgroundSwatch{6, 13}; // each colour's bar in the background list

private:
    bool swatchesStandard_ = false;
    // The pictogram for a preview drawn with `side` pixels across: rebuilt from the picture as
    // loaded, as the export rebuilds it at its size, so that it is as sharp as the frame and text.
    // Kept while the picture, its operations and `side` stay the same.
    Bitmap& previewPictureAt(int side);

    friend class PictureOperation;
    friend class WindowProgress;
    friend std::shared_ptr<const PictureSource> readPictureAside(TForm1& form, const QString& path);
    std::unique_ptr<Dialogs> dialogs_;
    QString pictureFolderOverride_;
    bool pictureBusy_ = false;
    bool closeAfterBusy_ = false;
    int busyListRow_ = -1;
    QString shownBackground_;    // the background list's text after its last change
    QSize centredOuterSize_;     // the outer size the window was last centred with
    QWidget* content_ = nullptr; // the page of controls, in ContentScrollArea
    QRect screenSpaceOverride_;
    QRect fittedArea_; // the free area and frame the window was last fitted to
    QMargins fittedFrame_;
    QSize fittedSize_; // and the size it was given then
    bool shrunk_ = false;
    bool centring_ = true; // until the window is taken to another screen
    bool watchingScreens_ = false;
    QMetaObject::Connection screenAreaConnection_;
    int eventSliceMs_ = kEventSliceMs;
    qint64 decodeAsideBytes_ = kDecodeAsideBytes;
    // The size fields hold millimetres (PDF, SVG); else pixels. The document keeps both.
    bool sizeInMillimetres_ = false;
    // While a document's export size is being shown: the fields take it as it is, unlinked.
    bool showingExportSize_ = false;
    class UnlinkedSizes {
    public:
        explicit UnlinkedSizes(bool& showing);
        ~UnlinkedSizes();
        UnlinkedSizes(const UnlinkedSizes&) = delete;
        UnlinkedSizes& operator=(const UnlinkedSizes&) = delete;

    private:
        bool& showing_;
        bool before_;
    };
    // The resolution of bitmaps and the rest of the way to print (the "Stránka…" dialog).
    PrintSetup& printSetup_ = document_.print;
    std::shared_ptr<const SignDocument> savedSign_; // the sign as last opened or saved
    SignFileStamp signFileStamp_;                   // the sign file as this window last read or wrote it
    QByteArray askedAboutOnDisk_;                   // the change on disk last offered to be read again
    bool checkingDisk_ = false;
    std::unique_ptr<OpenSignMarker> openMarker_ = std::make_unique<OpenSignMarker>();
    std::vector<SignStep> undoSteps_;
    std::vector<SignStep> redoSteps_;
    std::shared_ptr<const SignDocument> signBaseline_; // the sign after the last handler
    int handlerDepth_ = 0;
    bool steppingSign_ = false;
    bool draggingSize_ = false; // one drag of the size bar is one step
    QFileSystemWatcher* pictureWatcher_ = nullptr;
    // What the sharp preview's pictogram was rebuilt from, and the pictogram.
    struct PreviewPictureKey {
        const PictureSource* source = nullptr;
        PictureRecord record;
        Color transparentColor{};
        bool transparent = false;
        int side = 0;
        friend bool operator==(const PreviewPictureKey&, const PreviewPictureKey&) = default;
    };
    PreviewPictureKey previewPictureKey_;
    std::unique_ptr<Bitmap> previewPicture_;
    // Measures the preview's text, keeping the widths of the lines it measured last.
    SignTextMeasure previewMeasure_;
    std::function<bool(const QUrl&)> urlOpener_;
    bool openExternally(const QUrl& address);
    bool isGuideAddress(const QUrl& address) const;
    QStringList guidePlaces_; // where the guide may be, in the order they are tried
    HelpWindow* helpWindow_ = nullptr;
    std::unique_ptr<SignRecovery> recovery_;
    QStringList startProblems_; // said by tellStartProblems
    QString toldCatalogueProblem_;
    PictureThumbnails* thumbnails_ = nullptr;
    // The picture folder's catalogue (titles, families, search words), read with each listing.
    PictogramCatalogue catalogue_;
    // After the list was filled: titles as tooltips, thumbnails, and the search applied.
    void pictureListFilled();
    void filterPictureList();
    // After every change: the recovery copy is kept while the sign has unsaved changes.
    void keepRecoveryCopy(bool modified);
};

template <typename F>
void TForm1::guarded(F&& handler)
{
    ++handlerDepth_;
    try {
        handler();
    } catch (const std::bad_alloc&) {
        dialogs_->error(this, QStringLiteral("Na tuto operaci nestačí paměť."));
    } catch (const std::exception& e) {
        dialogs_->error(this, QString::fromUtf8(e.what()));
    }
    --handlerDepth_;
    updateSignTitle();
    noteSignChange();
}

// Where the window goes on a screen: rounded((screen - window) / 2), halves to even, no clamping.
QPoint centredWindowPosition(QSize screen, QSize window);

// The window's size in `room` (the screen's free area less the window frame): `designed` where
// it fits, else as much as the room allows, counting the scroll bar (`barExtent` thick) that one
// direction's shortage brings into the other.
QSize fittedWindowSize(QSize room, QSize designed, int barExtent);
