// The window: its controls, start-up, closing, the web link and the help.
#include "app/Unit1.h"

#include "app/HelpWindow.h"
#include "app/Locations.h"
#include "app/PictureThumbnails.h"
#include "app/PlainText.h"
#include "app/SignRecovery.h"
#include "document/ExportFormats.h"
#include "document/SignFile.h"
#include "pictures/PictureFolders.h"

#include "document/Backgrounds.h"
#include "document/SignFields.h"
#include "export/PictureRaster.h"
#include "pictures/PictureLoader.h"
#include "pictures/PictureSearch.h"
#include "pixels/Canvas.h"
#include "sign/SignLayout.h"
#include "sign/TextBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <exception>

#ifndef TABELKY_WEB_ADDRESS
#define TABELKY_WEB_ADDRESS ""
#endif

namespace {

template <typename W>
W* place(W* widget, int x, int y, int w, int h)
{
    widget->setGeometry(x, y, w, h);
    return widget;
}

QLabel* label(QWidget* parent, int x, int y, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPushButton* button(QWidget* parent, int x, int y, int w, int h, const QString& caption)
{
    return place(new QPushButton(caption, parent), x, y, w, h);
}

// The window's icon: a small warning sign, drawn rather than shipped.
QIcon signIcon()
{
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(32, 3), QPointF(62, 58), QPointF(2, 58)}));
    p.setBrush(QColor(255, 255, 0));
    p.drawPolygon(QPolygonF({QPointF(32, 14), QPointF(53, 52), QPointF(11, 52)}));
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(29, 24, 6, 16), 3, 3);
    p.drawEllipse(QPointF(32, 46), 3.2, 3.2);
    p.end();
    return QIcon(QPixmap::fromImage(img));
}

// Catches the clicks of a label.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            onClick_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick_;
};

} // namespace

TForm1::TForm1(std::unique_ptr<Dialogs> dialogs, const QString& pictureFolder, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>()),
      pictureFolderOverride_(pictureFolder)
{
    recovery_ = std::make_unique<SignRecovery>(recoveryFolder());
    recovery_->setOnFailure([this](const QString& why) {
        dialogs_->warning(this, QStringLiteral("Neuloženou tabelku nelze průběžně zálohovat pro případ pádu programu. "
                                               "%1\nSkončí-li program dřív, než tabelku uložíte, změny se ztratí.")
                                    .arg(why));
    });
    createControls();
    bindDocument();
    // The remembered values are set before any handler is bound, so they stand exactly as they
    // were left: setting the width would otherwise recompute the height.
    restoreExportChoices();
    bindHandlers();
    bindPageControls();
    installPictureDrop();
    FormCreate(this);
    // The starting sign counts as saved: closing a window nobody touched asks nothing.
    savedSign_ = std::make_shared<const SignDocument>(signDocument());
    updateSignTitle();
    resetSignHistory();
}

