// Sign files: new, open, save and save as; the title and the question about unsaved changes.
#include "app/SaveLocations.h"
#include "app/SignRecovery.h"
#include "app/Unit1.h"

#include "document/SignFields.h"

#include "app/TemplateGallery.h"
#include "document/Backgrounds.h"
#include "document/SignFile.h"
#include "document/SignLayouts.h"
#include "edit/PictureRecord.h"
#include "export/ExportSize.h"
#include "export/PictureRaster.h"
#include "export/SignExport.h"
#include "export/SignTemplates.h"
#include "pixels/Canvas.h"
#include "sign/SignLayout.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPolygonF>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

const QString kSignFilter = QStringLiteral("Tabelka|*.tabelka");
const QString kSignExtension = QStringLiteral(".tabelka");

// The busy pointer while it lives: for a short wait the window cannot answer through.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// What the two documents differ in for the user: the scale the picture was last rebuilt at is
// the export's business.
bool sameSign(const SignDocument& a, SignDocument b)
{
    b.pictureRebuiltWidth = a.pictureRebuiltWidth;
    return a == b;
}

// The arrow of a direction as the sign draws it, black on nothing, for the menu.
QIcon arrowIcon(ArrowDirection direction)
{
    constexpr int kSide = 32;
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF shape;
    for (const Point& corner : arrowCorners(Rect{0, 0, kSide, kSide}, direction))
        shape << QPointF(corner.x, corner.y);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(shape);
    p.end();
    return QIcon(pixmap);
}

// The name a sign is saved under: ".tabelka" added unless the name ends in it.
QString signFileNameFor(const QString& chosen) { return isSignFileName(chosen) ? chosen : chosen + kSignExtension; }

} // namespace

