// The page "Zdarzenia": pick lists over the event grid, row dragging, fill
// down, deletion, the menus and the output check boxes.
#include "ScriptedPrompter.h"
#include "support/EditorHelpers.h"
#include "ui/app/wMain.h"
#include "ui/common/GridKit.h"
#include "ui/editor/EventTab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <string>

using namespace zrk71;
using namespace zrk71::test;

namespace {
// Casts both fields to one byte, so an argument above 255 wraps; the tests only pass values up to
// 0xFF.
EventEntry Entry(int slot, int service) {
    return EventEntry{static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(service)};
}
// Cleared entries are compared against this value, with 0xFF in both fields.
const EventEntry kEmpty = Entry(0xFF, 0xFF);
// Delete and "clear all" both ask this question, so several tests check for it or answer it.
const QString kClearQuestion = QStringLiteral("Czy chcesz skasować wszystkie dane z pól ?");
} // namespace

// Each slot below runs against a new main window, built in init and destroyed in cleanup. Message
// boxes go to a scripted prompter, whose queued answers and recorded texts let a test both drive
// the dialogs and check what they said.
class EventTable : public QObject {
    Q_OBJECT

  private:
    // Declared before window_, so the window, which holds a pointer to it, is destroyed first.
    ScriptedPrompter prompter_;
    std::unique_ptr<TfMain> window_;
    EventTab *tab_ = nullptr;
    QTableView *grid_ = nullptr;

    TerminalConfig &cfg() { return window_->config(); }
    // Returns the text the grid shows for a cell; the record itself is read through cfg().
    QString Cell(int row, int col) const { return CellText(grid_, row, col); }
    // Opens the page and clicks an event.
    void OpenEvent(int event) {
        // Clicking tab 0 first means the click on tab 1 is a real change of page, even if tab 1
        // was already current.
        ClickTab(window_->pcMain(), 0);
        ClickTab(window_->pcMain(), 1);
        // Event 0 is not clicked, so callers passing 0 get whatever event the list selects on
        // opening.
        if (event != 0) {
            ClickItem(tab_->lvZdarzenia(), event);
        }
        // Messages raised while the page opens are dropped, so a test only sees the texts its own
        // actions cause.
        prompter_.Clear();
    }
    void SeedPhoneBook() {
        // Slots 0 to 19 get numbers 600000010 to 600000029, which the grid shows with "+48" in
        // front; for example, slot 3 shows as "+48600000013".
        for (int slot = 0; slot < 20; ++slot) {
            cfg().SetPhoneNumber(slot, ("6000000" + std::to_string(10 + slot)).c_str());
        }
        // Slots 3 and 7 share a name, so a test can check which of the two a choice by name
        // stores.
        cfg().SetUserName(3, "Ola");
        cfg().SetUserName(7, "Ola");
        cfg().SetUserName(5, "\xA3ucja"); // "Łucja"
        cfg().SetSmsText(0, "Pozar");
        cfg().SetSmsText(6, "Awaria");
    }

