// Undo and redo of the sign's changes, the text's included, and the window's keys.
#include "app/Unit1.h"

#include "document/SignFields.h"
#include "document/SignFile.h"
#include "edit/CzechCase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// As many steps back as anyone takes; each holds a small record, the picture's pixels are shared.
constexpr size_t kUndoDepth = 200;

// What undo is about: the sign. Sets in `target` what undo leaves as it stands: the fields of the
// table outside undo (the export's choices and the way to print).
void keepOutsideUndo(SignDocument& target, const SignDocument& current) { copyFields(target, current, OutsideUndo); }

bool sameSignState(const SignDocument& a, SignDocument b)
{
    keepOutsideUndo(b, a);
    return a == b;
}

// What a change between two signs is as typing: one character typed into or deleted from the
// text, or the text size field edited, with nothing else changed. Typing of one kind runs on in
// one step, as editors keep it; a character typed at the start of a word begins a new one.
TForm1::Typing typingBetween(const SignDocument& before, const SignDocument& after)
{
    using Typing = TForm1::Typing;
    SignDocument textOnly = before;
    textOnly.text = after.text;
    if (before.text != after.text && sameSignState(textOnly, after)) {
        const QString& a = before.text;
        const QString& b = after.text;
        qsizetype prefix = 0;
        while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
               a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
            ++suffix;
        const qsizetype removed = a.size() - prefix - suffix;
        const qsizetype inserted = b.size() - prefix - suffix;
        if (removed == 0 && inserted == 1) {
            const bool wordStart = !b[prefix].isSpace() && (prefix == 0 || b[prefix - 1].isSpace());
            return wordStart ? Typing::WordStart : Typing::Insert;
        }
        if (removed == 1 && inserted == 0)
            return Typing::Delete;
        return Typing::None;
    }
    SignDocument sizeOnly = before;
    sizeOnly.settings.textSize = after.settings.textSize;
    if (before.settings.textSize != after.settings.textSize && sameSignState(sizeOnly, after))
        return Typing::Size;
    return Typing::None;
}

bool onlyPictureSizeDiffers(const SignDocument& a, const SignDocument& b)
{
    SignDocument resized = a;
    resized.settings.pictureSizePercent = b.settings.pictureSizePercent;
    return sameSignState(resized, b);
}

// Hands the window's command keys to the window whatever control has the focus. A text field
// takes keys for itself first (X11's key scheme makes Ctrl+E "to the end of the line" in every
// line edit, an editable list's included), and the shortcut then never fires; the key is let
// through when it is one of the window's commands.
class WindowKeysFilter : public QObject {
public:
    explicit WindowKeysFilter(TForm1& form) : QObject(&form), form_(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &form_)
            return false;
        const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
        // With nothing to undo or redo the key reaches the control as a key press: it is the
        // sign's key, so no field undoes its own edits behind the sign's history.
        if (event->type() == QEvent::KeyPress) {
            // A keypad key whose command the platform's shortcuts passed by (Qt on X11 matches
            // them without the keypad's modifier) runs it here rather than reach the control.
            if (static_cast<QKeyEvent*>(event)->modifiers() & Qt::KeypadModifier && form_.runKeypadCommand(key))
                return true;
            return form_.isUndoKey(key);
        }
        if (!form_.isCommandOverControls(key))
            return false;
        event->ignore(); // unaccepted, the key goes on to the window's shortcut
        return true;
    }

private:
    TForm1& form_;
};

} // namespace

std::shared_ptr<const SignDocument> TForm1::signState() const
{
    // The document holds the picture as loaded, which undo rebuilds the working picture from.
    return std::make_shared<const SignDocument>(document_);
}

void TForm1::noteSignChange()
{
    // Only the outermost handler counts: one click is one step, whatever it sets on the way.
    if (handlerDepth_ > 0 || steppingSign_ || !signBaseline_)
        return;
    std::shared_ptr<const SignDocument> now = signState();
    if (!sameSignState(*signBaseline_, *now)) {
        const bool drag = ScrollBar2->isSliderDown() && onlyPictureSizeDiffers(*signBaseline_, *now);
        const Typing typing = typingBetween(*signBaseline_, *now);
        // A character typed on a run of the same typing goes into its step, until a pause.
        const Typing run = typing == Typing::WordStart ? Typing::Insert : typing;
        const bool typedOn = typing != Typing::None && typing != Typing::WordStart && run == typingRun_;
        const bool merged = (drag && draggingSize_) || typedOn;
        if (!(merged && !undoSteps_.empty())) {
            undoSteps_.push_back({signBaseline_});
            if (undoSteps_.size() > kUndoDepth)
                undoSteps_.erase(undoSteps_.begin());
        }
        draggingSize_ = drag;
        typingRun_ = run;
        if (run != Typing::None && typingPauseMs_ > 0)
            typingPause_->start(typingPauseMs_);
        redoSteps_.clear();
    }
    signBaseline_ = std::move(now);
    updateUndoActions();
}

