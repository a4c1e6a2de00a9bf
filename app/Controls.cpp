#include "app/Controls.h"

#include <cmath>

#include "sign/TextLines.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

// --- SpinEdit ---------------------------------------------------------------------------------

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { emit changed(); });
    lineEdit()->installEventFilter(this);
}

void SpinEdit::setRange(int minimum, int maximum)
{
    min_ = minimum;
    max_ = std::max(minimum, maximum);
}

int SpinEdit::value() const
{
    // A sign and digits of any length: a pasted number too long for any integer type is still
    // a number beyond the range, so it saturates and is brought to the bound on leaving, as a
    // shorter one is, instead of reading as the minimum.
    const QString t = text().trimmed();
    qsizetype i = 0;
    const bool negative = i < t.size() && t[i] == QLatin1Char('-');
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    if (i == t.size())
        return min_;
    constexpr long long kBeyondInt = 1LL << 32;
    long long v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return min_;
        v = std::min(v * 10 + (c - u'0'), kBeyondInt);
    }
    if (negative)
        v = -v;
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void SpinEdit::setValue(int v)
{
    const QString next = QString::number(std::clamp(v, min_, max_));
    if (next != lineEdit()->text())
        lineEdit()->setText(next);
}

void SpinEdit::setMaxLength(int length) { lineEdit()->setMaxLength(length); }

void SpinEdit::stepBy(int steps)
{
    const long long next = static_cast<long long>(value()) + steps;
    setValue(static_cast<int>(std::clamp<long long>(next, min_, max_)));
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    StepEnabled e = StepNone;
    if (value() < max_)
        e |= StepUpEnabled;
    if (value() > min_)
        e |= StepDownEnabled;
    return e;
}

bool SpinEdit::isAllowed(QChar c)
{
    // The digits 0 to 9 only: other scripts' digits (Arabic-Indic, full-width) would show as a
    // number yet read as the minimum. The decimal separator is the locale's own, as in every
    // number field of the desktop; the other one of "." and "," is refused.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-') ||
           c == QLocale().decimalPoint().front();
}

QValidator::State SpinEdit::validate(QString& input, int&) const
{
    // Pasted text is held to the same characters as typed text.
    for (QChar c : input)
        if (!isAllowed(c))
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

void SpinEdit::beep()
{
    QApplication::beep();
    emit beeped();
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool printable =
        !typed.isEmpty() && typed.front().isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable && !std::all_of(typed.begin(), typed.end(), isAllowed)) {
        beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::keyReleaseEvent(QKeyEvent* event)
{
    QAbstractSpinBox::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit keyReleased(event->key());
}

void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    emit exited();
    const int v = value();
    if (v < min_ || v > max_)
        setValue(v);
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease)
        emit clicked();
    return QAbstractSpinBox::eventFilter(watched, event);
}

// --- ColorPanel -------------------------------------------------------------------------------

ColorPanel::ColorPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setColor(kBlack);
}

void ColorPanel::setColor(Color c)
{
    const bool changed = c != color_;
    color_ = c;
    paintColor();
    if (changed)
        emit colorChanged();
}

void ColorPanel::setShownColor(std::optional<Color> c)
{
    shown_ = c;
    paintColor();
}

void ColorPanel::paintColor()
{
    QPalette pal = palette();
    // Also while the panel is out of use: greyed, it would not show the colour at all.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Window, toQColor(shownColor()));
    setPalette(pal);
}

void paintFocusFrame(QWidget& widget)
{
    if (!widget.hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(&widget);
    option.rect = widget.rect().adjusted(2, 2, -2, -2);
    option.backgroundColor = widget.palette().color(QPalette::Window);
    QPainter painter(&widget);
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
}

void ColorPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    paintFocusFrame(*this);
}

FocusScrollBar::FocusScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void FocusScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    paintFocusFrame(*this);
}

void ColorPanel::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ColorPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}

// --- ComboBox ---------------------------------------------------------------------------------

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this] { emit changed(); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit changed(); });
}

int ComboBox::itemIndex() const { return findText(currentText(), Qt::MatchExactly); }

void ComboBox::setItemIndex(int index) { setCurrentIndex(index); }

