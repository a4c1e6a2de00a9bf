#include "app/TemplateGallery.h"

#include "app/PlainText.h"

#include "document/SignFile.h"
#include "sign/SignLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

constexpr int kThumbnailWidth = 96;

// A thumbnail as an icon that only draws its picture. Qt's own icons keep a copy of every picture
// they have drawn in the process's picture cache, so a dropped thumbnail would stay in memory
// after all, up to the cache's limit, and after the dialog has closed too.
class ThumbnailIcon : public QIconEngine {
public:
    explicit ThumbnailIcon(QPixmap pixmap) : pixmap_(std::move(pixmap)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->drawPixmap(rect, pixmap_);
        // The chosen sign is tinted as Qt tints its own icons when they are selected.
        if (mode == QIcon::Selected)
            painter->fillRect(rect, QColor(0, 0, 255, 40));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap out(size);
        out.fill(Qt::white);
        QPainter p(&out);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return out;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return pixmap_.size().scaled(size, Qt::KeepAspectRatio);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {pixmap_.size()}; }
    QIconEngine* clone() const override { return new ThumbnailIcon(pixmap_); }

private:
    QPixmap pixmap_;
};

QIcon thumbnailIcon(const QImage& image) { return QIcon(new ThumbnailIcon(QPixmap::fromImage(image))); }

} // namespace

QImage templateThumbnail(const SignDocument& sign, QSize size) { return signInFramePicture(sign, size); }

QSize TemplateGallery::thumbnailSize()
{
    return {kThumbnailWidth, (kThumbnailWidth * kPreviewHeight + kPreviewWidth / 2) / kPreviewWidth};
}

