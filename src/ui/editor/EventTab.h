// The page "Zdarzenia": the list of the 24 events with their marks, the table
// of the selected event's 64 notification entries filled from pick lists laid
// over a cell, and the outputs the event switches. Every change goes into the
// record through the event-table rules.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/editor/EventTable.h"
#include "core/editor/PhoneBook.h"
#include "ui/common/SettingsPage.h"

#include <QWidget>

#include <array>
#include <utility>

class QAction;
class QCheckBox;
class QListWidget;
class QMenu;

namespace zrk71 {

class GridEditors;
class GridView;
class PickList;
class RecordTableModel;

class EventTab : public QWidget, public SettingsPage {
    Q_OBJECT
  public:
    EventTab(const PageContext &context, QWidget *parent = nullptr);

    QWidget *PageWidget() override { return this; }
    void ShowRecord() override { Refresh(); }
    // Rebuilds cbPhones, cbUsers and cbSMS.
    void FillPickLists(const PickLists &lists) override;
    // The page was opened: event 0 is shown and selected.
    void PageOpened() override;
    void ClearSelection() override { UnselectGrid(); }

    // The record changed: the marks, the shown event and its output boxes are
    // reprinted.
    void Refresh();

    // The grid shows the event's entries.
    void PrintEvent(int event);
    void PrintEntry(int event, int entry);
    void PrintEventMarks();
    // Opens the pick list of the current cell.
    void EditEntry();
    void ShowEventOutputs(int event);
    void StoreEventOutputs(int event);
    void PreparePopup(int event);
    void CopyFirstUsers(int slotCount);
    void CopyAllUsers();
    // The grid's row fromRow was dragged to toRow.
    void RowMoved(int fromRow, int toRow);
    void FillDownSelection();
    void DeleteSelection();
    void UnselectGrid();

    // The list's selected event, or -1.
    int SelectedEvent() const;
    // The mark of an event as the list shows it.
    bool IsMarked(int event) const;

    QListWidget *lvZdarzenia() const { return lvZdarzenia_; }
    GridView *sgZdarzenia() const { return sgZdarzenia_; }
    PickList *cbPhones() const { return cbPhones_; }
    PickList *cbUsers() const { return cbUsers_; }
    PickList *cbUslugi() const { return cbUslugi_; }
    PickList *cbSMS() const { return cbSMS_; }
    QCheckBox *checkBox(int n) const { return checkBoxes_[n - 1]; } // 1-4
    QMenu *pmZdarzenia() const { return pmZdarzenia_; }
    QMenu *kopiowanie() const { return kopiowanie_; }
    QAction *pmiKopiujDane() const { return pmiKopiujDane_; }
    QAction *sipm(int event) const { return sipm_[event]; }
    QAction *pmiKasujZdarzenie() const { return pmiKasujZdarzenie_; }
    QAction *pmiKasujWszystkie() const { return pmiKasujWszystkie_; }
    QAction *pmiAllUsers() const { return pmiAllUsers_; }
    QAction *copyUsersItem(int tag) const { return copyUsers_[tag]; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void BuildMenus();
    QString EntryText(int entry, int column) const;
    QWidget *ChooseEditor(int entry, int column);
    bool StorePick(int entry, int column, const QVariant &picked);
    void ClearShownEvent();
    void ClearEveryEvent();
    void CopyFromEvent(int source);
    // The cell a range selection started from: the source of fill down.
    std::pair<int, int> AnchorCell() const;

    TerminalConfig &config_;
    Prompter &prompter_;
    RecordNotifier &notifier_;
    PickLists lists_;

    QListWidget *lvZdarzenia_;
    RecordTableModel *entries_;
    GridView *sgZdarzenia_;
    GridEditors *editors_;
    PickList *cbPhones_;
    PickList *cbUsers_;
    PickList *cbUslugi_;
    PickList *cbSMS_;
    std::array<QCheckBox *, kOutputs> checkBoxes_{};
    QMenu *pmZdarzenia_ = nullptr;
    QMenu *kopiowanie_ = nullptr;
    QAction *pmiKopiujDane_ = nullptr;
    std::array<QAction *, kEvents> sipm_{};
    QAction *pmiKasujZdarzenie_ = nullptr;
    QAction *pmiKasujWszystkie_ = nullptr;
    QAction *pmiAllUsers_ = nullptr;
    std::array<QAction *, 5> copyUsers_{};

    int shownEvent_ = -1; // the event whose entries the grid shows
    int anchorRow_ = -1;
    int anchorCol_ = -1;
};

} // namespace zrk71
