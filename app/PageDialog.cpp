#include "app/PageDialog.h"

#include "export/PageComposition.h"
#include "export/StandardCheck.h"
#include "pixels/Errors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* millimetreField(QWidget* parent, int maximum, int value)
{
    auto* field = new QSpinBox(parent);
    field->setRange(0, maximum);
    field->setSuffix(QStringLiteral(" mm"));
    field->setValue(value);
    return field;
}

const QString kFitTip = QStringLiteral("Jedna tabelka se zvětší, aby vyplnila papír uvnitř okraje; jinak má rozměr "
                                       "zadaný v poli Šířka a Výška v mm");

} // namespace

PageDialog::PageDialog(const PrintSetup& setup, PageSizeMm sign, QWidget* parent)
    : QDialog(parent), start_(setup), sign_(sign), fitWanted_(setup.fitPaper)
{
    setWindowTitle(QStringLiteral("Stránka"));

    auto* bitmaps = new QGroupBox(QStringLiteral("Obrázky BMP, JPG a PNG"), this);
    auto* bitmapForm = new QFormLayout(bitmaps);
    DpiEdit = new QSpinBox(bitmaps);
    DpiEdit->setRange(kDpiMin, kDpiMax);
    DpiEdit->setSuffix(QStringLiteral(" dpi"));
    DpiEdit->setValue(setup.dpi);
    DpiEdit->setToolTip(QStringLiteral("Rozlišení zapsané do obrázku: obrázek se pak otevře ve své fyzické velikosti"));
    bitmapForm->addRow(QStringLiteral("&Rozlišení:"), DpiEdit);

    auto* page = new QGroupBox(QStringLiteral("PDF, SVG a tisk"), this);
    auto* pageForm = new QFormLayout(page);
    PaperBox = new QComboBox(page);
    PaperBox->addItems(paperLabels());
    PaperBox->setCurrentIndex(static_cast<int>(setup.paper));
    PaperBox->setToolTip(QStringLiteral("„Velikost tabelky“: stránka má přesně rozměr tabelky v milimetrech"));
    pageForm->addRow(QStringLiteral("&Papír:"), PaperBox);
    PortraitButton = new QRadioButton(QStringLiteral("Na &výšku"), page);
    LandscapeButton = new QRadioButton(QStringLiteral("Na &šířku"), page);
    auto* orientation = new QButtonGroup(this);
    orientation->addButton(PortraitButton);
    orientation->addButton(LandscapeButton);
    (setup.landscape ? LandscapeButton : PortraitButton)->setChecked(true);
    auto* orientationRow = new QHBoxLayout;
    orientationRow->addWidget(PortraitButton);
    orientationRow->addWidget(LandscapeButton);
    orientationRow->addStretch();
    pageForm->addRow(QStringLiteral("Orientace:"), orientationRow);
    MarginEdit = millimetreField(page, kMarginMaxMm, setup.marginMm);
    MarginEdit->setToolTip(QStringLiteral("Okraj papíru, do kterého se nic nekreslí (tiskárna jej nepotiskne)"));
    pageForm->addRow(QStringLiteral("&Okraj:"), MarginEdit);
    FitCheckBox = new QCheckBox(QStringLiteral("Tabelka co &největší (jinak v rozměru v mm)"), page);
    FitCheckBox->setChecked(setup.fitPaper);
    FitCheckBox->setToolTip(kFitTip);
    pageForm->addRow(QString(), FitCheckBox);
    SignSizeLabel = new QLabel(page);
    pageForm->addRow(QStringLiteral("Tabelka:"), SignSizeLabel);
    connect(FitCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        if (FitCheckBox->isEnabled())
            fitWanted_ = on;
        showSignSize();
    });

    auto* shop = new QGroupBox(QStringLiteral("Pro tiskárnu"), this);
    auto* shopForm = new QFormLayout(shop);
    CropMarksCheckBox = new QCheckBox(QStringLiteral("Spadávka a ořezové &značky"), shop);
    CropMarksCheckBox->setChecked(setup.cropMarks);
    CropMarksCheckBox->setToolTip(QStringLiteral("Pozadí přesahuje za hranu tabelky a značky ukazují, kde řezat; PDF "
                                                 "nese TrimBox a BleedBox"));
    shopForm->addRow(QString(), CropMarksCheckBox);
    BleedEdit = millimetreField(shop, kBleedMaxMm, setup.bleedMm);
    shopForm->addRow(QStringLiteral("Spa&dávka:"), BleedEdit);
    OutlinesCheckBox = new QCheckBox(QStringLiteral("Text v SVG jako &křivky"), shop);
    OutlinesCheckBox->setChecked(setup.svgOutlines);
    OutlinesCheckBox->setToolTip(QStringLiteral("SVG pak vypadá stejně i na počítači bez písma tabelky (řezací plotr, "
                                                "tiskárna); text v něm ale nejde hledat. PDF má písmo vložené vždy."));
    shopForm->addRow(QString(), OutlinesCheckBox);

    auto* sheet = new QGroupBox(QStringLiteral("Arch"), this);
    auto* sheetForm = new QFormLayout(sheet);
    CopiesEdit = new QSpinBox(sheet);
    CopiesEdit->setRange(1, kCopiesMax);
    CopiesEdit->setSuffix(QStringLiteral(" ks"));
    CopiesEdit->setValue(setup.copies);
    CopiesEdit->setToolTip(QStringLiteral("Více kusů: tabelky v rozměru v mm vedle sebe na papíře, kolik se jich "
                                          "vejde, další na dalších stránkách"));
    sheetForm->addRow(QStringLiteral("&Počet kusů:"), CopiesEdit);
    GapEdit = millimetreField(sheet, kGapMaxMm, setup.gapMm);
    sheetForm->addRow(QStringLiteral("&Mezera:"), GapEdit);

    auto* distance = new QGroupBox(QStringLiteral("Velikost podle vzdálenosti"), this);
    auto* distanceForm = new QFormLayout(distance);
    DistanceEdit = new QSpinBox(distance);
    DistanceEdit->setRange(0, kDistanceMaxM);
    DistanceEdit->setSuffix(QStringLiteral(" m"));
    DistanceEdit->setSpecialValueText(QStringLiteral("neurčena"));
    DistanceEdit->setValue(setup.distanceM);
    DistanceEdit->setToolTip(QStringLiteral("Odkud se tabulka čte; kontrola podle normy k ní měří značku i text"));
    distanceForm->addRow(QStringLiteral("Čte se &z:"), DistanceEdit);
    LightingBox = new QComboBox(distance);
    LightingBox->addItems({QStringLiteral("Osvětlená zvenku"), QStringLiteral("Prosvětlená zevnitř")});
    LightingBox->setCurrentIndex(static_cast<int>(setup.lighting));
    LightingBox->setToolTip(QStringLiteral("Záchranná a požární značka prosvětlená zevnitř se čte z dvojnásobné "
                                           "vzdálenosti (EN 1838); u ostatních na osvětlení nezáleží"));
    distanceForm->addRow(QStringLiteral("Osvě&tlení:"), LightingBox);
    RoundToPaperCheckBox = new QCheckBox(QStringLiteral("Zaokrouhlit nahoru na papír řady &A"), distance);
    RoundToPaperCheckBox->setChecked(setup.roundToPaper);
    distanceForm->addRow(QString(), RoundToPaperCheckBox);
    SizeForDistanceButton = new QPushButton(QStringLiteral("Nastavit &rozměr tabulky"), distance);
    SizeForDistanceButton->setToolTip(QStringLiteral("Šířka a výška v mm podle normy: výška značky je vzdálenost "
                                                     "děleno 40 (zákaz, výstraha, příkaz) nebo 100 (záchranné, "
                                                     "požární a informační)"));
    DistanceLabel = new QLabel(distance);
    DistanceLabel->setTextFormat(Qt::PlainText);
    DistanceLabel->setWordWrap(true);
    distanceForm->addRow(SizeForDistanceButton, DistanceLabel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* group : {static_cast<QWidget*>(bitmaps), static_cast<QWidget*>(page), static_cast<QWidget*>(shop),
                           static_cast<QWidget*>(sheet), static_cast<QWidget*>(distance)})
        layout->addWidget(group);
    layout->addWidget(buttons);

    connect(PaperBox, &QComboBox::currentIndexChanged, this, [this] { enableFields(); });
    connect(CropMarksCheckBox, &QCheckBox::toggled, this, [this] { enableFields(); });
    connect(CopiesEdit, &QSpinBox::valueChanged, this, [this] { enableFields(); });
    for (QRadioButton* b : {PortraitButton, LandscapeButton})
        connect(b, &QRadioButton::toggled, this, [this] { showSignSize(); });
    for (QSpinBox* field : {MarginEdit, BleedEdit, GapEdit})
        connect(field, &QSpinBox::valueChanged, this, [this] { showSignSize(); });
    for (auto* field : {DistanceEdit})
        connect(field, &QSpinBox::valueChanged, this, [this] { showSizeForDistance(); });
    connect(LightingBox, &QComboBox::currentIndexChanged, this, [this] { showSizeForDistance(); });
    connect(RoundToPaperCheckBox, &QCheckBox::toggled, this, [this] { showSizeForDistance(); });
    connect(SizeForDistanceButton, &QPushButton::clicked, this, [this] {
        sizedPage_ = pageForDistance(signSettings_, this->setup());
        showSizeForDistance();
    });
    enableFields();
    showSizeForDistance();
}

