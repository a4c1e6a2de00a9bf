// Undo and redo of the sign's changes outside the text box, and the window's keys.
#include "app/Unit1.h"

#include "edit/CzechCase.h"
#include "export/SignFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

// As many steps back as anyone takes; each holds a small record, the picture's pixels are shared.
constexpr size_t kUndoDepth = 200;

// What undo is about: the sign outside the text box. The text, the text size field (a number
// field with its own undo) and the export's choices are left as they stand.
// Sets in `target` what undo leaves as it stands: the export's choices and the text size field.
void keepOutsideUndo(SignDocument& target, const SignDocument& current)
{
    keepExportChoices(target, current);
    target.print = current.print;
    target.settings.textSize = current.settings.textSize;
    target.pictureRebuiltWidth = current.pictureRebuiltWidth;
}

bool sameSignState(const SignDocument& a, SignDocument b)
{
    keepOutsideUndo(b, a);
    b.text = a.text; // the text box keeps its own undo
    return a == b;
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
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &form_)
            return false;
        const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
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
        if (!(drag && draggingSize_ && !undoSteps_.empty())) {
            undoSteps_.push_back({signBaseline_, now->text});
            if (undoSteps_.size() > kUndoDepth)
                undoSteps_.erase(undoSteps_.begin());
        }
        draggingSize_ = drag;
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
    // The export's choices and the text size stay as they are now.
    const int rebuiltWidth = target.pictureRebuiltWidth;
    keepOutsideUndo(target, *current);
    target.pictureRebuiltWidth = rebuiltWidth;
    // The text stays too, except across the capitals switch: untouched since, it comes back as
    // it was; edited since, the edit is kept and only its letters' case follows the switch.
    if (target.capitals == current->capitals)
        target.text = current->text;
    else if (current->text != step.otherText)
        target.text = target.capitals ? czechUpperText(current->text) : czechLowerText(current->text);

    steppingSign_ = true;
    struct Restore {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{steppingSign_};
    // A picture that cannot be rebuilt (its file has gone) throws here and changes nothing.
    applySign(target, true);
    from.pop_back();
    to.push_back({current, document_.text});
    draggingSize_ = false;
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
    // The text box and the number fields keep their own Ctrl+Z while they have the focus.
    UndoAction = action(QStringLiteral("&Zpět"), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    RedoAction = action(QStringLiteral("Z&novu"),
                        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    menu->addSeparator();
    ExportAction = action(QStringLiteral("&Exportovat…"), {QKeySequence(Qt::CTRL | Qt::Key_E)});
    PrintAction = action(QStringLiteral("&Tisk…"), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    CheckAction = action(QStringLiteral("Kontrola podle &normy…"), {});
    HelpAction = action(QStringLiteral("Nápo&věda"), {QKeySequence(Qt::Key_F1)});
    QuitAction = action(QStringLiteral("&Konec"), {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    UndoAction->setEnabled(false);
    RedoAction->setEnabled(false);
    // The focus may be in any control, also one made later: the filter watches them all.
    qApp->installEventFilter(new WindowKeysFilter(*this));
}

bool TForm1::isCommandOverControls(const QKeySequence& key) const
{
    for (const QAction* command : actions()) {
        // The text box, the number fields and the format's text keep their own undo and redo.
        if (command == UndoAction || command == RedoAction)
            continue;
        if (command->shortcuts().contains(key))
            return true;
    }
    return false;
}