// --- FileListBox ------------------------------------------------------------------------------

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

bool FileListBox::setDirectory(const QString& path)
{
    QDir dir(path);
    if (!dir.exists())
        return false;
    directory_ = dir.absolutePath();
    clear();
    // Hidden files stay out; read-only ones are listed like any other. The mask matches in its own
    // letter case: the picture readers take only lower-case extensions, and a file listed only to
    // be refused when chosen would be worse than one not listed. A link is listed only when it leads to a
    // regular file, as a pipe or a device itself is not.
    QStringList matched;
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        if (matchesMask(name) && QFileInfo(dir.filePath(name)).isFile())
            matched.append(name);
    addItems(matched);
    emit listed();
    return true;
}

QString FileListBox::fileName() const
{
    const QListWidgetItem* item = currentItem();
    if (!item || !item->isSelected())
        return QString();
    return directory_ + QLatin1Char('/') + item->text();
}

void FileListBox::setMask(const QString& mask)
{
    mask_.clear();
    for (const QString& pattern : mask.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        mask_.append(QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive));
}

bool FileListBox::matchesMask(const QString& name) const
{
    return std::any_of(mask_.begin(), mask_.end(),
                       [&](const QRegularExpression& e) { return e.match(name).hasMatch(); });
}

void FileListBox::selectFile(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const bool listed = !folder.isEmpty() && folder == QFileInfo(directory_).canonicalFilePath();
    const QList<QListWidgetItem*> found =
        listed ? findItems(file.fileName(), Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (found.isEmpty()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentItem(found.front());
}

void FileListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidgetItem* hit = itemAt(event->position().toPoint());
    QListWidget::mousePressEvent(event);
    if (hit && event->button() == Qt::LeftButton)
        emit clicked();
}

void FileListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    const bool wasSelected = currentItem() && currentItem()->isSelected();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before || (currentItem() && currentItem()->isSelected() && !wasSelected))
        emit clicked();
}

// --- RadioGroup -------------------------------------------------------------------------------

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        layout->addWidget(b);
    }
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit clicked();
    });
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = group_->button(index))
        b->setChecked(true);
}

QRadioButton* RadioGroup::button(int index) const { return static_cast<QRadioButton*>(group_->button(index)); }

// --- Memo -------------------------------------------------------------------------------------

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

double Memo::wrapWidth() const
{
    // As the box lays out its own text: the viewport less the document margins and the cursor.
    return viewport()->width() - 2 * document()->documentMargin() - cursorWidth();
}

QStringList Memo::displayedLines() const { return wrapTextLines(toPlainText(), font(), wrapWidth()); }

// --- PreviewImage -----------------------------------------------------------------------------

PreviewImage::PreviewImage(QWidget* parent) : QWidget(parent) {}

Bitmap& PreviewImage::surface()
{
    if (!surface_)
        surface_ = std::make_unique<Bitmap>(width(), height());
    return *surface_;
}

void PreviewImage::paintEvent(QPaintEvent*)
{
    if (!surface_ || surface_->isEmpty())
        return;
    QPainter p(this);
    const double ratio = pixelRatio();
    if (sharp_ && sharp_->width() == std::lround(width() * ratio) &&
        sharp_->height() == std::lround(height() * ratio)) {
        QImage sharp = sharp_->image();
        sharp.setDevicePixelRatio(ratio);
        p.drawImage(QPointF(0, 0), sharp);
    } else {
        p.drawImage(0, 0, surface_->image());
    }
    if (mark_) {
        // A dashed frame in the selection's colour around the marked part, on a white line so it
        // shows on every colour of sign.
        const QRect r = mark_->adjusted(-2, -2, 1, 1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 2));
        p.drawRect(r);
        QPen dashed(palette().color(QPalette::Highlight), 2, Qt::DashLine);
        p.setPen(dashed);
        p.drawRect(r);
    }
}

void PreviewImage::setMark(std::optional<QRect> mark)
{
    if (mark == mark_)
        return;
    mark_ = mark;
    update();
}

void PreviewImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clickedAt(event->position().toPoint());
    QWidget::mousePressEvent(event);
}