void TForm1::resetSignHistory()
{
    undoSteps_.clear();
    redoSteps_.clear();
    draggingSize_ = false;
    typingRun_ = Typing::None;
    signBaseline_ = signState();
    updateUndoActions();
}

void TForm1::updateUndoActions()
{
    UndoAction->setEnabled(!undoSteps_.empty());
    RedoAction->setEnabled(!redoSteps_.empty());
}

void TForm1::undoSignChange() { stepSign(undoSteps_, redoSteps_); }

void TForm1::redoSignChange() { stepSign(redoSteps_, undoSteps_); }

void TForm1::stepSign(std::vector<SignStep>& from, std::vector<SignStep>& to)
{
    if (pictureBusy_ || from.empty())
        return;
    const SignStep step = from.back();
    const std::shared_ptr<const SignDocument> current = signState();
    SignDocument target = *step.state;
    // The export's choices stay as they are now.
    const int rebuiltWidth = target.pictureRebuiltWidth;
    keepOutsideUndo(target, *current);
    target.pictureRebuiltWidth = rebuiltWidth;

    steppingSign_ = true;
    struct Restore {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{steppingSign_};
    // A picture that cannot be rebuilt (its file has gone) throws here and changes nothing.
    applySign(target, true);
    from.pop_back();
    to.push_back({current});
    draggingSize_ = false;
    typingRun_ = Typing::None;
    signBaseline_ = signState();
    updateUndoActions();
}

void TForm1::createShortcuts()
{
    QMenu* menu = SignButton->menu();
    menu->addSeparator();
    const auto action = [&](const QString& caption, const QList<QKeySequence>& keys) {
        return addWindowCommand(menu, caption, keys);
    };
    // One history of the sign: the keys undo its last change whatever control has the focus.
    UndoAction = action(QStringLiteral("&Zpět"), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    RedoAction = action(QStringLiteral("Z&novu"),
                        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    menu->addSeparator();
    ExportAction = action(QStringLiteral("&Exportovat…"), {QKeySequence(Qt::CTRL | Qt::Key_E)});
    PrintAction = action(QStringLiteral("&Tisk…"), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    CheckAction = action(QStringLiteral("Kont&rola podle normy…"), {});
    HelpAction = action(QStringLiteral("Nápověd&a"), {QKeySequence(Qt::Key_F1)});
    QuitAction = action(QStringLiteral("&Konec"), {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    UndoAction->setEnabled(false);
    RedoAction->setEnabled(false);
    typingPause_ = new QTimer(this);
    typingPause_->setSingleShot(true);
    connect(typingPause_, &QTimer::timeout, this, [this] { endTypingStep(); });
    // The text box's own history would be a second one, behind the sign's.
    memo->setUndoRedoEnabled(false);
    // The focus may be in any control, also one made later: the filter watches them all.
    qApp->installEventFilter(new WindowKeysFilter(*this));
}

bool TForm1::isCommandOverControls(const QKeySequence& key) const
{
    for (const QAction* command : actions())
        if (command->shortcuts().contains(key))
            return true;
    return false;
}

bool TForm1::runKeypadCommand(const QKeySequence& key)
{
    for (QAction* command : actions())
        if (command->isEnabled() && command->shortcuts().contains(key)) {
            command->trigger();
            return true;
        }
    return false;
}

bool TForm1::isUndoKey(const QKeySequence& key) const
{
    return UndoAction->shortcuts().contains(key) || RedoAction->shortcuts().contains(key);
}

void TForm1::endTypingStep() { typingRun_ = Typing::None; }

void TForm1::setTypingPause(int milliseconds)
{
    typingPauseMs_ = milliseconds;
    if (milliseconds <= 0)
        typingPause_->stop();
}
