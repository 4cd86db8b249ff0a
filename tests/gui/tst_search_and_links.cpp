// The main window's pages together: F3 opens "Znajdź" from the main window
// and from a second window, the search walks through the phone book; the
// OUT/IN page decides the event output boxes; a phone-book deletion empties
// alarm slots; a pick list taken away by another window or tab stores nothing.
#include "ScriptedPrompter.h"
#include "sim/DeviceModel.h"
#include "sim/SimSerialPort.h"
#include "support/EditorHelpers.h"
#include "ui/app/wMain.h"
#include "ui/common/GridKit.h"
#include "ui/editor/AlarmsPage.h"
#include "ui/editor/EventTab.h"
#include "ui/editor/OutputsPage.h"
#include "ui/editor/PhoneBookPanel.h"
#include "ui/editor/Search.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace zrk71;
using namespace zrk71::test;

namespace {

// Opens the combo's popup by clicking it, picks the entry with that text, then waits until the
// popup has closed again so the next step does not act on an open list. A failed check returns
// from this helper only, and QTest then fails the calling test.
void ChooseInCombo(QComboBox *combo, const QString &text) {
    ClickButton(combo);
    QTRY_VERIFY(combo->view()->isVisible());
    QVERIFY(ChooseInPopup(combo, text));
    QTRY_VERIFY(!combo->view()->isVisible());
}

} // namespace

// Each test gets a new window from init() and loses it in cleanup(). prompter_ records every
// message the window shows and hands back the answers queued in it.
class SearchAndLinks : public QObject {
    Q_OBJECT

    ScriptedPrompter prompter_;
    // Declared after prompter_, so it is destroyed before the prompter whose address it was given.
    std::unique_ptr<TfMain> window_;

    TerminalConfig &cfg() { return window_->config(); }
    // Looked up again on each call; its dialog() is nullptr while no search dialog is open.
    SearchHotkey *hotkey() const { return window_->findChild<SearchHotkey *>(); }
    QTableView *phones() const { return window_->page<PhoneBookPanel>()->sgTelefony(); }
    // What a configuration opened from a file would show.
    void ShowRecord() {
        // Clearing afterwards keeps messages raised while showing out of the test's checks.
        window_->ShowConfiguration();
        prompter_.Clear();
    }
    // Packs a copy, so the caller's configuration stays as it was, then stores the packed image as
    // the saved one before showing it. The window thus starts unmodified with cfg on screen.
    void Reshow(const TerminalConfig &cfg) {
        ParameterImage image{};
        TerminalConfig copy = cfg;
        PackImage(copy, image);
        window_->savedImage() = image;
        ShowRecord();
    }
    // F3 in the widget, then the dialog that opened (nullptr when none did).
    TSearch *PressF3(QWidget *where) {
        QTest::keyClick(where, Qt::Key_F3);
        // Polls up to 100 times at 20 ms, about two seconds, and stops once a dialog exists. If
        // none opens in that time the result is nullptr.
        for (int i = 0; i < 100 && hotkey()->dialog() == nullptr; ++i) {
            QTest::qWait(20);
        }
        return hotkey()->dialog();
    }

