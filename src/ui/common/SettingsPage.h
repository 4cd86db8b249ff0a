// The one interface every settings page of the main window implements, and the
// one notification by which a page tells the others that it changed a part of
// the record they show. Pages never include each other.
#pragma once

#include "core/app/SettingsCheck.h"
#include "core/editor/PhoneBook.h"

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

namespace zrk71 {

class Prompter;

// Parts of the record, as flags of a change.
enum RecordPart : unsigned {
    kPartPhoneBook = 1U << 0, // numbers, user names, VIP marks
    kPartSmsTexts = 1U << 1,
    kPartEvents = 1U << 2,
    kPartOutputs = 1U << 3, // output enable, modes and times
    kPartInputs = 1U << 4,
    kPartAlarms = 1U << 5, // alarm switches, thresholds and alarm numbers
    kPartGeneral = 1U << 6,
};

// Shared by the window and all its pages. A page that changes a part of the
// record that another page shows writes it into the record and calls Announce;
// every page that shows that part listens to changed and reads the record.
// A plain control that another page depends on (the output modes that decide
// the event output boxes) is written into the record as it changes, then
// announced.
//
// Every change of the record that the user makes runs through Change, with
// its questions and cascades, so that the window keeps it as one undoable
// step.
class RecordNotifier : public QObject {
    Q_OBJECT
  public:
    // Runs change as one step named caption; the window's keeper (the main
    // window's ChangeRecord) decides what is kept.
    using StepKeeper = std::function<void(const QString &caption, const QObject *field,
                                          const std::function<void()> &change)>;

    using QObject::QObject;
    void Announce(unsigned parts) { emit changed(parts); }

    // One change of the record made by the user, named caption ("Edycja
    // numeru telefonu"). field: the settings control the change comes from,
    // whose changes in a row (keystrokes, an arrow through a list) are one
    // step; nullptr for a step of its own. Without a keeper the change just runs.
    void Change(const QString &caption, const std::function<void()> &change,
                const QObject *field = nullptr) {
        if (keeper_) {
            keeper_(caption, field, change);
        } else {
            change();
        }
    }
    void KeepStepsWith(StepKeeper keeper) { keeper_ = std::move(keeper); }

  signals:
    void changed(unsigned parts);

  private:
    StepKeeper keeper_;
};

// What every page is built with: the window's record, its message boxes and
// the notification shared by all pages.
struct PageContext {
    TerminalConfig &config;
    Prompter &prompter;
    RecordNotifier &notifier;
};

// A cell of a page's grid, for the search dialog.
struct PageCell {
    int row = 0;
    int column = 0;
};

class SettingsPage {
  public:
    virtual ~SettingsPage() = default;
    // The widget that holds the page, for bringing it to the front.
    virtual QWidget *PageWidget() = 0;
    // Shows what the record holds. Asks nothing and changes nothing.
    virtual void ShowRecord() = 0;
    // A new configuration was created and shown: settings that a new
    // configuration starts from beyond the record.
    virtual void NewConfigurationShown() {}
    // Writes the controls that are not stored while editing into the record.
    virtual void GatherRecord() {}
    // Rebuilds the page's pick lists of numbers, users and SMS texts.
    virtual void FillPickLists(const PickLists &lists) { (void)lists; }
    // Commits an open in-place editor exactly as leaving its cell does; false
    // when the editor stays open because its value was refused.
    virtual bool CommitEditor() { return true; }
    // The page's tab was brought to the front (its pick lists are fresh).
    virtual void PageOpened() {}
    // Leaves the page's grids without a selection.
    virtual void ClearSelection() {}
    // The control that edits a checked field, or nullptr when the page has none.
    virtual QWidget *FieldControl(SettingsField field) {
        (void)field;
        return nullptr;
    }
    // Selects the cell and scrolls it into view; false when the page has no grid.
    virtual bool GoToCell(const PageCell &cell) {
        (void)cell;
        return false;
    }
};

} // namespace zrk71