void PageDialog::setSign(const SignExportSettings& sign)
{
    signSettings_ = sign;
    showSizeForDistance();
}

void PageDialog::showSizeForDistance()
{
    const PrintSetup s = setup();
    const std::optional<PageSizeMm> page = pageForDistance(signSettings_, s);
    SizeForDistanceButton->setEnabled(page.has_value());
    if (!page) {
        sizedPage_.reset();
        DistanceLabel->setText(QStringLiteral("Zadejte vzdálenost, ze které se tabulka čte."));
        return;
    }
    // A size asked for before the distance changed is asked for again at the new one.
    if (sizedPage_)
        sizedPage_ = page;
    QString text = QStringLiteral("%1 pro %2: %3 × %4 mm")
                       .arg(sizedSignName(signSettings_), metresText(s.distanceM))
                       .arg(page->width)
                       .arg(page->height);
    if (sizedPage_)
        text += QStringLiteral(" (nastaví se po potvrzení)");
    DistanceLabel->setText(text);
}

void PageDialog::enableFields()
{
    const bool paper = PaperBox->currentIndex() != static_cast<int>(Paper::SignSize);
    for (QWidget* w : {static_cast<QWidget*>(PortraitButton), static_cast<QWidget*>(LandscapeButton),
                       static_cast<QWidget*>(MarginEdit)})
        w->setEnabled(paper);
    // Out of use, the box shows no tick, as the sign is then not made as large as fits.
    const bool fitApplies = paper && CopiesEdit->value() == 1;
    if (fitApplies) {
        FitCheckBox->setChecked(fitWanted_);
        FitCheckBox->setEnabled(true);
        FitCheckBox->setToolTip(kFitTip);
    } else {
        FitCheckBox->setEnabled(false);
        FitCheckBox->setChecked(false);
        FitCheckBox->setToolTip(paper ? QStringLiteral("Arch více kusů má tabelky vždy v rozměru v mm")
                                      : QStringLiteral("Stránka velikosti tabelky má vždy rozměr tabelky v mm"));
    }
    BleedEdit->setEnabled(CropMarksCheckBox->isChecked());
    GapEdit->setEnabled(paper && CopiesEdit->value() > 1);
    showSignSize();
}