void TForm1::createSignCommands()
{
    SignButton = new QToolButton(content_);
    SignButton->setGeometry(590, 382, 70, 25);
    SignButton->setText(QStringLiteral("Tabelka"));
    SignButton->setToolTip(QStringLiteral("Nová, otevřít a uložit tabelku"));
    SignButton->setPopupMode(QToolButton::InstantPopup);
    SignButton->setFocusPolicy(Qt::StrongFocus);
    auto* menu = new QMenu(SignButton);
    SignNewAction = addWindowCommand(menu, QStringLiteral("&Nová"), QKeySequence::keyBindings(QKeySequence::New));
    SignFromTemplateAction =
        addWindowCommand(menu, QStringLiteral("Nová podle &vzoru…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)});
    TemplateFolders = templateFolders(QApplication::applicationDirPath());
    SignOpenAction = addWindowCommand(menu, QStringLiteral("&Otevřít…"), {QKeySequence(Qt::CTRL | Qt::Key_O)});
    SignSaveAction = addWindowCommand(menu, QStringLiteral("&Uložit"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    SignSaveAsAction =
        addWindowCommand(menu, QStringLiteral("Uložit &jako…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    menu->addSeparator();
    LayoutMenu = menu->addMenu(QStringLiteral("Rozvr&žení"));
    auto* layouts = new QActionGroup(LayoutMenu);
    QString keysTaken;
    for (const SignLayoutInfo& l : kSignLayouts) {
        // The key of each is its last word's first letter: "Na &výšku", "Jen &text"; where an
        // earlier one has that key, the first word's: "&Více symbolů".
        QString caption = QString::fromUtf8(l.label);
        qsizetype key = caption.lastIndexOf(QLatin1Char(' ')) + 1;
        if (keysTaken.contains(caption[key].toLower()))
            key = 0;
        keysTaken += caption[key].toLower();
        caption.insert(key, QLatin1Char('&'));
        QAction* a = LayoutMenu->addAction(caption);
        a->setCheckable(true);
        layouts->addAction(a);
        LayoutActions.push_back(a);
        connect(a, &QAction::triggered, this, [this, kind = l.kind] { guarded([&] { LayoutClick(kind); }); });
    }
    LayoutActions.front()->setChecked(true);
    TextPanelMenu = menu->addMenu(QStringLiteral("&Pole s textem"));
    auto* panels = new QActionGroup(TextPanelMenu);
    const QStringList panelLabels = textPanelLabels();
    for (int i = 0; i < panelLabels.size(); ++i) {
        // The key of each is its first letter: "&V barvě tabulky", "&Bílé, černý text".
        QAction* a = TextPanelMenu->addAction(QLatin1Char('&') + panelLabels[i]);
        a->setCheckable(true);
        panels->addAction(a);
        TextPanelActions.push_back(a);
        connect(a, &QAction::triggered, this,
                [this, panel = static_cast<TextPanel>(i)] { guarded([&] { TextPanelClick(panel); }); });
    }
    TextPanelActions.front()->setChecked(true);
    createArrowMenu(menu);
    createTextStyleCommands(menu);
    createSymbolCommands(menu);
    SignButton->setMenu(menu);
}

void TForm1::createArrowMenu(QMenu* menu)
{
    ArrowMenu = menu->addMenu(QStringLiteral("Š&ipka"));
    auto* directions = new QActionGroup(ArrowMenu);
    // Each with its letter in the menu, and with Ctrl+Alt and the number of the keypad where it
    // points from its middle, 5 (4 left, 9 up and right, …).
    static constexpr struct {
        ArrowDirection direction;
        const char* caption;
        Qt::Key key;
        Qt::Key withoutNumLock; // the same key of the keypad
    } kKeys[] = {
        {ArrowDirection::Left, "V&levo", Qt::Key_4, Qt::Key_Left},
        {ArrowDirection::Right, "V&pravo", Qt::Key_6, Qt::Key_Right},
        {ArrowDirection::Up, "&Nahoru", Qt::Key_8, Qt::Key_Up},
        {ArrowDirection::Down, "&Dolů", Qt::Key_2, Qt::Key_Down},
        {ArrowDirection::UpLeft, "Vlevo nah&oru", Qt::Key_7, Qt::Key_Home},
        {ArrowDirection::UpRight, "Vpravo na&horu", Qt::Key_9, Qt::Key_PageUp},
        {ArrowDirection::DownLeft, "Vl&evo dolů", Qt::Key_1, Qt::Key_End},
        {ArrowDirection::DownRight, "Vpr&avo dolů", Qt::Key_3, Qt::Key_PageDown},
    };
    static_assert(std::size(kKeys) == kArrowDirections.size(), "a key for each direction");
    static_assert(
        [] {
            for (size_t i = 0; i < kArrowDirections.size(); ++i)
                if (kKeys[i].direction != kArrowDirections[i].direction)
                    return false;
            return true;
        }(),
        "the menu in the order of the directions' table");
    for (const auto& k : kKeys) {
        QAction* a = addWindowCommand(ArrowMenu, QString::fromUtf8(k.caption),
                                      {QKeySequence(Qt::CTRL | Qt::ALT | Qt::KeypadModifier | k.key),
                                       QKeySequence(Qt::CTRL | Qt::ALT | Qt::KeypadModifier | k.withoutNumLock)});
        a->setCheckable(true);
        a->setIcon(arrowIcon(k.direction));
        directions->addAction(a);
        ArrowActions.push_back(a);
        connect(a, &QAction::triggered, this, [this, d = k.direction] { guarded([&] { ArrowClick(d); }); });
    }
    showArrowChoice();
}

QAction* TForm1::addWindowCommand(QMenu* menu, const QString& caption, const QList<QKeySequence>& keys)
{
    auto* a = new QAction(caption, this);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a); // the keys work from any control of the window
    menu->addAction(a);
    return a;
}

SignDocument TForm1::signDocument() const { return document_; }

SignDocument TForm1::documentToKeep() const
{
    SignDocument document = document_;
    if (!PictureFile.isEmpty() && PictureData.isEmpty()) {
        // The bytes read when the picture was chosen, so the sign no longer needs the picture file.
        document.settings.picturePath = QFileInfo(PictureFile).fileName();
        document.settings.pictureData = pictureSource()->bytes();
    }
    for (SignPicture& other : document.settings.otherPictures) {
        if (!other.path.isEmpty() && other.data.isEmpty() && other.source) {
            other.path = QFileInfo(other.path).fileName();
            other.data = other.source->bytes();
        }
    }
    return document;
}

void TForm1::applySignDocument(const SignDocument& document)
{
    applySign(document, false);
    // Where the last export went belongs to the sign before.
    showExportStatus(QString());
    // Another sign: the steps of the one before do not apply to it.
    resetSignHistory();
}

void TForm1::applySign(const SignDocument& document, bool asStep)
{
    const SignExportSettings& s = document.settings;
    // The picture first: it is the only step that can fail, and then nothing has changed yet.
    // It is made from the sign's source as the saved one was made, so the preview is the saved
    // one exactly: at the export's scale after an export, else as choosing it in the list does.
    std::shared_ptr<const PictureSource> source = activePictureSource(document);
    const PictureScale scale = document.pictureRebuiltWidth > 0 ? PictureScale::atExport(document.pictureRebuiltWidth)
                                                                : PictureScale::preview(Image1->width());
    std::unique_ptr<Bitmap> picture = pictureRaster(*source, pictureLookOf(s), scale);
    std::vector<SignPicture> others = s.otherPictures;
    std::vector<std::unique_ptr<Bitmap>> otherPictures = otherWorkingPictures(others);
    PictureBitmap = std::move(picture);
    OtherPictureBitmaps = std::move(otherPictures);
    previewPicture_.reset();
    const SignLayoutKind layoutBefore = document_.settings.layout;
    document_ = document;
    document_.pictureSource = std::move(source);
    document_.settings.otherPictures = std::move(others);
    // A picture file is always keyed; only the blank square's keying is the sign's own.
    document_.settings.blankPictureKeyed = s.picturePath.isEmpty() && s.blankPictureKeyed;
    selectPictureInList();
    showDocument(asStep ? TextHistory::Keep : TextHistory::Reset);
    // The export's size stays outside undo, but a layout undone or redone takes it to its own
    // proportion, as choosing the layout did.
    if (asStep && layoutBefore != document_.settings.layout)
        relinkExportSize();
    Button1Click(nullptr);
}

void TForm1::showDocument(TextHistory history)
{
    // Each write may run a handler, which may change the document on the way (a frame brings its
    // background, a render its picture size): the controls are written from a copy, and each
    // field comes back as it was shown.
    const SignDocument shown = document_;
    const SignExportSettings& s = shown.settings;
    // The capitals before the text: the switch rewrites the text that stands, and the shown
    // text then replaces that.
    CheckBox2->setChecked(shown.capitals);
    if (history == TextHistory::Reset) {
        memo->setPlainText(shown.text);
    } else if (memo->toPlainText() != shown.text) {
        // One edit, so the text box's own undo still has everything before it.
        QTextCursor cursor(memo->document());
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.insertText(shown.text);
        cursor.endEditBlock();
    }
    FitCheckBox->setChecked(s.fitText);
    StandardCheckBox->setChecked(s.standardLook);
    LayoutActions[signLayoutRow(s.layout)]->setChecked(true);
    showArrowChoice();
    TextPanelActions.at(static_cast<size_t>(s.textPanel))->setChecked(true);
    HeadingAction->setChecked(s.textStyles.heading);
    SecondLanguageAction->setChecked(s.textStyles.secondLanguage);
    RadioGroup1->setItemIndex(s.frame);
    SignBackColor = s.background;
    ComboBox1->setItemIndex(itemOfBackground(SignBackColor));
    shownBackground_ = ComboBox1->currentText();
    Panel2->setColor(s.textColor);
    Panel1->setColor(s.transparentColor);
    Panel3->setColor(shown.maskColor);
    SpinEdit1->setValue(s.textSize);
    ScrollBar2->setValue(s.pictureSizePercent);
    showExportChoices(shown);
    showPhysicalSize();
}

void TForm1::selectPictureInList()
{
    QString shown = PictureData.isEmpty() ? PictureFile : QString();
    if (!PictureData.isEmpty()) {
        // A picture the sign carries is shown chosen where the list's folder holds that very
        // picture: a file of its name with the same bytes. Another file of the name is not it.
        const QString candidate = QDir(FileListBox1->directory()).filePath(QFileInfo(PictureFile).fileName());
        if (const QFileInfo file(candidate); file.isFile() && file.size() == PictureData.size()) {
            try {
                if (readPictureFileBytes(candidate) == PictureData)
                    shown = candidate;
            } catch (const SignFileError&) {
                // unreadable: not shown as the sign's picture
            }
        }
    }
    if (shown.isEmpty()) {
        FileListBox1->setCurrentRow(-1);
        FileListBox1->clearSelection();
    } else {
        FileListBox1->selectFile(shown);
    }
}

bool TForm1::isSignModified() const { return savedSign_ && !sameSign(signDocument(), *savedSign_); }

void TForm1::updateSignTitle()
{
    if (!savedSign_ || !SignButton)
        return;
    QString title = QStringLiteral("Tabelky 1.0");
    if (!SignFileName.isEmpty())
        title += QStringLiteral(" – ") + QFileInfo(SignFileName).fileName();
    const bool modified = isSignModified();
    if (modified)
        title += QLatin1Char('*');
    if (windowTitle() != title)
        setWindowTitle(title);
    keepRecoveryCopy(modified);
}

void TForm1::keepRecoveryCopy(bool modified)
{
    if (!modified) {
        recovery_->discard();
        return;
    }
    // The document is taken when the copy is written, after the last of a run of changes.
    recovery_->changed([this] { return documentToKeep(); }, SignFileName);
}

void TForm1::saveRecoveryNow()
{
    if (isSignModified())
        recovery_->writeNow(documentToKeep(), SignFileName);
}

void TForm1::offerRecovery()
{
    for (const LeftRecovery& left : leftRecoveries(QFileInfo(recovery_->path()).absolutePath())) {
        QString question = QStringLiteral("Obnovit neuloženou tabelku z %1?")
                               .arg(QLocale(QLocale::Czech, QLocale::CzechRepublic)
                                        .toString(left.modified, QStringLiteral("d. M. yyyy H:mm")));
        if (!left.signFile.isEmpty())
            question += QStringLiteral("\n(%1)").arg(QDir::toNativeSeparators(left.signFile));
        const RestoreAnswer answer = dialogs_->askRestore(this, question);
        if (answer == RestoreAnswer::Later)
            return;
        if (answer == RestoreAnswer::Discard) {
            removeRecovery(left.path);
            continue;
        }
        SignDocument restored;
        try {
            restored = readSignFile(left.path);
        } catch (const std::exception& e) {
            const QString aside = setRecoveryAside(left.path);
            dialogs_->error(
                this,
                QStringLiteral("Neuloženou tabelku nelze obnovit. %1%2")
                    .arg(QString::fromUtf8(e.what()),
                         aside.isEmpty()
                             ? QString()
                             : QStringLiteral(" Soubor byl odložen jako „%1“.").arg(QDir::toNativeSeparators(aside))));
            continue;
        }
        if (pictureBusy_ || !settleUnsavedChanges())
            return;
        guarded([&] {
            applySignDocument(restored);
            // It saves where it came from, and counts as changed until it is saved.
            std::shared_ptr<const SignDocument> saved;
            SignFileStamp stamp;
            if (!left.signFile.isEmpty()) {
                try {
                    const QByteArray bytes = readSignFileBytes(left.signFile);
                    saved =
                        std::make_shared<const SignDocument>(parseSignFile(bytes, QFileInfo(left.signFile).fileName()));
                    stamp = signFileStamp(left.signFile, bytes);
                } catch (const std::exception&) {
                }
            }
            setSignFile(left.signFile, stamp);
            savedSign_ = saved ? saved : std::make_shared<const SignDocument>();
        });
        // This window's own copy first, then the old one goes: the sign is never without one.
        saveRecoveryNow();
        removeRecovery(left.path);
        return;
    }
}

bool TForm1::settleUnsavedChanges()
{
    if (!isSignModified())
        return true;
    const QString name = SignFileName.isEmpty() ? QStringLiteral("Bez názvu") : QFileInfo(SignFileName).fileName();
    switch (dialogs_->askSaveChanges(this, name)) {
    case SaveChanges::Save:
        return saveSign(SignFileName);
    case SaveChanges::Discard:
        return true;
    case SaveChanges::Cancel:
        break;
    }
    return false;
}

bool TForm1::saveSign(const QString& path)
{
    if (pictureBusy_)
        return false;
    QString target = path;
    // Saving over the file this window knows: whoever changed it since is not overwritten unasked.
    if (!target.isEmpty()) {
        switch (askIfChangedOnDisk(target)) {
        case ChangedOnDisk::Overwrite:
            break;
        case ChangedOnDisk::SaveAs:
            target.clear();
            break;
        case ChangedOnDisk::Cancel:
            return false;
        }
    }
    // A sign never saved is offered a name made from its text, where signs were last kept.
    QString start = SignFileName.isEmpty()
                        ? QDir(signStartFolder()).filePath(signNameStem(document_.text) + kSignExtension)
                        : SignFileName;
    while (target.isEmpty()) {
        const std::optional<QString> chosen =
            dialogs_->saveFileName(this, QStringLiteral("Uložit tabelku"), kSignFilter, start);
        if (!chosen || chosen->isEmpty())
            return false;
        const QString named = signFileNameFor(*chosen);
        // Nothing can be saved on the kernel's pseudo file systems: the user learns why and
        // chooses again, away from there, with the name kept.
        if (const QString why = pseudoFileSystemReason(named); !why.isEmpty()) {
            dialogs_->error(this, why);
            start =
                QDir(exportStartFolder(QString(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                       QDir::homePath()))
                    .filePath(QFileInfo(*chosen).fileName());
            continue;
        }
        // "Ne" to replacing brings the dialog back, as it does for the export.
        if (QFileInfo(named).isFile() && !dialogs_->confirmReplace(this, named)) {
            start = *chosen;
            continue;
        }
        target = named;
    }
    SignDocument document = documentToKeep();
    const QByteArray bytes = signFileBytes(document);
    writeSignFileBytes(bytes, target);
    // From now on the window works with the bytes the file holds, as it would after opening it.
    // The sign has not changed by that: no undo step comes of it.
    PictureFile = document.settings.picturePath;
    PictureData = document.settings.pictureData;
    document_.settings.otherPictures = document.settings.otherPictures;
    signBaseline_ = signState();
    setSignFile(target, signFileStamp(target, bytes));
    SignFolder = QFileInfo(target).absolutePath();
    savedSign_ = std::make_shared<const SignDocument>(std::move(document));
    updateSignTitle();
    return true;
}

bool TForm1::openSignFile(const QString& path)
{
    if (pictureBusy_)
        return false;
    // Read first: a file that cannot be opened is said before anything is asked, and the sign
    // in the window stays as it is.
    std::optional<ReadSign> read = readSignFileForWindow(path);
    if (!read)
        return false;
    const bool wasModified = isSignModified();
    if (!settleUnsavedChanges())
        return false;
    // The answer may have saved the window's sign over this very file: then that is what opens.
    if (wasModified && !SignFileName.isEmpty() && QFileInfo(SignFileName) == QFileInfo(path)) {
        read = readSignFileForWindow(path);
        if (!read)
            return false;
    }
    try {
        applySignDocument(read->document);
        setSignFile(QFileInfo(path).absoluteFilePath(), read->stamp);
        SignFolder = QFileInfo(path).absolutePath();
        savedSign_ = std::make_shared<const SignDocument>(signDocument());
    } catch (const std::bad_alloc&) {
        dialogs_->error(this, QStringLiteral("Na otevření tabelky nestačí paměť."));
        return false;
    } catch (const std::exception& e) {
        dialogs_->error(this, QString::fromUtf8(e.what()));
        return false;
    }
    updateSignTitle();
    // Two windows on one file can take each other's work: the user hears of the other at once.
    if (openMarker_->heldElsewhere(SignFileName))
        dialogs_->warning(this, QStringLiteral("Tabelka „%1“ je už otevřená v jiném okně Tabelek.\nZmění-li ji "
                                               "jedno okno, druhé to pozná a před uložením se zeptá, zda ji přepsat.")
                                    .arg(QFileInfo(SignFileName).fileName()));
    return true;
}

std::optional<TForm1::ReadSign> TForm1::readSignFileForWindow(const QString& path)
{
    try {
        const QByteArray bytes = readSignFileBytes(path);
        return ReadSign{parseSignFile(bytes, QFileInfo(path).fileName()), signFileStamp(path, bytes)};
    } catch (const std::bad_alloc&) {
        dialogs_->error(this, QStringLiteral("Na otevření tabelky nestačí paměť."));
    } catch (const std::exception& e) {
        dialogs_->error(this, QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

void TForm1::setSignFile(const QString& path, const SignFileStamp& stamp)
{
    SignFileName = path;
    signFileStamp_ = stamp;
    askedAboutOnDisk_.clear();
    openMarker_->hold(path);
}

ChangedOnDisk TForm1::askIfChangedOnDisk(const QString& target)
{
    if (SignFileName.isEmpty() || !signFileStamp_.known() || QFileInfo(target) != QFileInfo(SignFileName))
        return ChangedOnDisk::Overwrite;
    // A file that has gone is simply made again: nobody's work is in it.
    if (signFileChange(SignFileName, signFileStamp_) != DiskChange::Changed)
        return ChangedOnDisk::Overwrite;
    return dialogs_->askChangedOnDisk(this, QFileInfo(SignFileName).fileName());
}

void TForm1::checkSignFileOnDisk()
{
    // Only a window the user turned to, with nothing else going on in it.
    if (!isActiveWindow() || pictureBusy_ || handlerDepth_ > 0 || checkingDisk_ || QApplication::activeModalWidget() ||
        SignFileName.isEmpty() || !signFileStamp_.known())
        return;
    SignFileStamp now;
    if (signFileChange(SignFileName, signFileStamp_, &now) != DiskChange::Changed || now.hash.isEmpty())
        return;
    // Each change on disk is offered once; "Ponechat" keeps the window's sign until it is saved,
    // and saving then asks before overwriting.
    if (now.hash == askedAboutOnDisk_)
        return;
    askedAboutOnDisk_ = now.hash;
    checkingDisk_ = true;
    const QString path = SignFileName;
    const bool reload = dialogs_->askReload(this, QFileInfo(path).fileName(), isSignModified());
    checkingDisk_ = false;
    if (!reload || SignFileName != path)
        return;
    const std::optional<ReadSign> read = readSignFileForWindow(path);
    if (!read)
        return;
    guarded([&] {
        applySignDocument(read->document);
        setSignFile(path, read->stamp);
        savedSign_ = std::make_shared<const SignDocument>(signDocument());
    });
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // As editors do: a change made to the open file from outside is offered when the window is
    // next turned to, once the activation is over (never in the middle of a dialog's ending).
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] { checkSignFileOnDisk(); });
}

void TForm1::SignNewClick(QObject*)
{
    if (pictureBusy_ || !settleUnsavedChanges())
        return;
    // A new sign; the export's choices are the user's and stay as they are.
    SignDocument fresh;
    keepExportChoices(fresh, document_);
    const SignLayoutKind layoutBefore = document_.settings.layout;
    applySignDocument(fresh);
    relinkKeptExportSize(layoutBefore);
    setSignFile(QString(), {});
    savedSign_ = std::make_shared<const SignDocument>(signDocument());
}

void TForm1::relinkKeptExportSize(SignLayoutKind layoutBefore)
{
    // The size kept from a sign of another layout takes the new sign's proportion, keeping its
    // width, as choosing the layout does; a size the user set for a sign of the same layout stays.
    if (document_.settings.layout != layoutBefore)
        relinkExportSize();
}

QString TForm1::signStartFolder() const
{
    if (!SignFolder.isEmpty() && QFileInfo(SignFolder).isDir())
        return SignFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void TForm1::SignFromTemplateClick(QObject*)
{
    if (pictureBusy_)
        return;
    std::optional<QString> path;
    {
        TemplateListing listing;
        {
            const BusyCursor busy;
            listing = listTemplates(TemplateFolders);
        }
        TemplateGallery gallery(std::move(listing), catalogue_, this);
        if (dialogs_->runDialog(gallery))
            path = gallery.chosenPath();
    }
    // The gallery's memory goes back once it has closed: the pictures the style drew for it, and
    // what the heaps hold freed.
    QPixmapCache::clear();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    if (!path)
        return;
    // Read whole only now: the gallery listed it by its fields. A sign that cannot be read says
    // why before anything unsaved is asked about.
    SignDocument chosen = readSignFile(*path);
    if (!settleUnsavedChanges())
        return;
    // A new sign, not the template's file: saving asks for a name, and until then it is unsaved.
    chosen.settings.standardLook = true;
    // It brings its content; the export's choices stay the user's, as with "Nová".
    keepExportChoices(chosen, document_);
    const SignLayoutKind layoutBefore = document_.settings.layout;
    applySignDocument(chosen);
    relinkKeptExportSize(layoutBefore);
    setSignFile(QString(), {});
    SignDocument fresh;
    fresh.settings.frame = FrameNone;
    fresh.settings.background = kStartBackground;
    savedSign_ = std::make_shared<const SignDocument>(std::move(fresh));
    updateSignTitle();
}

void TForm1::SignOpenClick(QObject*)
{
    if (pictureBusy_)
        return;
    const QString start = SignFileName.isEmpty() ? signStartFolder() : QFileInfo(SignFileName).absolutePath();
    const std::optional<QString> chosen =
        dialogs_->openFileName(this, QStringLiteral("Otevřít tabelku"), kSignFilter, start);
    if (chosen && !chosen->isEmpty())
        openSignFile(*chosen);
}

void TForm1::SignSaveClick(QObject*) { saveSign(SignFileName); }

void TForm1::SignSaveAsClick(QObject*) { saveSign(QString()); }