  private slots:
    void init() {
        // A fresh prompter per test keeps answers left over from one test from reaching the next.
        prompter_ = ScriptedPrompter();
        window_ = std::make_unique<TfMain>(&prompter_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        tab_ = window_->page<EventTab>();
        grid_ = tab_->sgZdarzenia();
        prompter_.Clear();
    }
    // The window is hidden before it is destroyed; the prompter outlives it as a member.
    void cleanup() {
        window_->hide();
        window_.reset();
    }

    void clickedOrKeyedEventIsShownAndEditedThere() {
        SeedPhoneBook();
        cfg().events[5].entries[0] = Entry(3, 0x1F);
        cfg().events[6].entries[1] = Entry(5, 0x1F);
        OpenEvent(0);
        // The event is clicked after the page is open, so the grid must switch from event 0 to
        // event 5.
        ClickItem(tab_->lvZdarzenia(), 5);
        QCOMPARE(tab_->SelectedEvent(), 5);
        QCOMPARE(Cell(0, 2), QStringLiteral("Ola"));
        // Delete clears the entry of the event shown, not of the one before.
        ClickCell(grid_, 0, 1);
        // One Yes is queued for the clear question; without it the entry would stay.
        prompter_.answers << QMessageBox::Yes;
        QTest::keyClick(grid_, Qt::Key_Delete);
        QCOMPARE(cfg().events[5].entries[0], kEmpty);
        QCOMPARE(Cell(0, 2), QString());
        // The arrow keys in the list show the next event.
        ClickItem(tab_->lvZdarzenia(), 5);
        // Down moves the list from event 5 to 6, whose entry 1 holds slot 5, so row 1 of the grid
        // must change to that user.
        QTest::keyClick(tab_->lvZdarzenia(), Qt::Key_Down);
        QCOMPARE(tab_->SelectedEvent(), 6);
        QCOMPARE(Cell(1, 2), QStringLiteral("Łucja"));
    }

    void emptyPhoneBookRefusesEveryColumn() {
        OpenEvent(0);
        // Columns 1 to 4 of row 2 are tried in turn; each must be refused with the same text,
        // giving four texts in all.
        for (int col = 1; col <= 4; ++col) {
            DoubleClickCell(grid_, 2, col);
        }
        QCOMPARE(
            prompter_.Texts(),
            QStringList(4, QStringLiteral("Proszę zdefiniować numery telefonów w konfiguracji.")));
        QVERIFY(!tab_->cbPhones()->isVisible());
    }

    void choosingAUserStoresItsSlotAndMarksTheEvent() {
        SeedPhoneBook();
        OpenEvent(4);
        QCOMPARE(tab_->SelectedEvent(), 4);
        QVERIFY(!tab_->IsMarked(4));
        // Column 2 is the user column; event 4 is empty and unmarked until a user is chosen here.
        DoubleClickCell(grid_, 2, 2);
        QVERIFY(tab_->cbUsers()->isVisible());
        // The list opens with nothing chosen, even though slots exist.
        QCOMPARE(tab_->cbUsers()->currentIndex(), -1);
        QVERIFY(ChooseInPopup(tab_->cbUsers(), QStringLiteral("Ola")));
        QTRY_VERIFY(!tab_->cbUsers()->isVisible());
        // The lower of the two slots named "Ola", as a CLIP entry.
        QTRY_COMPARE(cfg().events[4].entries[2], Entry(3, 0x1F));
        QVERIFY(tab_->IsMarked(4));
        QCOMPARE(Cell(2, 1), QStringLiteral("+48600000013"));
        QCOMPARE(Cell(2, 2), QStringLiteral("Ola"));
        QCOMPARE(Cell(2, 3), QStringLiteral("CLIP"));
        QVERIFY(prompter_.shown.isEmpty());
    }

    void choosingANumberAServiceAndAText() {
        SeedPhoneBook();
        OpenEvent(0);
        // A number is chosen first, because the service and text columns refuse an empty entry.
        DoubleClickCell(grid_, 0, 1);
        QVERIFY(ChooseInPopup(tab_->cbPhones(), QStringLiteral("+48600000015")));
        QTRY_COMPARE(cfg().events[0].entries[0], Entry(5, 0x1F));
        QCOMPARE(Cell(0, 2), QStringLiteral("Łucja"));

        DoubleClickCell(grid_, 0, 3);
        QVERIFY(ChooseInPopup(tab_->cbUslugi(), QStringLiteral("FSMS")));
        // Choosing FSMS stores 0x40, and the text column then shows text 0, "Pozar".
        QTRY_COMPARE(int(cfg().events[0].entries[0].service), 0x40);
        QCOMPARE(Cell(0, 4), QStringLiteral("Pozar"));

        DoubleClickCell(grid_, 0, 4);
        QVERIFY(ChooseInPopup(tab_->cbSMS(), QStringLiteral("Awaria")));
        // The test expects the chosen text's slot to land in the service byte: with "Awaria" in
        // slot 6, 0x40 becomes 0x46 and the service still shows FSMS.
        QTRY_COMPARE(int(cfg().events[0].entries[0].service), 0x46);
        QCOMPARE(Cell(0, 3), QStringLiteral("FSMS"));
        QCOMPARE(Cell(0, 4), QStringLiteral("Awaria"));
    }

    // A pick list drops down from its own cell, also on a row scrolled into
    // sight; once closed by Escape the next cell opens its list again.
    void pickListLiesOverItsCell_data() {
        // Row and column are zero-based grid indices; row 40 lies below the rows first in sight,
        // so the grid must scroll before the list is placed.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("number, row 41") << 40 << 1;
        QTest::newRow("user, row 3") << 2 << 2;
    }
    void pickListLiesOverItsCell() {
        QFETCH(int, row);
        QFETCH(int, column);
        SeedPhoneBook();
        OpenEvent(0);
        DoubleClickCell(grid_, row, column);
        // Column 1 opens the number list and column 2 the user list.
        QComboBox *list = column == 1 ? static_cast<QComboBox *>(tab_->cbPhones())
                                      : static_cast<QComboBox *>(tab_->cbUsers());
        QVERIFY(list->isVisible());
        QCOMPARE(list->parentWidget(), grid_->viewport());
        const QRect cell = grid_->visualRect(grid_->model()->index(row, column));
        // The list is expected one pixel right of and below the cell, and two pixels wider and
        // taller than the column and row.
        QCOMPARE(list->geometry(),
                 QRect(cell.left() + 1, cell.top() + 1, grid_->columnWidth(column) + 2,
                       grid_->rowHeight(row) + 2));
        QTest::keyClick(list->view(), Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        // Escape must leave the entry empty.
        QCOMPARE(cfg().events[0].entries[row], kEmpty);
        // The number column of the next row must open again after an Escape.
        DoubleClickCell(grid_, row + 1, 1);
        QVERIFY(tab_->cbPhones()->isVisible());
        QVERIFY(ChooseInPopup(tab_->cbPhones(), QStringLiteral("+48600000015")));
        QTRY_COMPARE(cfg().events[0].entries[row + 1], Entry(5, 0x1F));
    }

    void closingAListWithoutAChoiceChangesNothing() {
        SeedPhoneBook();
        OpenEvent(0);
        DoubleClickCell(grid_, 0, 1);
        QVERIFY(tab_->cbPhones()->isVisible());
        // hidePopup closes the list without a choice, as clicking elsewhere would.
        tab_->cbPhones()->hidePopup();
        QTRY_VERIFY(!tab_->cbPhones()->isVisible());
        QCOMPARE(cfg().events[0].entries[0], kEmpty);
    }

    void enterOpensThePickListOfTheCurrentCell() {
        SeedPhoneBook();
        OpenEvent(9);
        // Row 10, column 2 is made current by a click; Return then opens the user list without a
        // double click.
        ClickCell(grid_, 10, 2);
        QTest::keyClick(grid_, Qt::Key_Return);
        QVERIFY(tab_->cbUsers()->isVisible());
        QVERIFY(ChooseInPopup(tab_->cbUsers(), QStringLiteral("Łucja")));
        QTRY_COMPARE(cfg().events[9].entries[10], Entry(5, 0x1F));
        QVERIFY(tab_->IsMarked(9));
        // Only the event whose entry changed is marked; event 0 stays unmarked.
        QVERIFY(!tab_->IsMarked(0));
    }

    void refusalsOfTheServiceAndTextColumns() {
        SeedPhoneBook();
        // Row 1 has a number but a service the text column rejects, while row 0 is empty, so each
        // double click meets a different refusal.
        cfg().events[0].entries[1] = Entry(1, 0x8F);
        OpenEvent(0);
        DoubleClickCell(grid_, 0, 3);
        DoubleClickCell(grid_, 1, 4);
        QCOMPARE(prompter_.Texts(),
                 (QStringList{QStringLiteral("Aby wybrać usługę należy najpierw wybrać nr "
                                             "telefonu lub użytkownika."),
                              QStringLiteral("Aby wybrać treść sms należy uprzednio wybrać "
                                             "usługę SMS lub Flash SMS.")}));
        QVERIFY(!tab_->cbUslugi()->isVisible());
        QVERIFY(!tab_->cbSMS()->isVisible());
    }

    void draggingARowMovesTheEntryInTheRecord() {
        SeedPhoneBook();
        for (int j = 0; j < 8; ++j) {
            cfg().events[6].entries[j] = Entry(j, 0x1F);
        }
        OpenEvent(6);
        QCOMPARE(Cell(4, 1), QStringLiteral("+48600000014"));
        // Row 5 dragged by its number cell onto row 2.
        QTest::mousePress(grid_->viewport(), Qt::LeftButton, {}, CellCentre(grid_, 4, 0));
        QTest::mouseMove(grid_->viewport(), CellCentre(grid_, 2, 0));
        QTest::mouseRelease(grid_->viewport(), Qt::LeftButton, {}, CellCentre(grid_, 1, 0));
        // Entry 4 is dropped at the release row, 1, and entries 1 to 3 shift down by one; the row
        // numbers in column 0 stay 1 to 8.
        const int expected[8] = {0, 4, 1, 2, 3, 5, 6, 7};
        for (int j = 0; j < 8; ++j) {
            QCOMPARE(int(cfg().events[6].entries[j].phoneIndex), expected[j]);
            QCOMPARE(Cell(j, 1), QStringLiteral("+486000000%1").arg(10 + expected[j]));
            QCOMPARE(Cell(j, 0), QString::number(j + 1));
        }
        // A press on a data cell drags nothing.
        QTest::mousePress(grid_->viewport(), Qt::LeftButton, {}, CellCentre(grid_, 4, 1));
        QTest::mouseRelease(grid_->viewport(), Qt::LeftButton, {}, CellCentre(grid_, 1, 1));
        QCOMPARE(int(cfg().events[6].entries[1].phoneIndex), 4);
    }

    // The wheel scrolls the grid only once a cell of it is current.
    void wheelScrollsOnlyWithACurrentCell() {
        OpenEvent(2);
        // With no current cell, the first wheel turn must leave the scroll bar at 0.
        grid_->setCurrentIndex(QModelIndex());
        const auto turnWheel = [this] {
            const QPointF at = CellCentre(grid_, 2, 1);
            // A delta of -120 is one notch toward the end of the grid.
            QWheelEvent wheel(at, grid_->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid_->viewport(), &wheel);
        };
        turnWheel();
        QCOMPARE(grid_->verticalScrollBar()->value(), 0);
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, CellCentre(grid_, 2, 1));
        turnWheel();
        QVERIFY(grid_->verticalScrollBar()->value() > 0);
    }

    void fillDownInTheServiceColumn() {
        SeedPhoneBook();
        // 0xFF marks a row left empty; other rows get slot j with the given service.
        const int before[10] = {0x25, 0x1F, 0x8F, 0xFF, 0x43, 0x1F, 0x20, 0xFF, 0x8F, 0x1F};
        for (int j = 0; j < 10; ++j) {
            cfg().events[1].entries[j] = before[j] == 0xFF ? kEmpty : Entry(j, before[j]);
        }
        OpenEvent(1);
        ClickCell(grid_, 0, 3);
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          CellCentre(grid_, 9, 3));
        QTest::keyClick(grid_, Qt::Key_D, Qt::ControlModifier);
        // Row 0 is the source and is unchanged, and empty rows stay empty. 0x43 keeps its low 3 as
        // 0x23, and every other row becomes 0x20.
        const int after[10] = {0x25, 0x20, 0x20, 0xFF, 0x23, 0x20, 0x20, 0xFF, 0x20, 0x20};
        for (int j = 0; j < 10; ++j) {
            QCOMPARE(int(cfg().events[1].entries[j].service), after[j]);
            QCOMPARE(Cell(j, 3), after[j] == 0xFF ? QString() : QStringLiteral("SMS"));
        }
    }