void PageDialog::showSignSize()
{
    const QLocale czech(QLocale::Czech);
    const auto mm = [&](double v) { return czech.toString(v, 'f', 0); };
    QString text;
    try {
        const PagePlan plan = planPages(setup(), sign_, std::max(1, CopiesEdit->value()));
        const QRectF first = plan.pages.front().front();
        text = QStringLiteral("%1 × %2 mm").arg(mm(first.width()), mm(first.height()));
        if (CopiesEdit->value() > 1)
            text += QStringLiteral(", %1 ks na stránku").arg(plan.pages.front().size());
    } catch (const ImageWriteError& e) {
        text = QString::fromUtf8(e.what());
    }
    SignSizeLabel->setText(text);
}

PrintSetup PageDialog::setup() const
{
    PrintSetup s = start_;
    s.dpi = DpiEdit->value();
    s.paper = static_cast<Paper>(PaperBox->currentIndex());
    s.landscape = LandscapeButton->isChecked();
    s.marginMm = MarginEdit->value();
    s.fitPaper = fitWanted_;
    s.cropMarks = CropMarksCheckBox->isChecked();
    s.bleedMm = BleedEdit->value();
    s.copies = CopiesEdit->value();
    s.gapMm = GapEdit->value();
    s.svgOutlines = OutlinesCheckBox->isChecked();
    s.distanceM = DistanceEdit->value();
    s.lighting = static_cast<SignLighting>(LightingBox->currentIndex());
    s.roundToPaper = RoundToPaperCheckBox->isChecked();
    return s;
}

QString pageDescription(const PrintSetup& setup)
{
    QString text = setup.paper == Paper::SignSize
                       ? QStringLiteral("Stránka velikosti tabelky")
                       : QStringLiteral("%1 na %2, okraj %3 mm")
                             .arg(paperLabels()[static_cast<int>(setup.paper)],
                                  setup.landscape ? QStringLiteral("šířku") : QStringLiteral("výšku"))
                             .arg(setup.marginMm);
    if (setup.copies > 1)
        text += QStringLiteral(", %1 ks").arg(setup.copies);
    if (setup.cropMarks)
        text += QStringLiteral(", spadávka %1 mm se značkami").arg(setup.bleedMm);
    if (setup.svgOutlines)
        text += QStringLiteral(", text SVG v křivkách");
    return text;
}
