/*
 * Keeps each change of the configuration record as a RecordStep on a QUndoStack and drives the
 * "Cofnij" and "Ponów" actions from it. Keep runs a change and pushes it as a step. Steps of one
 * field in a row merge through their shared id and mergeWith. Undo and redo go through Apply,
 * which sets applying_ so the pages' reports while show_ redraws them are dropped. FieldKeys
 * leaves Ctrl+Z and Ctrl+Y to a line edit until it has nothing of its own to undo or redo. The
 * entries' texts and enabled states follow the stack's signals.
 */
#include "ui/app/RecordUndo.h"

#include "ui/common/GridKit.h"
#include "ui/common/Translate.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace zrk71 {

namespace {

// Steps that join the next one of the same field share this id.
constexpr int kFieldStepId = 1;

// The keypad flag is stripped so the exact modifier comparisons below are not thrown off by it.
Qt::KeyboardModifiers Modifiers(const QKeyEvent *key) {
    return key->modifiers() & ~Qt::KeypadModifier;
}

bool IsUndoKey(const QKeyEvent *key) {
    return key->key() == Qt::Key_Z && Modifiers(key) == Qt::ControlModifier;
}

bool IsRedoKey(const QKeyEvent *key) {
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z, the same two shortcuts the redo action gets in
    // the constructor.
    return (key->key() == Qt::Key_Y && Modifiers(key) == Qt::ControlModifier) ||
           (key->key() == Qt::Key_Z && Modifiers(key) == (Qt::ControlModifier | Qt::ShiftModifier));
}

// A text field of the window keeps Ctrl+Z and Ctrl+Y while it has typing of
// its own to undo or redo; once it has none, the keys reach the window and
// undo or redo the steps of the record.
class FieldKeys : public QObject {
  public:
    // Installed on the whole application because ShortcutOverride goes to the focused widget;
    // parented to the window so it goes with it.
    explicit FieldKeys(QWidget *window) : QObject(window), window_(window) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // ShortcutOverride comes before the shortcut is matched: a line edit that accepts it keeps
        // the key as its own typing undo.
        if (event->type() != QEvent::ShortcutOverride) {
            return false;
        }
        auto *edit = qobject_cast<QLineEdit *>(watched);
        // Only editable line edits of this window are considered; other windows' fields keep their
        // keys.
        if (edit == nullptr || edit->window() != window_ || edit->isReadOnly()) {
            return false;
        }
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool toWindow = (IsUndoKey(key) && !edit->isUndoAvailable()) ||
                              (IsRedoKey(key) && !edit->isRedoAvailable());
        if (!toWindow) {
            return false;
        }
        // The event stays unaccepted and never reaches the edit, so the shortcut system fires the
        // window's undo or redo action.
        event->ignore();
        return true;
    }

  private:
    QWidget *window_;
};

// The stack's text is appended after a colon: undoText "Numer" gives "Cofnij: Numer", and an empty
// one gives "Cofnij" alone.
QString EntryText(const char *entry, const QString &caption) {
    const QString text = QString::fromUtf8(entry);
    return Tr(caption.isEmpty() ? text : text + QStringLiteral(": ") + caption);
}

} // namespace

// One step of the record on the stack.
class RecordStep : public QUndoCommand {
  public:
    RecordStep(RecordUndo &owner, const QString &caption, RecordChange change, const QObject *field)
        : QUndoCommand(caption), owner_(owner), change_(std::move(change)), field_(field) {}

    void undo() override { owner_.Apply(change_, true); }
    // QUndoStack::push calls redo at once, but Keep already ran the change, so that first call
    // only clears pushed_.
    void redo() override {
        // Pushed with the change already in the record.
        if (pushed_) {
            pushed_ = false;
            return;
        }
        owner_.Apply(change_, false);
    }
    // Id -1 tells QUndoStack never to merge; every field step shares kFieldStepId, and mergeWith
    // then checks that it is the same field.
    int id() const override { return field_ != nullptr ? kFieldStepId : -1; }
    bool mergeWith(const QUndoCommand *other) override {
        const auto *next = static_cast<const RecordStep *>(other);
        if (next->field_ != field_) {
            return false;
        }
        // The next step's change is folded into this one, so typing "12" then "123" in one field
        // undoes as a single step.
        change_.Join(next->change_, owner_.config_);
        // Typed back to what it was: the stack drops the step.
        setObsolete(change_.Empty());
        return true;
    }

