#include "app/TemplateGallery.h"

#include "app/PlainText.h"

#include "export/SignExport.h"
#include "sign/TextBox.h"
#include "sign/TextLines.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kThumbnailWidth = 96;
// Thumbnails drawn at one go of the timer: a blink each, the dialog answers in between.
constexpr int kThumbnailsPerStep = 4;

} // namespace

QImage templateThumbnail(const SignDocument& sign, QSize size)
{
    SignExportSettings s = sign.settings;
    s.width = size.width();
    s.height = size.height();
    s.lines = wrapTextLines(sign.text, textBoxFont(), kTextBoxWrapWidth);
    std::unique_ptr<Bitmap> picture;
    return exportSign(s, picture)->image();
}

QSize TemplateGallery::thumbnailSize()
{
    return {kThumbnailWidth, (kThumbnailWidth * kPreviewHeight + kPreviewWidth / 2) / kPreviewWidth};
}

TemplateGallery::TemplateGallery(TemplateListing listing, PictogramCatalogue catalogue, QWidget* parent)
    : QDialog(parent), listing_(std::move(listing)), catalogue_(std::move(catalogue)),
      drawn_(listing_.templates.size(), false)
{
    setWindowTitle(QStringLiteral("Nová podle vzoru"));
    SearchEdit = new QLineEdit(this);
    SearchEdit->setPlaceholderText(QStringLiteral("Hledat (např. koureni, prilba, vychod)"));
    SearchEdit->setClearButtonEnabled(true);
    SearchEdit->installEventFilter(this);
    FamilyBox = new QComboBox(this);
    FamilyBox->addItem(QStringLiteral("Všechny"));
    for (const QString& family : templateFamilyNames())
        FamilyBox->addItem(family);
    SignList = new QListWidget(this);
    SignList->setViewMode(QListView::IconMode);
    SignList->setResizeMode(QListView::Adjust);
    SignList->setMovement(QListView::Static);
    SignList->setWrapping(true);
    // Each label wrapped to as many lines as its title needs, up to four, not cut to its first word.
    SignList->setUniformItemSizes(false);
    SignList->setWordWrap(true);
    SignList->setIconSize(thumbnailSize());
    SignList->setGridSize(thumbnailSize() + QSize(44, 8 + 4 * SignList->fontMetrics().lineSpacing()));
    SignList->setSelectionMode(QAbstractItemView::SingleSelection);
    NoteLabel = new QLabel(this);
    NoteLabel->setWordWrap(true);
    QString note = QStringLiteral("Vlastní vzory: tabelky uložené do složky „%1“.")
                       .arg(QDir::toNativeSeparators(userTemplateFolder()));
    if (!listing_.problems.isEmpty())
        note += QLatin1Char('\n') + listing_.problems.join(QLatin1Char('\n'));
    NoteLabel->setText(note);

    QImage blank(thumbnailSize(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    const QIcon placeholder(QPixmap::fromImage(blank));
    const QStringList families = templateFamilyNames();
    for (const SignTemplate& t : listing_.templates) {
        auto* item = new QListWidgetItem(placeholder, t.title, SignList);
        item->setToolTip(
            plainToolTip(QStringLiteral("%1 (%2)").arg(t.title, families.value(static_cast<int>(t.family)))));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Vybrat"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Hledat:"), this), 0, 0);
    layout->addWidget(SearchEdit, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Rodina:"), this), 0, 2);
    layout->addWidget(FamilyBox, 0, 3);
    layout->addWidget(SignList, 1, 0, 1, 4);
    layout->addWidget(NoteLabel, 2, 0, 1, 4);
    layout->addWidget(buttons, 3, 0, 1, 4);
    resize(760, 560);
    // The note names files and the tooltips show the signs' own texts: plain text only.
    showLabelsAsPlainText(this);

    connect(SearchEdit, &QLineEdit::textChanged, this, [this] { refilter(); });
    connect(FamilyBox, &QComboBox::currentIndexChanged, this, [this] { refilter(); });
    connect(SignList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { choose(item); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { choose(SignList->currentItem()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    thumbnailTimer_ = new QTimer(this);
    thumbnailTimer_->setInterval(0);
    connect(thumbnailTimer_, &QTimer::timeout, this, [this] { drawSomeThumbnails(); });
    thumbnailTimer_->start();
    refilter();
    SearchEdit->setFocus();
}

void TemplateGallery::refilter()
{
    const QString query = SearchEdit->text();
    const int family = FamilyBox->currentIndex() - 1; // -1: all
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < SignList->count(); ++i) {
        const SignTemplate& t = listing_.templates[static_cast<std::size_t>(i)];
        const bool shown = (family < 0 || static_cast<int>(t.family) == family) && t.matches(query, catalogue_);
        SignList->item(i)->setHidden(!shown);
        if (shown && !first)
            first = SignList->item(i);
    }
    // The first match is the one Enter takes.
    if (!SignList->currentItem() || SignList->currentItem()->isHidden())
        SignList->setCurrentItem(first);
}

void TemplateGallery::drawSomeThumbnails()
{
    // Those shown first, then the rest.
    int left = kThumbnailsPerStep;
    for (const bool shownOnly : {true, false})
        for (int i = 0; i < SignList->count() && left > 0; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (drawn_[at] || (shownOnly && SignList->item(i)->isHidden()))
                continue;
            drawn_[at] = true;
            --left;
            try {
                SignList->item(i)->setIcon(
                    QIcon(QPixmap::fromImage(templateThumbnail(listing_.templates[at].sign, thumbnailSize()))));
            } catch (const std::exception&) {
                // Its picture cannot be drawn: the white placeholder stays, the sign opens or says why.
            }
        }
    if (left > 0)
        thumbnailTimer_->stop();
}

void TemplateGallery::drawAllThumbnails()
{
    while (thumbnailTimer_->isActive())
        drawSomeThumbnails();
}

void TemplateGallery::choose(QListWidgetItem* item)
{
    if (!item || item->isHidden())
        return;
    chosen_ = static_cast<std::size_t>(SignList->row(item));
    accept();
}

std::optional<SignDocument> TemplateGallery::chosen() const
{
    if (!chosen_)
        return std::nullopt;
    return listing_.templates[*chosen_].sign;
}

QStringList TemplateGallery::shownTitles() const
{
    QStringList titles;
    for (int i = 0; i < SignList->count(); ++i)
        if (!SignList->item(i)->isHidden())
            titles << SignList->item(i)->text();
    return titles;
}

bool TemplateGallery::eventFilter(QObject* watched, QEvent* event)
{
    // From the search field the arrows go on into the list, and Enter takes the current sign.
    if (watched == SearchEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown) {
            SignList->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            choose(SignList->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