  private slots:
    // Waiting until the window is active lets key clicks reach it, and Clear drops anything
    // recorded during start-up.
    void init() {
        prompter_ = ScriptedPrompter();
        window_ = std::make_unique<TfMain>(&prompter_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        prompter_.Clear();
    }
    // Destroying the window here means no dialog or page carries over into the next test.
    void cleanup() { window_.reset(); }

    void f3FromTheMainWindowOpensAnEmptySearch() {
        TSearch *search = PressF3(phones());
        QVERIFY(search != nullptr);
        QTRY_VERIFY(search->isVisible());
        QCOMPARE(search->windowTitle(), QStringLiteral("Znajdź"));
        QCOMPARE(search->windowModality(), Qt::ApplicationModal);
        QCOMPARE(search->searchKind()->currentText(), QStringLiteral("Numer telefonu"));
        QCOMPARE(search->searchKind()->count(), 2);
        QVERIFY(search->fraza()->text().isEmpty());
        QCOMPARE(search->parentWidget(), window_.get());
        // A second F3 while it is open opens no second dialog.
        QTest::keyClick(search->fraza(), Qt::Key_F3);
        QTest::qWait(20);
        QCOMPARE(window_->findChildren<TSearch *>().size(), 1);
        // An empty text is refused.
        ClickButton(search->findButton());
        // Searching with an empty text gives exactly one message and moves nothing.
        QCOMPARE(prompter_.Texts(), QStringList{QStringLiteral("Wprowadź szukany wpis")});
        QCOMPARE(prompter_.shown.first().request.caption, QStringLiteral("ZRK-71 v2.04"));
        QCOMPARE(prompter_.shown.first().request.icon, QMessageBox::NoIcon);
        search->close();
        // Waits until the hotkey has forgotten the closed dialog; otherwise the next PressF3 would
        // return the old one at once.
        QTRY_VERIFY(hotkey()->dialog() == nullptr);
        // Opened again, it starts afresh.
        search = PressF3(window_->pcMain());
        QVERIFY(search != nullptr);
        QVERIFY(search->fraza()->text().isEmpty());
        QCOMPARE(search->position(), 0);
        search->close();
    }

    void f3FromTheInformationWindow() {
        sim::DeviceModel model;
        VirtualClock clock;
        // The window's ports come from a simulated device model and a virtual clock.
        window_->SetPortFactory(sim::SimPortFactory(model, clock, nullptr));
        bool opened = false;
        // Runs while the information dialog is up. F3 is pressed in that dialog, and opened is set
        // only if a visible, modal search appears. accept() then closes the information dialog
        // before the test goes on.
        window_->onInfoShown = [this, &opened](QDialog *info) {
            if (TSearch *search = PressF3(info)) {
                opened = search->isVisible() && search->isModal();
                search->close();
            }
            info->accept();
        };
        ClickButton(window_->button(QStringLiteral("bbOprogramie")));
        QVERIFY(opened);
    }

    void searchWalksThroughMatchesReportsTheEndAndWraps() {
        TerminalConfig c = DefaultConfig();
        // Slots 2, 20 and 40 get "6001002" followed by 10+slot, so slot 20 holds "600100230". All
        // three are named "Ola".
        for (int slot : {2, 20, 40}) {
            c.SetPhoneNumber(slot, ("6001002" + std::to_string(10 + slot)).c_str());
            c.SetUserName(slot, "Ola");
        }
        // Slot 7's lower-case "ola" never shows up among the matches below.
        c.SetUserName(7, "ola");
        Reshow(c);
        TSearch *search = PressF3(phones());
        QVERIFY(search != nullptr);
        ChooseInCombo(search->searchKind(), QStringLiteral("Nazwa kontaktu"));
        QTest::keyClicks(search->fraza(), QStringLiteral("Ola"));

        struct Step {
            int slot;   // -1: "Nie znaleziono wpisu"
            int topRow; // the grid's top visible row afterwards, or -1 for "visible"
        };
        // The walk traced: 2 with the top row left at 0, then 20 and 40, each scrolled to the top.
        // Then comes "Nie znaleziono wpisu" with position back at 0 and the view left at row 40.
        // Finally the search wraps to 2, which only has to be in view.
        const Step steps[] = {{2, 0}, {20, 20}, {40, 40}, {-1, 40}, {2, -1}};
        for (const Step &step : steps) {
            prompter_.Clear();
            ClickButton(search->findButton());
            if (step.slot < 0) {
                QCOMPARE(prompter_.Texts(), QStringList{QStringLiteral("Nie znaleziono wpisu")});
                QCOMPARE(search->position(), 0);
            } else {
                QVERIFY(prompter_.shown.isEmpty());
                const QItemSelection ranges = phones()->selectionModel()->selection();
                QCOMPARE(ranges.size(), 1);
                QCOMPARE(ranges.first().top(), step.slot);
                QCOMPARE(ranges.first().bottom(), step.slot);
                // Only column 1 of the found row is selected, even when searching by name.
                QCOMPARE(ranges.first().left(), 1);
                QCOMPARE(ranges.first().right(), 1);
                // After a match the position is the slot after it, where the next click resumes.
                QCOMPARE(search->position(), step.slot + 1);
            }
            if (step.topRow >= 0) {
                QCOMPARE(phones()->rowAt(0), step.topRow);
            } else {
                const QRect cell = phones()->visualRect(phones()->model()->index(step.slot, 1));
                QVERIFY(phones()->viewport()->rect().contains(cell));
            }
        }

        // By number: the nine stored digits exactly; the slot is found.
        ChooseInCombo(search->searchKind(), QStringLiteral("Numer telefonu"));
        // Only the exact nine digits of slot 20 match. With the +48 prefix, or as the bare prefix
        // "6001", the search reports no entry.
        for (const char *text : {"+48600100230", "6001", "600100230"}) {
            search->fraza()->clear();
            QTest::keyClicks(search->fraza(), QString::fromLatin1(text));
            prompter_.Clear();
            ClickButton(search->findButton());
            const bool found = qstrcmp(text, "600100230") == 0;
            QCOMPARE(prompter_.shown.isEmpty(), found);
            if (found) {
                QCOMPARE(phones()->currentIndex().row(), 20);
            }
        }
        search->close();
    }

    // The modal dialog keeps the user from switching pages: the page of the
    // slot found comes to the front by itself.
    void slotFoundFromAnotherPageComesIntoSight() {
        TerminalConfig c = DefaultConfig();
        c.SetPhoneNumber(40, "600100240");
        Reshow(c);
        // Tab 1 of pcMain hides the phone grid, so the match lies on a page that is not in front.
        ClickTab(window_->pcMain(), 1);
        QVERIFY(!phones()->isVisible());
        TSearch *search = PressF3(window_->page<EventTab>()->lvZdarzenia());
        QVERIFY(search != nullptr);
        QTest::keyClicks(search->fraza(), QStringLiteral("600100240"));
        ClickButton(search->findButton());
        QVERIFY(prompter_.shown.isEmpty());
        // The match brought tab 0 back to the front and scrolled slot 40 to the top.
        QCOMPARE(window_->pcMain()->currentIndex(), 0);
        QVERIFY(phones()->isVisible());
        QCOMPARE(phones()->currentIndex().row(), 40);
        QCOMPARE(phones()->rowAt(0), 40);
        search->close();
    }

    // A new text or kind starts again from the first slot; the same search
    // goes on after its last match.
    void changedSearchStartsAgainFromTheFirstSlot() {
        // Slots 2 and 61 share a name and slot 40 has only a number. The name search must
        // therefore begin at slot 2 even though the number search last stopped at 40.
        TerminalConfig c = DefaultConfig();
        c.SetPhoneNumber(2, "600100202");
        c.SetUserName(2, "Nowak Anna");
        c.SetPhoneNumber(40, "600100240");
        c.SetPhoneNumber(61, "600100261");
        c.SetUserName(61, "Nowak Anna");
        Reshow(c);
        TSearch *search = PressF3(phones());
        QVERIFY(search != nullptr);
        QTest::keyClicks(search->fraza(), QStringLiteral("600100240"));
        ClickButton(search->findButton());
        QCOMPARE(phones()->currentIndex().row(), 40);

        ChooseInCombo(search->searchKind(), QStringLiteral("Nazwa kontaktu"));
        // Ctrl+A selects the old text so the typing replaces it.
        QTest::keyClick(search->fraza(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(search->fraza(), QStringLiteral("Nowak Anna"));
        // Order traced: 2, then 61, then "not found", then a wrap back to 2.
        for (const int slot : {2, 61, -1, 2}) {
            prompter_.Clear();
            ClickButton(search->findButton());
            if (slot < 0) {
                QCOMPARE(prompter_.Texts(), QStringList{QStringLiteral("Nie znaleziono wpisu")});
            } else {
                QVERIFY(prompter_.shown.isEmpty());
                QCOMPARE(phones()->currentIndex().row(), slot);
            }
        }
        // After slot 2, a number search starts at slot 0 and finds slot 2 again.
        ChooseInCombo(search->searchKind(), QStringLiteral("Numer telefonu"));
        QTest::keyClick(search->fraza(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(search->fraza(), QStringLiteral("600100202"));
        // The kind and text changed, so the search starts again from slot 0 and finds slot 2,
        // although that was also the last match.
        ClickButton(search->findButton());
        QCOMPARE(phones()->currentIndex().row(), 2);
        search->close();
    }

    void eventOutputBoxesFollowTheOutputsPage() {
        ClickTab(window_->pcParams(), 1);
        OutputsPage *outputs = window_->page<OutputsPage>();
        // Output 2 is switched on and made monostable. Output 3 is switched on and left bistable.
        ClickIndicator(outputs->cbOut(2));
        ClickIndicator(outputs->rbOutM(2));
        ClickIndicator(outputs->cbOut(3)); // enabled, bistable

        ClickTab(window_->pcMain(), 1);
        EventTab *events = window_->page<EventTab>();
        // With event 4 selected, only output 2's box is usable. Output 3 is bistable and output 1
        // is off, so both of their boxes stay disabled.
        ClickItem(events->lvZdarzenia(), 4);
        QVERIFY(events->checkBox(2)->isEnabled());
        QVERIFY(!events->checkBox(3)->isEnabled());
        QVERIFY(!events->checkBox(1)->isEnabled());
        ClickButton(events->checkBox(2));
        // checkBox(2) writes outputs[1]: box n stores into index n-1.
        QCOMPARE(int(cfg().events[4].outputs[1]), 1);

        // Turned off with Yes to the question, the output leaves the event.
        ClickTab(window_->pcMain(), 0);
        // The answer is queued before the click because the question comes while the click is
        // handled.
        prompter_.answers << QMessageBox::Yes;
        ClickIndicator(outputs->cbOut(2));
        // The question names the event by its number plus one: event index 4 is listed as 5.
        QCOMPARE(prompter_.Texts(), QStringList{QStringLiteral(
                                        "Wyjście nie będzie reagowało na zdarzenia:\r\n5\r\n\t  "
                                        "Czy chcesz je wyłączyć ?")});
        QCOMPARE(int(cfg().events[4].outputs[1]), 0);
        ClickTab(window_->pcMain(), 1);
        ClickItem(events->lvZdarzenia(), 4);
        QVERIFY(!events->checkBox(2)->isEnabled());
        QVERIFY(!events->checkBox(2)->isChecked());
    }

    // A pick list laid over a cell of "Alarmy" or "Zdarzenia" that closes
    // without a choice stores nothing, whatever takes it away: Escape, F3 and
    // the search dialog, another window, a click on another tab. The page is
    // then left and opened again, which refills every pick list.
    void interruptedPickListStoresNothing_data() {
        // Two grids times four ways gives eight data rows.
        QTest::addColumn<bool>("alarms");
        QTest::addColumn<QString>("how");
        for (const bool alarms : {true, false}) {
            const char *grid = alarms ? "alarm number" : "event entry";
            for (const char *how : {"Escape", "F3", "window", "tab"}) {
                QTest::addRow("%s, %s", grid, how) << alarms << QString::fromLatin1(how);
            }
        }
    }
    void interruptedPickListStoresNothing() {
        QFETCH(bool, alarms);
        QFETCH(QString, how);
        TerminalConfig c = DefaultConfig();
        c.SetPhoneNumber(0, "600100200");
        c.SetUserName(0, "Kowalski Jan");
        c.SetPhoneNumber(1, "600100201");
        Reshow(c);
        QTabWidget *tabs = alarms ? window_->pcParams() : window_->pcMain();
        // home is the tab holding the grid; other is the tab switched to and back.
        const int home = alarms ? 2 : 1;  // "Alarmy" or "Zdarzenia"
        const int other = alarms ? 1 : 0; // "OUT/IN" or "Konfiguracja"
        if (!alarms) {
            ClickTab(window_->pcMain(), 1);
        } else {
            ClickTab(window_->pcParams(), 2);
        }
        QTableView *grid = nullptr;
        QComboBox *list = nullptr;
        if (alarms) {
            grid = window_->page<AlarmsPage>()->sgAlarmNr();
            list = window_->page<AlarmsPage>()->cbAlPhones();
        } else {
            EventTab *events = window_->page<EventTab>();
            // Event 9 is selected first, so the event grid shows that event's entries.
            ClickItem(events->lvZdarzenia(), 9);
            grid = events->sgZdarzenia();
            list = events->cbPhones();
        }
        // Saved image kept, to prove below that nothing was stored.
        const ParameterImage before = window_->savedImage();
        // A double click on row 2, column 1 lays the pick list over that cell.
        DoubleClickCell(grid, 2, 1);
        QTRY_VERIFY(list->view()->isVisible());

        std::unique_ptr<QWidget> stranger;
        // The "tab" row does nothing in this branch; only the tab switch that every row makes
        // below takes its list away.
        if (how == QLatin1String("Escape")) {
            QTest::keyClick(list->view(), Qt::Key_Escape);
        } else if (how == QLatin1String("F3")) {
            TSearch *search = PressF3(list->view());
            QVERIFY(search != nullptr);
            QTRY_VERIFY(search->isVisible());
            QTest::keyClick(search->fraza(), Qt::Key_Escape);
            QTRY_VERIFY(hotkey()->dialog() == nullptr);
        } else if (how == QLatin1String("window")) {
            stranger = std::make_unique<QWidget>();
            stranger->show();
            stranger->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(stranger.get()));
            // The stranger window takes activation and is then destroyed, and the main window is
            // activated again.
            stranger.reset();
            window_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        }
        ClickTab(tabs, other);
        QCOMPARE(tabs->currentIndex(), other);
        ClickTab(tabs, home);
        QCOMPARE(tabs->currentIndex(), home);
        // A short wait lets queued events from the tab switch run before the checks.
        QTest::qWait(20);

        QVERIFY(!list->isVisible());
        // An empty alarm slot still shows "+48"; an empty event entry shows nothing.
        QCOMPARE(CellText(grid, 2, 1), alarms ? QStringLiteral("+48") : QString());
        QCOMPARE(CellText(grid, 2, 2), QString());
        if (alarms) {
            // 0xFF is the value the other checks in this document expect for an empty slot.
            QCOMPARE(int(cfg().alarmNumbers[2]), 0xFF);
        } else {
            QCOMPARE(int(cfg().events[9].entries[2].phoneIndex), 0xFF);
        }
        // Settings gathered from the pages must still match the saved image exactly.
        window_->GatherSettings();
        QVERIFY(!window_->IsModified());
        QVERIFY(window_->savedImage() == before);

        // The list opened again still stores what is picked.
        if (!alarms) {
            // The return to the Zdarzenia tab refilled the lists, so event 9 is selected again
            // before its grid is used.
            ClickItem(window_->page<EventTab>()->lvZdarzenia(), 9);
        }
        DoubleClickCell(grid, 2, 1);
        QTRY_VERIFY(list->view()->isVisible());
        // "+48600100201" is slot 1's number, so index 1 is expected in the configuration.
        QVERIFY(ChooseInPopup(list, QStringLiteral("+48600100201")));
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(CellText(grid, 2, 1), QStringLiteral("+48600100201"));
        QCOMPARE(alarms ? int(cfg().alarmNumbers[2]) : int(cfg().events[9].entries[2].phoneIndex),
                 1);
    }

    void phoneBookDeletionEmptiesAlarmSlots() {
        TerminalConfig c = DefaultConfig();
        // Slots 0 to 9 get "60010020" followed by the slot, and only slot 9 gets a name.
        for (int slot = 0; slot < 10; ++slot) {
            c.SetPhoneNumber(slot, ("60010020" + std::to_string(slot)).c_str());
        }
        c.SetUserName(9, "Ewa");
        // Alarm slots 0 to 4 point at phone slots 4, 5, 6, 9 and 4.
        const int named[5] = {4, 5, 6, 9, 4};
        for (int s = 0; s < 5; ++s) {
            c.alarmNumbers[s] = static_cast<std::uint8_t>(named[s]);
        }
        Reshow(c);
        ClickTab(window_->pcParams(), 2);
        QTableView *alarms = window_->page<AlarmsPage>()->sgAlarmNr();
        QCOMPARE(CellText(alarms, 3, 2), QStringLiteral("Ewa"));

        // Rows 5 to 7 of the phone book, Delete, Yes.
        ClickCell(phones(), 4, 1);
        // Shift-click extends the selection from row 4 to row 6, the 5th to 7th rows as counted
        // from one.
        QTest::mouseClick(phones()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          CellCentre(phones(), 6, 1));
        prompter_.answers << QMessageBox::Yes;
        QTest::keyClick(phones(), Qt::Key_Delete);
        // Every alarm slot that pointed at 4, 5 or 6 is emptied and slot 3 keeps 9. Slot 5, never
        // set, stays 0xFF.
        const QList<int> expected = {0xFF, 0xFF, 0xFF, 9, 0xFF, 0xFF};
        // Builds a list from the first six alarm slots, read straight from the array.
        QCOMPARE(QList<int>(cfg().alarmNumbers, cfg().alarmNumbers + 6), expected);
        for (int s : {0, 1, 2, 4}) {
            QCOMPARE(CellText(alarms, s, 1), QStringLiteral("+48"));
        }
        QCOMPARE(CellText(alarms, 3, 1), QStringLiteral("+48600100209"));

        // A renamed user shows in the alarm rows at once.
        PhoneBookPanel *book = window_->page<PhoneBookPanel>();
        // A double click on row 9, column 2 opens the name editor for Ewa's slot.
        DoubleClickCell(phones(), 9, 2);
        QTest::keyClick(book->eUser(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(book->eUser(), QStringLiteral("Ewa K"));
        QTest::keyClick(book->eUser(), Qt::Key_Return);
        QCOMPARE(CellText(alarms, 3, 2), QStringLiteral("Ewa K"));
    }
};

// QTEST_MAIN builds the application and runs each private slot with init() and cleanup() around
// it. The moc include supplies the meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(SearchAndLinks)
#include "tst_search_and_links.moc"