  private:
    RecordUndo &owner_;
    RecordChange change_;
    const QObject *field_;
    bool pushed_ = true;
};

RecordUndo::RecordUndo(QWidget *window, TerminalConfig &config, std::function<bool()> ready,
                       std::function<void()> show)
    : QObject(window), config_(config), ready_(std::move(ready)), show_(std::move(show)),
      stack_(new QUndoStack(this)), undo_(new QAction(window)), redo_(new QAction(window)) {
    // Set while the stack is still empty, when QUndoStack accepts a new limit.
    stack_->setUndoLimit(kStepLimit);
    undo_->setObjectName(QStringLiteral("actCofnij"));
    undo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    redo_->setObjectName(QStringLiteral("actPonow"));
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Added to the window, the actions' shortcuts work wherever focus is inside it.
    for (QAction *action : {undo_, redo_}) {
        action->setShortcutVisibleInContextMenu(true);
        window->addAction(action);
    }
    const auto showEntries = [this] {
        undo_->setText(EntryText("Cofnij", stack_->undoText()));
        undo_->setEnabled(stack_->canUndo());
        redo_->setText(EntryText("Ponów", stack_->redoText()));
        redo_->setEnabled(stack_->canRedo());
    };
    connect(stack_, &QUndoStack::indexChanged, this, showEntries);
    connect(stack_, &QUndoStack::undoTextChanged, this, showEntries);
    connect(stack_, &QUndoStack::redoTextChanged, this, showEntries);
    // Run once by hand so the entries start disabled with their bare captions.
    showEntries();
    connect(undo_, &QAction::triggered, this, &RecordUndo::Undo);
    connect(redo_, &QAction::triggered, this, &RecordUndo::Redo);
    new FieldKeys(window);
}

void RecordUndo::Keep(const QString &caption, const QObject *field,
                      const std::function<void(TerminalConfig &)> &change) {
    if (applying_) {
        // The pages are being shown the record: what their controls report
        // on the way is not the user's doing.
        return;
    }
    // A Keep made from inside a running change is applied directly, so its effect lands in the
    // outer step rather than a step of its own.
    if (changing_) {
        change(config_);
        return;
    }
    changing_ = true;
    RecordChange made = RecordChange::Of(config_, change);
    changing_ = false;
    // A change that leaves the record as it was pushes no step, so a control reporting its
    // unchanged value adds nothing.
    if (!made.Empty()) {
        stack_->push(new RecordStep(*this, caption, std::move(made), field));
    }
}

void RecordUndo::Clear() { stack_->clear(); }

void RecordUndo::SetClean() { stack_->setClean(); }

// ready_ may refuse, and then nothing is undone.
void RecordUndo::Undo() {
    // What is being typed becomes a step first, and the one undone.
    if (ready_()) {
        stack_->undo();
    }
}

void RecordUndo::Redo() {
    if (ready_()) {
        stack_->redo();
    }
}

void RecordUndo::Apply(const RecordChange &change, bool undo) {
    applying_ = true;
    if (undo) {
        change.Undo(config_);
    } else {
        change.Redo(config_);
    }
    // Held as a QPointer because show_ may delete the focused control; it then reads as null and
    // is not refocused.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    show_();
    if (focus != nullptr && focus->isVisible() && focus->isEnabled()) {
        focus->setFocus(Qt::OtherFocusReason);
    }
    applying_ = false;
}

// Only top-level menus get the entries. In an empty menu first is null, so the entries and the
// separator are appended.
void RecordUndo::OfferIn(QWidget *root) {
    for (QMenu *menu : root->findChildren<QMenu *>()) {
        if (qobject_cast<QMenu *>(menu->parent()) != nullptr) {
            continue; // a submenu
        }
        QAction *first = menu->actions().value(0);
        menu->insertActions(first, {undo_, redo_});
        menu->insertSeparator(first);
    }
    for (GridView *grid : root->findChildren<GridView *>()) {
        // Grids that set a context menu of their own are left untouched.
        if (grid->contextMenuPolicy() == Qt::DefaultContextMenu) {
            grid->setContextMenuPolicy(Qt::ActionsContextMenu);
            grid->addActions({undo_, redo_});
        }
    }
}

} // namespace zrk71
