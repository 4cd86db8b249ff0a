// Undo and redo of the configuration record in the main window: the steps on
// a QUndoStack, the "Cofnij" and "Ponów" entries with Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z, and those keys left to a text field while it has typing of
// its own to undo or redo.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/editor/RecordChange.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QUndoStack;
class QWidget;

namespace zrk71 {

class RecordUndo : public QObject {
    Q_OBJECT
  public:
    // At most this many steps are kept; the oldest go first.
    static constexpr int kStepLimit = 1000;

    // ready: false when no step may be undone now (it also commits what is
    // being typed); show: the record changed under the pages, which keep the
    // focus where it was. The entries' keys work anywhere in window.
    RecordUndo(QWidget *window, TerminalConfig &config, std::function<bool()> ready,
               std::function<void()> show);

    // Runs change on the record as one step named caption, with whatever it
    // changes on the way. Changes of one field in a row (field not nullptr)
    // become one step; a step that comes to change nothing is dropped, and
    // so is what the pages report while an undo or a redo shows the record.
    void Keep(const QString &caption, const QObject *field,
              const std::function<void(TerminalConfig &)> &change);
    // A new configuration: no step to undo or redo.
    void Clear();
    // The record as it stands is the saved one.
    void SetClean();

    void Undo();
    void Redo();

    QUndoStack *stack() const { return stack_; }
    QAction *undoAction() const { return undo_; }
    QAction *redoAction() const { return redo_; }
    // Puts both entries at the top of every popup menu under root and gives
    // the grids without a menu of their own a menu with them.
    void OfferIn(QWidget *root);

  private:
    friend class RecordStep;
    void Apply(const RecordChange &change, bool undo);

    TerminalConfig &config_;
    std::function<bool()> ready_;
    std::function<void()> show_;
    QUndoStack *stack_;
    QAction *undo_;
    QAction *redo_;
    bool applying_ = false; // an undo or a redo sets the record
    bool changing_ = false; // a step runs: changes on the way are part of it
};

} // namespace zrk71
