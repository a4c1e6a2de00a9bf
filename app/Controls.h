#pragma once
// The small control layer: Qt widgets with the behaviour the window relies on.

#include "pixels/Bitmap.h"
#include "pixels/Color.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>
#include <optional>

class QButtonGroup;
class QRadioButton;

// A number field. Its value is the integer its text holds, also beyond the range while the field
// has the focus; a text that is no integer reads as the minimum. Writing a value clamps it, and
// changes the text (raising `changed`) only when the text differs. Leaving the field runs `exited`
// first, then brings a value outside the range to the nearest bound. Typed characters other than
// digits, signs and the decimal separator beep and change nothing. The arrows step by 1.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int value() const;
    void setValue(int v);
    void setMaxLength(int length);

signals:
    void changed(); // the text changed, by typing or by a written value
    void clicked(); // a mouse click into the field
    void exited();  // the field lost the focus, before the clamp
    void keyReleased(int key);
    void beeped(); // a refused character

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool isAllowed(QChar c);
    void beep();

    int min_ = 0;
    int max_ = 100;
};

// A coloured swatch that reports clicks (mouse, or Space/Enter with the focus).
class ColorPanel : public QFrame {
    Q_OBJECT
public:
    explicit ColorPanel(QWidget* parent = nullptr);
    Color color() const { return color_; }
    // Says colorChanged when the colour is another than before; a click is another signal.
    void setColor(Color c);
    // Shows `c` in place of the panel's colour, which stays its value (none: the value again);
    // for a colour the sign draws instead of the one chosen.
    void setShownColor(std::optional<Color> c);
    Color shownColor() const { return shown_.value_or(color_); }

signals:
    void clicked();
    void colorChanged();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintColor();

    Color color_ = kBlack;
    std::optional<Color> shown_;
};

// A scroll bar that shows when it has the keyboard's focus, as the style's other controls do.
class FocusScrollBar : public QScrollBar {
public:
    explicit FocusScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The style's focus frame inside `widget`, where the style shows one (after a key moved the focus).
void paintFocusFrame(QWidget& widget);

// A drop-down list with an editable text. `changed` comes from the user only (choosing an item
// or typing); selecting an item from code raises nothing.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    // The item the text names exactly, or -1.
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    void changed();
};

// The file list: the files of one folder that match a mask in its own letter case, normal and
// read-only files only, sorted by name; one entry at a time.
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);
    // Patterns separated by ";", as "*.png;*.svg".
    void setMask(const QString& mask);
    // True when a file of this name is one the list shows (the mask, in its own letter case).
    bool matchesMask(const QString& name) const;
    // Lists the folder; false when it does not exist.
    bool setDirectory(const QString& path);
    QString directory() const { return directory_; }
    // Full path of the chosen entry; empty when none is chosen.
    QString fileName() const;
    // Chooses the entry of this file when the list shows it, else none; raises no `clicked`.
    void selectFile(const QString& path);

signals:
    void clicked(); // an entry was chosen by mouse or keyboard
    void listed();  // the folder was listed again

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString directory_;
    QList<QRegularExpression> mask_;
};

// A group of exclusive choices whose `clicked` comes when the user changes the choice.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* button(int index) const;

signals:
    void clicked();

private:
    QButtonGroup* group_;
};

// The multi-line text. Its lines are read as it displays them, wrapped lines counting.
class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);
    QStringList displayedLines() const;
    // The width the lines wrap at.
    double wrapWidth() const;
};

// The preview image: a bitmap of the control's size made on first use, reused by later draws.
class PreviewImage : public QWidget {
    Q_OBJECT
public:
    explicit PreviewImage(QWidget* parent = nullptr);
    Bitmap& surface();
    bool hasSurface() const { return surface_ != nullptr; }
    // The screen's pixels per point here (tests may set their own; 0 follows the screen).
    double pixelRatio() const { return ratioOverride_ > 0 ? ratioOverride_ : devicePixelRatioF(); }
    void setPixelRatio(double ratio) { ratioOverride_ = ratio; }
    // The same preview drawn at the pixel ratio, shown in place of the surface while it has
    // the size the ratio asks for; none at a ratio of 1.
    const Bitmap* sharpSurface() const { return sharp_.get(); }
    void setSharpSurface(std::unique_ptr<Bitmap> sharp) { sharp_ = std::move(sharp); }
    // A part of the preview marked over the sign (the symbol the picture controls act on), drawn
    // on the screen only: the surface stays the sign as every output draws it. None: no mark.
    void setMark(std::optional<QRect> mark);
    std::optional<QRect> mark() const { return mark_; }

signals:
    void clickedAt(QPoint at); // a click of the left button, in the surface's pixels

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Bitmap> surface_;
    std::unique_ptr<Bitmap> sharp_;
    double ratioOverride_ = 0;
    std::optional<QRect> mark_;
};