TForm1::~TForm1()
{
    // Destroying the window hides it, and a number field that still has the focus then
    // reports that it was left. The handlers belong to a window that is going away: cut
    // every control off from them first.
    for (QObject* control : findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

void TForm1::createControls()
{
    createPage();
    createTopLevel();
    createPictureGroup();
    createTextGroup();
    createPreviewGroup();
    createPictureSettingsGroup();
    createExportGroup();
    // The sign file commands, left of "Konec", and the window's keys.
    createSignCommands();
    createShortcuts();

    setControlsTabOrder();
    createWebLink();
    // Labels show names and texts from files: never as rich text.
    showLabelsAsPlainText(this);
}

// The window, and the page of controls it shows.
void TForm1::createPage()
{
    setWindowTitle(QStringLiteral("Tabelky 1.0"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(windowFace(11));
    setWindowIcon(signIcon());

    // The controls sit on a page of the designed size. The window shows it whole; only on a
    // screen too small for it does the window shrink and scroll the page.
    ContentScrollArea = new QScrollArea(this);
    ContentScrollArea->setFrameShape(QFrame::NoFrame);
    ContentScrollArea->setFocusPolicy(Qt::NoFocus);
    ContentScrollArea->setWidgetResizable(false);
    content_ = new QWidget;
    content_->setFixedSize(kDesignedSize);
    ContentScrollArea->setWidget(content_);
    fitToScreen();
}

// The frame choice, the group boxes, "Konec", the hidden button and the author line.
void TForm1::createTopLevel()
{
    RadioGroup1 = new RadioGroup(QStringLiteral("Rámeček"), frameLabels(), content_);
    place(RadioGroup1, 8, 0, 185, 81);
    RadioGroup1->setItemIndex(0);
    GroupBox1 = place(new QGroupBox(QStringLiteral("Obrázek"), content_), 8, 88, 185, 321);
    GroupBox2 = place(new QGroupBox(QStringLiteral("Text"), content_), 208, 0, 265, 153);
    Button3 = button(content_, 664, 382, 73, 25, QStringLiteral("Konec"));
    Button1 = button(content_, 512, 64, 75, 25, QStringLiteral("Button1"));
    Button1->setVisible(false);
    GroupBox3 = place(new QGroupBox(QStringLiteral("Náhled"), content_), 488, 0, 255, 369);
    {
        QPalette pal = GroupBox3->palette();
        pal.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
        GroupBox3->setPalette(pal);
        GroupBox3->setAutoFillBackground(true);
    }
    GroupBox5 = place(new QGroupBox(QStringLiteral("Nastavení obrázku"), content_), 208, 160, 265, 145);
    GroupBox4 = place(new QGroupBox(QStringLiteral("Export"), content_), 208, 312, 265, 97);
    Label12 = place(new QLabel(QStringLiteral("Vytvořil tým Tabelky"), content_), 488, 376, 116, 13);
    Label15 = place(new QLabel(content_), 488, 392, 103, 13);
    {
        QFont f = windowFace(11);
        f.setUnderline(true);
        Label15->setFont(f);
        QPalette pal = Label15->palette();
        pal.setColor(QPalette::WindowText, Qt::blue);
        Label15->setPalette(pal);
        Label15->setCursor(Qt::PointingHandCursor);
    }
}

// The picture list and its search.
void TForm1::createPictureGroup()
{
    // In the group's title row, beside "Obrázek", so the list keeps its place and size.
    PictureSearchEdit = place(new QLineEdit(GroupBox1), 64, 0, 113, 16);
    PictureSearchEdit->setTextMargins(0, -2, 0, -2);
    PictureSearchEdit->setPlaceholderText(QStringLiteral("Hledat…"));
    PictureSearchEdit->setToolTip(QStringLiteral("Ukáže jen obrázky, jejichž jméno, název nebo klíčová slova obsahují "
                                                 "zadaná slova (na velikosti písmen a diakritice nezáleží)"));
    PictureSearchEdit->setClearButtonEnabled(true);
    PictureSearchEdit->setAccessibleName(QStringLiteral("Hledat obrázek"));
    FileListBox1 = place(new FileListBox(GroupBox1), 8, 16, 169, 297);
    thumbnails_ = new PictureThumbnails(this);
    connect(FileListBox1, &FileListBox::listed, this, [this] { pictureListFilled(); });
    connect(PictureSearchEdit, &QLineEdit::textChanged, this, [this] { filterPictureList(); });
    // Down or Enter in the search goes on to the first picture shown.
    PictureSearchEdit->installEventFilter(this);
    FileListBox1->setMask(pictureFileMask());
}

// The text, its size, fitting, the background and the text colour.
void TForm1::createTextGroup()
{
    memo = place(new Memo(GroupBox2), 8, 16, 249, 47);
    memo->setFont(textBoxFont());
    // Under the text: fitting the text to the sign, and the warning when it does not fit.
    FitCheckBox = place(new QCheckBox(QStringLiteral("Přizpůsobit"), GroupBox2), 8, 69, 86, 17);
    FitCheckBox->setToolTip(QStringLiteral("Zmenší písmo tak, aby se celý text vešel na tabelku"));
    TextFitLabel = place(new QLabel(GroupBox2), 96, 63, 161, 29);
    TextFitLabel->setWordWrap(true); // two lines where one is too short
    TextFitLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    {
        QPalette pal = TextFitLabel->palette();
        pal.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
        TextFitLabel->setPalette(pal);
    }
    SpinEdit1 = place(new SpinEdit(GroupBox2), 216, 93, 41, 22);
    SpinEdit1->setRange(kTextSizeMin, kTextSizeMax);
    SpinEdit1->setMaxLength(2);
    SpinEdit1->setValue(kTextSizeStart);
    ComboBox1 = place(new ComboBox(GroupBox2), 80, 93, 81, 21);
    ComboBox1->addItems(backgroundLabels() << QStringLiteral("Jiná..."));
    // A narrow bar of the colour, so the names still fit the narrow list.
    ComboBox1->setIconSize(kBackgroundSwatch);
    showBackgroundSwatches(false);
    CheckBox2 = place(new QCheckBox(QStringLiteral("Velká písmena"), GroupBox2), 8, 128, 97, 17);
    Panel2 = place(new ColorPanel(GroupBox2), 216, 123, 33, 25);
    Panel2->setColor(kBlack);
    Label1 = label(GroupBox2, 168, 96, QStringLiteral("Velikost:"));
    Label7 = label(GroupBox2, 8, 96, QStringLiteral("Barva pozadí:"));
    Label8 = label(GroupBox2, 150, 128, QStringLiteral("Barva textu: "));
}

// The preview and the progress shown in its place.
void TForm1::createPreviewGroup()
{
    Image1 = place(new PreviewImage(GroupBox3), 5, 16, kPreviewWidth, kPreviewHeight);
    Label13 = place(new QLabel(GroupBox3), 16, 160, 81, 13);
    Label13->setVisible(false);
    ProgressBar1 = place(new QProgressBar(GroupBox3), 8, 184, 241, 16);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(false);
}

// The picture size, its colours, the turns and mirrors, the negative and the standard look.
void TForm1::createPictureSettingsGroup()
{
    ScrollBar2 = place(new FocusScrollBar(Qt::Horizontal, GroupBox5), 56, 21, 161, 16);
    ScrollBar2->setRange(kPictureSizeMin, kPictureSizeMax);
    ScrollBar2->setSingleStep(1);
    ScrollBar2->setPageStep(1);
    ScrollBar2->setValue(kPictureSizeStart);
    ScrollBar2->setFocusPolicy(Qt::StrongFocus);
    Panel1 = place(new ColorPanel(GroupBox5), 96, 48, 25, 17);
    Panel1->setColor(kWhite);
    Button5 = button(GroupBox5, 8, 72, 65, 17, QStringLiteral("Otočit"));
    Button7 = button(GroupBox5, 8, 120, 65, 17, QStringLiteral("Negativ"));
    Panel3 = place(new ColorPanel(GroupBox5), 176, 48, 25, 17);
    Panel3->setColor(kBlack);
    Button6 = button(GroupBox5, 8, 96, 65, 17, QStringLiteral("Zrcadlit"));
    RadioButton1 = place(new QRadioButton(QStringLiteral("x"), GroupBox5), 128, 96, 25, 12);
    RadioButton2 = place(new QRadioButton(QStringLiteral("y"), GroupBox5), 163, 96, 25, 12);
    RadioButton3 = place(new QRadioButton(QStringLiteral("90°"), GroupBox5), 80, 77, 37, 12);
    RadioButton4 = place(new QRadioButton(QStringLiteral("180°"), GroupBox5), 120, 77, 48, 12);
    RadioButton5 = place(new QRadioButton(QStringLiteral("270°"), GroupBox5), 168, 77, 43, 12);
    RadioButton1->setChecked(true);
    // Beside "Negativ", which it makes unneeded for a standard sign.
    StandardCheckBox = place(new QCheckBox(QStringLiteral("Barvy podle normy"), GroupBox5), 80, 120, 177, 17);
    StandardCheckBox->setToolTip(QStringLiteral("Bezpečnostní barvy podle normy: na červené, modré a zelené bílý "
                                                "piktogram i text, zákazový pruh přes piktogram"));
    for (QPushButton* b : {Button5, Button6, Button7})
        b->setEnabled(false);
    Label2 = label(GroupBox5, 8, 22, QStringLiteral("Velikost:"));
    Label5 = label(GroupBox5, 227, 22, QString());
    Label5->setMinimumWidth(36);
    Label6 = label(GroupBox5, 8, 50, QStringLiteral("Průhledná barva:"));
    Label11 = label(GroupBox5, 128, 50, QStringLiteral("Maska:"));
    Label14 = label(GroupBox5, 80, 96, QStringLiteral("Dle osy:"));
}

// The export's size, format and quality, and the save and print buttons.
void TForm1::createExportGroup()
{
    SpinEdit2 = place(new SpinEdit(GroupBox4), 48, 14, kPixelFieldWidth, 22);
    SpinEdit2->setRange(1, kExportMaxWidth);
    SpinEdit2->setValue(kExportStartWidth);
    SpinEdit3 = place(new SpinEdit(GroupBox4), 48, 44, kPixelFieldWidth, 22);
    SpinEdit3->setRange(1, kExportMaxHeight);
    SpinEdit3->setValue(kExportStartHeight);
    SpinEdit4 = place(new SpinEdit(GroupBox4), 176, 44, 57, 22);
    SpinEdit4->setRange(kQualityMin, kQualityMax);
    SpinEdit4->setValue(kQualityStart);
    SpinEdit4->setEnabled(false);
    ComboBox2 = place(new ComboBox(GroupBox4), 176, 14, 57, 21);
    ComboBox2->addItems(exportFormatLabels());
    ComboBox2->setCurrentIndex(0);
    Button2 = button(GroupBox4, 8, 72, 65, 17, QStringLiteral("Uložit"));
    Button2->setEnabled(false);
    Button8 = button(GroupBox4, 80, 72, 65, 17, QStringLiteral("Tisk…"));
    Button8->setToolTip(QStringLiteral("Náhled tisku a tisk tabelky (také do souboru PDF), Ctrl+P"));
    Button2->setToolTip(QStringLiteral("Uložit tabelku jako obrázek, Ctrl+E"));
    ExportStatusLabel = place(new QLabel(GroupBox4), 150, 72, 111, 17);
    Label3 = label(GroupBox4, 118, 47, QStringLiteral("Komprese"));
    Label3->setEnabled(false);
    Label4 = label(GroupBox4, 6, 20, QStringLiteral("Šířka"));
    Label9 = label(GroupBox4, 8, 47, QStringLiteral("Výška"));
    // The unit of the size fields while they hold millimetres (PDF and SVG).
    WidthUnitLabel = label(GroupBox4, 48 + kMillimetreFieldWidth + 1, 20, QStringLiteral("mm"));
    HeightUnitLabel = label(GroupBox4, 48 + kMillimetreFieldWidth + 1, 47, QStringLiteral("mm"));
    WidthUnitLabel->hide();
    HeightUnitLabel->hide();
    Label10 = label(GroupBox4, 118, 20, QStringLiteral("Formát"));
    createPageControls();
}

// Tab order, as the window lays it out.
void TForm1::setControlsTabOrder()
{
    // clang-format off
    QWidget* order[] = {RadioGroup1->button(0), PictureSearchEdit, FileListBox1, memo, FitCheckBox, SpinEdit1, ComboBox1, CheckBox2,
                        Panel2, SignButton, Button3, ScrollBar2, Panel1, Button5, Button7, Panel3, Button6,
                        RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, StandardCheckBox,
                        SpinEdit2, SpinEdit3, SpinEdit4, ComboBox2, Button2, Button8, PageButton};
    // clang-format on
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The author link: the web address of the build, else the guide.
void TForm1::createWebLink()
{
    const QString address = QString::fromUtf8(TABELKY_WEB_ADDRESS);
    guidePlaces_ = userGuidePlaces(QApplication::applicationDirPath());
    WebAddress =
        address.isEmpty() ? QUrl::fromLocalFile(userGuideFile(QApplication::applicationDirPath())).toString() : address;
    Label15->setText(address.isEmpty() ? QStringLiteral("Nápověda") : address);
    Label15->setToolTip(plainToolTip(WebAddress));
}

void TForm1::bindHandlers()
{
    auto bind = [this](auto* sender, auto signal, void (TForm1::*handler)(QObject*)) {
        connect(sender, signal, this, [this, sender, handler] { guarded([&] { (this->*handler)(sender); }); });
    };
    bind(RadioGroup1, &RadioGroup::clicked, &TForm1::RadioGroup1Click);
    bind(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    bind(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    bind(FileListBox1, &FileListBox::clicked, &TForm1::FileListBox1Click);
    bind(memo, &Memo::textChanged, &TForm1::Button1Click);
    bind(SpinEdit1, &SpinEdit::changed, &TForm1::Button1Click);
    bind(SpinEdit1, &SpinEdit::exited, &TForm1::SpinEdit1Exit);
    bind(ComboBox1, &ComboBox::changed, &TForm1::ComboBox1Change);
    bind(CheckBox2, &QCheckBox::toggled, &TForm1::CheckBox2Click);
    bind(FitCheckBox, &QCheckBox::toggled, &TForm1::Button1Click);
    bind(StandardCheckBox, &QCheckBox::toggled, &TForm1::Button1Click);
    connect(ScrollBar2, &QScrollBar::sliderReleased, this, [this] { draggingSize_ = false; });
    connect(UndoAction, &QAction::triggered, this, [this] { guarded([&] { undoSignChange(); }); });
    connect(RedoAction, &QAction::triggered, this, [this] { guarded([&] { redoSignChange(); }); });
    connect(ExportAction, &QAction::triggered, Button2, &QAbstractButton::click);
    connect(PrintAction, &QAction::triggered, Button8, &QAbstractButton::click);
    bind(CheckAction, &QAction::triggered, &TForm1::CheckClick);
    connect(QuitAction, &QAction::triggered, Button3, &QAbstractButton::click);
    connect(HelpAction, &QAction::triggered, this, [this] { guarded([&] { showHelp(); }); });
    bind(Panel2, &ColorPanel::clicked, &TForm1::Panel2Click);
    bind(ScrollBar2, &QScrollBar::valueChanged, &TForm1::Button1Click);
    bind(Panel1, &ColorPanel::clicked, &TForm1::Panel1Click);
    bind(Button5, &QPushButton::clicked, &TForm1::Button5Click);
    bind(Button7, &QPushButton::clicked, &TForm1::Button7Click);
    bind(Panel3, &ColorPanel::clicked, &TForm1::Panel3Click);
    bind(Button6, &QPushButton::clicked, &TForm1::Button6Click);
    bind(SpinEdit2, &SpinEdit::changed, &TForm1::SpinEdit2Click);
    bind(SpinEdit2, &SpinEdit::clicked, &TForm1::SpinEdit2Click);
    bind(SpinEdit2, &SpinEdit::exited, &TForm1::SpinEdit2Exit);
    bind(SpinEdit3, &SpinEdit::changed, &TForm1::SpinEdit3Click);
    bind(SpinEdit3, &SpinEdit::clicked, &TForm1::SpinEdit3Click);
    bind(SpinEdit3, &SpinEdit::exited, &TForm1::SpinEdit3Exit);
    connect(SpinEdit2, &SpinEdit::keyReleased, this,
            [this](int key) { guarded([&] { SpinEdit2KeyUp(SpinEdit2, key); }); });
    connect(SpinEdit3, &SpinEdit::keyReleased, this,
            [this](int key) { guarded([&] { SpinEdit3KeyUp(SpinEdit3, key); }); });
    bind(ComboBox2, &ComboBox::changed, &TForm1::ComboBox2Change);
    bind(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    bind(Button8, &QPushButton::clicked, &TForm1::Button8Click);
    bind(SignNewAction, &QAction::triggered, &TForm1::SignNewClick);
    bind(SignFromTemplateAction, &QAction::triggered, &TForm1::SignFromTemplateClick);
    bind(SignOpenAction, &QAction::triggered, &TForm1::SignOpenClick);
    bind(SignSaveAction, &QAction::triggered, &TForm1::SignSaveClick);
    bind(SignSaveAsAction, &QAction::triggered, &TForm1::SignSaveAsClick);
    Label15->installEventFilter(new ClickFilter(this, [this] { guarded([&] { Label15Click(Label15); }); }));
    ExportStatusLabel->installEventFilter(new ClickFilter(this, [this] { guarded([&] { ExportStatusClick(); }); }));
}

void TForm1::bindDocument()
{
    // Connected before the handlers, so each change is in the document when they run.
    const auto take = [this](auto* control, auto signal, auto field) { connect(control, signal, this, field); };
    take(memo, &Memo::textChanged, [this] { document_.text = memo->toPlainText(); });
    take(SpinEdit1, &SpinEdit::changed, [this] { document_.settings.textSize = SpinEdit1->value(); });
    take(RadioGroup1, &RadioGroup::clicked,
         [this] { document_.settings.frame = frameStyleOfItem(RadioGroup1->itemIndex()); });
    take(Panel2, &ColorPanel::colorChanged, [this] { document_.settings.textColor = Panel2->color(); });
    take(CheckBox2, &QCheckBox::toggled, [this](bool on) { document_.capitals = on; });
    take(FitCheckBox, &QCheckBox::toggled, [this](bool on) { document_.settings.fitText = on; });
    take(StandardCheckBox, &QCheckBox::toggled, [this](bool on) { document_.settings.standardLook = on; });
    take(ScrollBar2, &QScrollBar::valueChanged, [this](int value) { document_.settings.pictureSizePercent = value; });
    // The size fields hold pixels or, with PDF and SVG, millimetres; the document keeps both, each
    // within its range (a field holds any number while it is typed in).
    take(SpinEdit2, &SpinEdit::changed, [this] {
        if (sizeInMillimetres_)
            document_.page.width = std::clamp(SpinEdit2->value(), kVectorMinMm, kVectorMaxWidthMm);
        else
            document_.settings.width = std::clamp(SpinEdit2->value(), 1, kExportMaxWidth);
    });
    take(SpinEdit3, &SpinEdit::changed, [this] {
        if (sizeInMillimetres_)
            document_.page.height = std::clamp(SpinEdit3->value(), kVectorMinMm, kVectorMaxHeightMm);
        else
            document_.settings.height = std::clamp(SpinEdit3->value(), 1, kExportMaxHeight);
    });
    take(SpinEdit4, &SpinEdit::changed,
         [this] { document_.quality = std::clamp(SpinEdit4->value(), kQualityMin, kQualityMax); });
    // Also when the format is chosen from code, which raises no change of the list.
    take(ComboBox2, &QComboBox::currentTextChanged,
         [this] { document_.format = exportFormatOfItem(ComboBox2->itemIndex()).value_or(ExportFormat::Bmp); });
}

void TForm1::FormCreate(QObject*)
{
    // Centred, frame included, on the whole primary screen. The frame is known only once the
    // window manager has put it around the shown window: then it is centred again.
    centreOnScreen();

    // The picture folder: "tabelky" beside the program, or for an installed program the user's
    // own folder, made at the first start. When there is none, the list shows the folder that was
    // current at start, and the user is told why the pictures are not there.
    const QString dataHome = userDataHome();
    const PictureFolderLocation location = pictureFolderOverride_.isEmpty()
                                               ? locatePictureFolder(QApplication::applicationDirPath(), dataHome)
                                               : PictureFolderLocation{pictureFolderOverride_, QString()};
    PictureFolder = location.path;
    // Pictures added, renamed or removed show in the list at once.
    pictureWatcher_ = new QFileSystemWatcher(this);
    connect(pictureWatcher_, &QFileSystemWatcher::directoryChanged, this, [this] { pictureFolderChanged(); });
    if (!location.error.isEmpty() || !FileListBox1->setDirectory(PictureFolder)) {
        FileListBox1->setDirectory(QDir::currentPath());
        const QString why =
            location.error.isEmpty()
                ? QStringLiteral("Složka s obrázky „%1“ neexistuje.").arg(QDir::toNativeSeparators(PictureFolder))
                : location.error;
        QString where = QStringLiteral("Obrázky patří do složky „tabelky“ vedle programu");
        if (!dataHome.isEmpty())
            where += QStringLiteral(", u nainstalovaného programu do složky „%1“")
                         .arg(QDir::toNativeSeparators(userPictureFolder(dataHome)));
        dialogs_->error(this, why +
                                  QStringLiteral("\nSeznam obrázků ukazuje složku „%1“. ")
                                      .arg(QDir::toNativeSeparators(QDir::currentPath())) +
                                  where + QLatin1Char('.'));
    }
    pictureWatcher_->addPath(FileListBox1->directory());

    // The working picture: the blank square at the preview's width.
    document_.pictureSource = PictureSource::blank();
    PictureBitmap = pictureRaster(*PictureSource::blank(), PictureLook{}, PictureScale::preview(Image1->width()));

    // The starting colours.
    SignBackColor = kStartBackground;
    PictureTransparentColor = kWhite;
    PictureMaskColor = kBlack;
    // The background list shows the colour in use.
    ComboBox1->setItemIndex(itemOfBackground(SignBackColor));
    shownBackground_ = ComboBox1->currentText();
}

void TForm1::Button3Click(QObject*) { close(); }

void TForm1::Label15Click(QObject*)
{
    // The link that shows the guide opens it in the help window, which needs no browser.
    const QUrl address(WebAddress);
    if (isGuideAddress(address)) {
        showHelp();
        return;
    }
    if (openExternally(address))
        return;
    dialogs_->warning(this, QStringLiteral("Adresu %1 se nepodařilo otevřít v prohlížeči.\n"
                                           "Otevřete ji v libovolném webovém prohlížeči.")
                                .arg(WebAddress));
}

bool TForm1::isGuideAddress(const QUrl& address) const
{
    if (!address.isLocalFile())
        return false;
    const QString file = QDir::cleanPath(address.toLocalFile());
    return std::any_of(guidePlaces_.begin(), guidePlaces_.end(),
                       [&](const QString& place) { return QDir::cleanPath(place) == file; });
}

bool TForm1::openExternally(const QUrl& address)
{
    return urlOpener_ ? urlOpener_(address) : QDesktopServices::openUrl(address);
}

void TForm1::showHelp()
{
    if (!helpWindow_)
        helpWindow_ = new HelpWindow(
            guidePlaces_, [this](const QUrl& address) { return openExternally(address); }, *dialogs_, this);
    helpWindow_->showGuide();
}

void TForm1::setGuideFile(const QString& file)
{
    const bool linkShowsGuide = isGuideAddress(QUrl(WebAddress));
    guidePlaces_ = {file};
    if (linkShowsGuide)
        WebAddress = QUrl::fromLocalFile(guidePlaces_.front()).toString();
    delete helpWindow_;
    helpWindow_ = nullptr;
}

void TForm1::pictureListFilled()
{
    QString problem;
    catalogue_ = readPictogramCatalogue(FileListBox1->directory(), &problem);
    // Said once for each thing wrong with it: at the start once the window is up, later at once.
    if (!problem.isEmpty() && problem != toldCatalogueProblem_) {
        toldCatalogueProblem_ = problem;
        if (isVisible())
            dialogs_->warning(this, problem);
        else
            startProblems_ << problem;
    }
    for (int row = 0; row < FileListBox1->count(); ++row) {
        QListWidgetItem* item = FileListBox1->item(row);
        const auto entry = catalogue_.constFind(item->text());
        if (entry != catalogue_.constEnd())
            item->setToolTip(plainToolTip(entry->title));
    }
    thumbnails_->show(FileListBox1, FileListBox1->directory());
    filterPictureList();
}

void TForm1::filterPictureList()
{
    const QString typed = PictureSearchEdit->text();
    for (int row = 0; row < FileListBox1->count(); ++row) {
        QListWidgetItem* item = FileListBox1->item(row);
        item->setHidden(!searchMatches(typed, pictogramSearchText(item->text(), catalogue_)));
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PictureSearchEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            FileListBox1->setFocus();
            for (int row = 0; row < FileListBox1->count(); ++row) {
                if (!FileListBox1->item(row)->isHidden()) {
                    // Shown as the one the keys start from, not yet chosen: Enter or Space chooses it.
                    FileListBox1->setCurrentRow(row, QItemSelectionModel::NoUpdate);
                    break;
                }
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::pictureFolderChanged()
{
    const QString folder = FileListBox1->directory();
    const QString chosen = FileListBox1->fileName();
    if (!FileListBox1->setDirectory(folder))
        FileListBox1->clear(); // the folder itself has gone
    if (!chosen.isEmpty())
        FileListBox1->selectFile(chosen);
    if (pictureBusy_)
        busyListRow_ = FileListBox1->currentRow();
    // A folder removed and made again is watched anew.
    if (!pictureWatcher_->directories().contains(folder))
        pictureWatcher_->addPath(folder);
}

void TForm1::tellStartProblems()
{
    if (startProblems_.isEmpty())
        return;
    const QString text = startProblems_.join(QLatin1Char('\n'));
    startProblems_.clear();
    dialogs_->warning(this, text);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A long picture operation still running ends first; the window closes right after it.
    if (pictureBusy_) {
        closeAfterBusy_ = true;
        event->ignore();
        return;
    }
    bool settled = false;
    guarded([&] { settled = settleUnsavedChanges(); });
    if (!settled) {
        event->ignore();
        return;
    }
    rememberExportChoices();
    // Saved or discarded: nothing is left to recover.
    recovery_->discard();
    // The guide belongs to this window and goes with it.
    if (helpWindow_)
        helpWindow_->close();
    QWidget::closeEvent(event);
}

PictureRecord TForm1::pictureRecord() const { return document_.settings.record; }

void TForm1::setPictureRecord(const PictureRecord& record) { document_.settings.record = record; }