    void deleteKeyClearsTheSelectedRowsOnYes() {
        SeedPhoneBook();
        for (int j = 0; j < 6; ++j) {
            cfg().events[2].entries[j] = Entry(j, 0x1F);
        }
        OpenEvent(2);
        ClickCell(grid_, 1, 1);
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          CellCentre(grid_, 3, 2));
        // The first Delete is answered No and must change nothing; the second, answered Yes,
        // clears the selection.
        prompter_.answers << QMessageBox::No << QMessageBox::Yes;
        QTest::keyClick(grid_, Qt::Key_Delete);
        QCOMPARE(cfg().events[2].entries[1], Entry(1, 0x1F));
        QTest::keyClick(grid_, Qt::Key_Delete);
        QCOMPARE(prompter_.Texts(), QStringList(2, kClearQuestion));
        for (int j = 0; j < 6; ++j) {
            // The selection covers rows 1 to 3 in columns 1 and 2, and whole entries of those rows
            // are cleared, while rows 0, 4 and 5 are kept.
            QCOMPARE(cfg().events[2].entries[j], (j >= 1 && j <= 3) ? kEmpty : Entry(j, 0x1F));
        }
        QCOMPARE(Cell(2, 1), QString());
        QCOMPARE(Cell(4, 1), QStringLiteral("+48600000014"));
    }

    void firstFifteenFromRow60StopsAtTheLastEntry() {
        // Slots 1, 4, 7, 10 and 12 stay empty, and slot 20 lies past the first 15.
        cfg().SetPhoneNumber(0, "600000000");
        for (int slot : {2, 3, 5, 6, 8, 9, 11, 13, 14}) {
            cfg().SetPhoneNumber(slot, "600000001");
        }
        cfg().SetPhoneNumber(20, "600000020");
        OpenEvent(3);
        ClickCell(grid_, 59, 1);
        QAction *item = tab_->copyUsersItem(2);
        QCOMPARE(item->text(), QStringLiteral("Pierwszych 15 wpisów"));
        item->trigger();
        // From row 59 only rows 59 to 63 remain, so just the first five defined slots fit, in slot
        // order, as CLIP entries.
        const int copied[5] = {0, 2, 3, 5, 6};
        for (int j = 0; j < 64; ++j) {
            QCOMPARE(cfg().events[3].entries[j], j >= 59 ? Entry(copied[j - 59], 0x1F) : kEmpty);
        }
        QCOMPARE(Cell(63, 3), QStringLiteral("CLIP"));
        QVERIFY(tab_->IsMarked(3));
    }

    void popupEnablingFollowsTheMarks() {
        cfg().SetPhoneNumber(10, "600000000");
        cfg().events[7].entries[0] = Entry(10, 0x1F);
        OpenEvent(0);
        // The menu is prepared for event 0, which is empty, while event 7 alone holds an entry.
        tab_->PreparePopup(0);
        QVERIFY(tab_->pmiKopiujDane()->isEnabled());
        // Only marked events are offered as copy sources: item 7 is enabled, event 1 is unmarked,
        // and event 0 is the event being edited.
        QVERIFY(tab_->sipm(7)->isEnabled());
        QVERIFY(!tab_->sipm(0)->isEnabled());
        QVERIFY(!tab_->sipm(1)->isEnabled());
        QVERIFY(tab_->pmiKasujWszystkie()->isEnabled());
        // Clearing this event needs data in it; event 0 has none yet.
        QVERIFY(!tab_->pmiKasujZdarzenie()->isEnabled());
        QVERIFY(tab_->pmiAllUsers()->isEnabled());
        QCOMPARE(tab_->sipm(0)->text(), QStringLiteral("Pager pożarowy (Bank 3)"));
        QCOMPARE(tab_->sipm(23)->text(), QStringLiteral("Wejście zewnętrzne 6"));

        // Copy event 8's data here: the entries come, the event is marked,
        // "Przepisz wszystkich użytkowników" turns off.
        tab_->sipm(7)->trigger();
        QCOMPARE(cfg().events[0].entries[0], Entry(10, 0x1F));
        tab_->PreparePopup(0);
        QVERIFY(tab_->pmiKasujZdarzenie()->isEnabled());
        // Once event 0 has data, copying all users into it is turned off.
        QVERIFY(!tab_->pmiAllUsers()->isEnabled());

        prompter_.answers << QMessageBox::Yes;
        tab_->pmiKasujWszystkie()->trigger();
        // Clear all is answered Yes, so no event keeps an entry, and the copy and clear items turn
        // off.
        QVERIFY(!cfg().AnyEventAssigned());
        tab_->PreparePopup(0);
        QVERIFY(!tab_->pmiKasujWszystkie()->isEnabled());
        QVERIFY(!tab_->pmiKopiujDane()->isEnabled());
    }

    void outputBoxesFollowTheOutputSettings() {
        cfg().outputModes = 0x1B; // outputs 1, 2 and 4 enabled, output 1 monostable
        cfg().events[5].outputs[0] = 1;
        cfg().events[5].outputs[1] = 1;
        OpenEvent(5);
        QVERIFY(tab_->checkBox(1)->isVisible());
        QVERIFY(tab_->checkBox(1)->isEnabled());
        QVERIFY(tab_->checkBox(1)->isChecked());
        for (int n : {2, 3, 4}) {
            QVERIFY(!tab_->checkBox(n)->isEnabled());
            QVERIFY(!tab_->checkBox(n)->isChecked());
        }
        // The click unchecks box 1, storing 0 for output 1.
        QTest::mouseClick(tab_->checkBox(1), Qt::LeftButton);
        QCOMPARE(int(cfg().events[5].outputs[0]), 0);
        // A disabled box stores 0 for its output.
        QCOMPARE(int(cfg().events[5].outputs[1]), 0);
        // Another event: the boxes show that event's outputs.
        ClickItem(tab_->lvZdarzenia(), 6);
        // Event 6 has no outputs set, so box 1 shows unchecked.
        QVERIFY(!tab_->checkBox(1)->isChecked());
    }
};

QTEST_MAIN(EventTable)
#include "tst_event_table.moc"