TemplateGallery::TemplateGallery(TemplateListing listing, PictogramCatalogue catalogue, QWidget* parent)
    : QDialog(parent), listing_(std::move(listing)), catalogue_(std::move(catalogue)),
      thumbnails_(listing_.templates.size(), Thumbnail::None), lastSeen_(listing_.templates.size(), 0)
{
    // One thread: the dialog stays fluid, and a large sign ties up one worker at most.
    worker_.setMaxThreadCount(1);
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
    NoteLabel->setText(QStringLiteral("Vlastní vzory: tabelky uložené do složky „%1“.")
                           .arg(QDir::toNativeSeparators(userTemplateFolder())));
    // However many files were left out, they take a few lines that scroll.
    SkippedList = new QPlainTextEdit(this);
    SkippedList->setReadOnly(true);
    SkippedList->setLineWrapMode(QPlainTextEdit::NoWrap);
    SkippedList->setPlainText(listing_.problems.join(QLatin1Char('\n')));
    SkippedList->setMaximumHeight(SkippedList->fontMetrics().lineSpacing() * 4 + 2 * SkippedList->frameWidth() + 8);
    SkippedList->setVisible(!listing_.problems.isEmpty());
    auto* skippedLabel = new QLabel(QStringLiteral("Vynechané soubory:"), this);
    skippedLabel->setBuddy(SkippedList);
    skippedLabel->setVisible(!listing_.problems.isEmpty());

    QImage blank(thumbnailSize(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    placeholder_ = thumbnailIcon(blank);
    const QStringList families = templateFamilyNames();
    for (const SignTemplate& t : listing_.templates) {
        auto* item = new QListWidgetItem(placeholder_, templateLabel(t), SignList);
        item->setToolTip(plainToolTip(QStringLiteral("%1 (%2, %3)")
                                          .arg(t.title, families.value(static_cast<int>(t.family)),
                                               t.layout == SignLayoutKind::Portrait
                                                   ? QString::fromUtf8(signLayoutInfo(t.layout).label).toLower()
                                                   : templateLayoutWords(t))));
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
    layout->addWidget(skippedLabel, 3, 0, 1, 4);
    layout->addWidget(SkippedList, 4, 0, 1, 4);
    layout->addWidget(buttons, 5, 0, 1, 4);
    layout->setRowStretch(1, 1);
    // The note names files and the tooltips show the signs' own texts: plain text only.
    showLabelsAsPlainText(this);
    QSize size(760, 560);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);

    // Whatever moves the view (scrolling, the filter, a new size) asks for the thumbnails now in
    // it, once the events of the move are through.
    viewChanged_ = new QTimer(this);
    viewChanged_->setSingleShot(true);
    viewChanged_->setInterval(0);
    connect(viewChanged_, &QTimer::timeout, this, [this] { askForThumbnails(); });
    const auto viewMoved = [this] { viewChanged_->start(); };
    connect(SignList->verticalScrollBar(), &QScrollBar::valueChanged, this, viewMoved);
    connect(SignList->verticalScrollBar(), &QScrollBar::rangeChanged, this, viewMoved);
    SignList->viewport()->installEventFilter(this);

    connect(SearchEdit, &QLineEdit::textChanged, this, [this] { refilter(); });
    connect(FamilyBox, &QComboBox::currentIndexChanged, this, [this] { refilter(); });
    connect(SignList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { choose(item); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { choose(SignList->currentItem()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    refilter();
    SearchEdit->setFocus();
}

TemplateGallery::~TemplateGallery()
{
    worker_.clear();
    worker_.waitForDone();
}

void TemplateGallery::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    viewChanged_->start();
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
    viewChanged_->start();
}

std::vector<int> TemplateGallery::rowsInView() const
{
    std::vector<int> rows;
    if (!SignList->isVisible())
        return rows;
    const QRect view = SignList->viewport()->rect();
    for (int i = 0; i < SignList->count(); ++i) {
        const QListWidgetItem* item = SignList->item(i);
        if (!item->isHidden() && SignList->visualItemRect(item).intersects(view))
            rows.push_back(i);
    }
    return rows;
}

void TemplateGallery::askForThumbnails()
{
    const std::vector<int> inView = rowsInView();
    ++seen_;
    for (const int row : inView)
        lastSeen_[static_cast<std::size_t>(row)] = seen_;
    dropThumbnailsOutOfView(inView);
    if (asking_)
        return;
    for (const int row : inView) {
        const auto at = static_cast<std::size_t>(row);
        if (thumbnails_[at] != Thumbnail::None)
            continue;
        thumbnails_[at] = Thumbnail::Asked;
        asking_ = true;
        const QString path = listing_.templates[at].path;
        // The file is read and its picture decoded on the worker, which may take a while for a
        // large one; the small drawing is done here, with the fonts the window already has.
        worker_.start([this, row, path] {
            std::shared_ptr<const SignDocument> sign;
            try {
                sign = std::make_shared<const SignDocument>(readSignFile(path));
            } catch (const std::exception&) {
                // It cannot be read: the white placeholder stays, and choosing it says why.
            }
            QMetaObject::invokeMethod(
                this,
                [this, row, sign] {
                    QImage image;
                    try {
                        if (sign)
                            image = templateThumbnail(*sign, thumbnailSize());
                    } catch (const std::exception&) {
                        // Its picture cannot be drawn: the placeholder stays.
                    }
                    thumbnailMade(row, image);
                },
                Qt::QueuedConnection);
        });
        return;
    }
}

void TemplateGallery::thumbnailMade(int row, const QImage& image)
{
    asking_ = false;
    const auto at = static_cast<std::size_t>(row);
    if (image.isNull()) {
        thumbnails_[at] = Thumbnail::Failed;
    } else {
        thumbnails_[at] = Thumbnail::Drawn;
        ++held_;
        SignList->item(row)->setIcon(thumbnailIcon(image));
    }
    askForThumbnails();
}

void TemplateGallery::dropThumbnailsOutOfView(const std::vector<int>& inView)
{
    const int keep = static_cast<int>(inView.size()) + kKeptThumbnails;
    if (held_ <= keep)
        return;
    // The ones seen longest ago go first; those in view were seen just now.
    std::vector<int> drawn;
    for (std::size_t i = 0; i < thumbnails_.size(); ++i)
        if (thumbnails_[i] == Thumbnail::Drawn && lastSeen_[i] != seen_)
            drawn.push_back(static_cast<int>(i));
    std::sort(drawn.begin(), drawn.end(), [this](int a, int b) {
        return lastSeen_[static_cast<std::size_t>(a)] < lastSeen_[static_cast<std::size_t>(b)];
    });
    for (const int row : drawn) {
        if (held_ <= keep)
            break;
        thumbnails_[static_cast<std::size_t>(row)] = Thumbnail::None;
        SignList->item(row)->setIcon(placeholder_);
        --held_;
    }
}

void TemplateGallery::settleThumbnails()
{
    askForThumbnails();
    while (asking_) {
        worker_.waitForDone();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

int TemplateGallery::thumbnailsHeld() const { return held_; }

void TemplateGallery::choose(QListWidgetItem* item)
{
    if (!item || item->isHidden())
        return;
    chosen_ = static_cast<std::size_t>(SignList->row(item));
    accept();
}

std::optional<QString> TemplateGallery::chosenPath() const
{
    if (!chosen_)
        return std::nullopt;
    return listing_.templates[*chosen_].path;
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
    if (watched == SignList->viewport() && event->type() == QEvent::Resize)
        viewChanged_->start();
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
