// The phone book and SMS grids edited through their in-place editors.
#include "ScriptedPrompter.h"
#include "support/EditorHelpers.h"
#include "ui/app/wMain.h"
#include "ui/common/GridKit.h"
#include "ui/common/InPlace.h"
#include "ui/editor/EventTab.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/editor/PhoneBookPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace zrk71;
using namespace zrk71::test;

namespace {
// The message texts below must match the panel's prompts character for character, spaces and line
// breaks included, because the tests compare prompter_.Texts() against them. This one is expected
// with a critical icon whenever a typed number is refused.
const QString kInvalidNumber = QStringLiteral("Wprowadzony numer nie jest prawidłowy.");
// Expected with a warning icon both when a number already in another slot is typed and when a user
// name equals another slot's name, the empty name included.
const QString kDuplicate =
    QStringLiteral("Podany numer już istnieje.\n Czy chcesz wpisać go kolejny raz ?");
// Asked both by the Delete key over selected phone rows and by emptying a used number inside the
// editor; the answer queued in the prompter decides whether anything is cleared.
const QString kDeletePhones =
    QStringLiteral("Kasowanie numerów telefonów powoduje utratę danych w zdarzeniach "
                   "korzystających z tych numerów.\nChcesz kontynuować ?");
const QString kDeleteSms = QStringLiteral("Kasowanie treści sms powoduje utratę danych w "
                                          "zdarzeniach korzystających z tych treści.\nChcesz "
                                          "kontynuować ?");
// Shown instead of opening the name editor when the slot has no number yet.
const QString kUserNeedsNumber = QStringLiteral(
    "Aby wprowadzić opis użytkownika należy najpierw zdefiniować jego numer telefonu.");

// Narrows both arguments to one byte, so a value above 255 would wrap. The tests use Entry(0xFF,
// 0xFF) as the value an emptied event entry is expected to hold.
EventEntry Entry(int slot, int service) {
    return EventEntry{static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(service)};
}
} // namespace

// Each test function gets a fresh main window from init() and loses it in cleanup(), so no test
// sees another's edits.
class PhoneBookEditing : public QObject {
    Q_OBJECT

  private:
    // Tests queue replies in answers before the action that asks, then read shown and Texts()
    // afterwards. Declared before window_, so it is destroyed after the window that holds a
    // pointer to it.
    ScriptedPrompter prompter_;
    std::unique_ptr<TfMain> window_;
    // Both pointers reach into window_ and are only valid until it is reset. init() sets them
    // again for each test.
    PhoneBookPanel *panel_ = nullptr;
    QTableView *phones_ = nullptr;

    // Goes through window_, so it must not be called after window_ has been reset.
    TerminalConfig &cfg() { return window_->config(); }
    // In the phone grid, column 1 holds the number with its +48 prefix, column 2 the name and
    // column 3 the VIP mark.
    QString Cell(int row, int col) const { return CellText(phones_, row, col); }
    // Some numbers and names already in the phone book.
    void Seed() {
        // Slots 0 and 2 are used and only slot 2 is VIP; the other slots stay free. Tests rely on
        // this for the TAK/NIE marks and for 600100200 being a duplicate.
        cfg().SetPhoneNumber(0, "600100200");
        cfg().SetUserName(0, "Adam");
        cfg().SetPhoneNumber(2, "600300400");
        cfg().SetUserName(2, "Ewa");
        cfg().vipFlags[2] = 1;
        // The config was changed directly rather than through the panel, so the grids must be
        // redrawn to show it.
        panel_->PrintPhonesAndSMS();
    }

  private slots:
    // The prompter is replaced before the window is built, so the window gets an empty script.
    void init() {
        prompter_ = ScriptedPrompter();
        window_ = std::make_unique<TfMain>(&prompter_);
        window_->show();
        // Waiting for activation lets the later hasFocus() checks hold.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        panel_ = window_->page<PhoneBookPanel>();
        phones_ = panel_->sgTelefony();
        Seed();
        // Drops anything recorded while seeding, so every test starts with shown empty.
        prompter_.Clear();
    }
    void cleanup() {
        // windowGoesCleanlyWithAnEditorOpen already resets window_ itself.
        if (!window_) {
            return;
        }
        // With nothing queued, any question raised while the window goes, such as an open editor
        // committing, gets No.
        prompter_.fallbackAnswer = QMessageBox::No;
        // Ensures the window is deleted only by window_.reset() and never also by Qt.
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        window_->hide();
        window_.reset();
    }

    // Row 5 is a free slot: its number cell shows the prefix alone, and both its name and VIP
    // cells are empty. A used slot shows NIE rather than nothing.
    void freeSlotShowsPrefixAlone() {
        QCOMPARE(Cell(5, 1), QStringLiteral("+48"));
        QCOMPARE(Cell(5, 2), QString());
        QCOMPARE(Cell(5, 3), QString());
        QCOMPARE(Cell(2, 3), QStringLiteral("TAK"));
        QCOMPARE(Cell(0, 3), QStringLiteral("NIE"));
    }

    // A double-click opens mePhone over the cell with focus. The nine digits are stored without
    // the prefix, and the grid adds the prefix back. A newly filled slot reads NIE, and no message
    // is shown.
    void typedNumberIsStoredOnEnter() {
        DoubleClickCell(phones_, 5, 1);
        QVERIFY(panel_->mePhone()->isVisible());
        QVERIFY(panel_->mePhone()->hasFocus());
        TypeText(panel_->mePhone(), QStringLiteral("601234567"));
        QTest::keyClick(panel_->mePhone(), Qt::Key_Return);
        QVERIFY(!panel_->mePhone()->isVisible());
        QCOMPARE(QString::fromLatin1(cfg().PhoneNumber(5)), QStringLiteral("601234567"));
        QCOMPARE(Cell(5, 1), QStringLiteral("+48601234567"));
        QCOMPARE(Cell(5, 3), QStringLiteral("NIE"));
        QVERIFY(prompter_.shown.isEmpty());
        // The new number is offered by the event table's pick list at once.
        QVERIFY(window_->page<EventTab>()->cbPhones()->findText(QStringLiteral("+48601234567")) >=
                0);
    }

    // The editor opens on the stored number with its prefix and with the whole text selected, so
    // typing replaces it. The keypad Enter commits like Return.
    void typedNumberReplacesTheStoredOne() {
        DoubleClickCell(phones_, 0, 1);
        QCOMPARE(panel_->mePhone()->displayText(), QStringLiteral("+48600100200"));
        TypeText(panel_->mePhone(), QStringLiteral("700000001"));
        QTest::keyClick(panel_->mePhone(), Qt::Key_Enter);
        QCOMPARE(QString::fromLatin1(cfg().PhoneNumber(0)), QStringLiteral("700000001"));
    }

    // Escape hides the editor without storing, redrawing or asking anything.
    void escapeDiscards() {
        DoubleClickCell(phones_, 0, 1);
        TypeText(panel_->mePhone(), QStringLiteral("7"));
        QTest::keyClick(panel_->mePhone(), Qt::Key_Escape);
        QVERIFY(!panel_->mePhone()->isVisible());
        QCOMPARE(QString::fromLatin1(cfg().PhoneNumber(0)), QStringLiteral("600100200"));
        QCOMPARE(Cell(0, 1), QStringLiteral("+48600100200"));
        QVERIFY(prompter_.shown.isEmpty());
    }

    // The window closed while an SMS editor is open (the program ending, or
    // a test stopped half-way): the editor commits as it goes, and what it
    // reports to is still there (a slip shows as a sanitizer's abort here).
    void windowGoesCleanlyWithAnEditorOpen() {
        // Nothing is asserted after the reset: the test passes when destroying the window with
        // typed, uncommitted text does not crash. cleanup() then returns early.
        DoubleClickCell(panel_->sgSMS(), 1, 1);
        QVERIFY(panel_->eSMS()->isVisible());
        TypeText(panel_->eSMS(), QStringLiteral("Pozar"));
        window_.reset();
    }

    void leavingTheEditorCommits() {
        DoubleClickCell(phones_, 7, 1);
        TypeText(panel_->mePhone(), QStringLiteral("511222333"));
        // Focus moving to a widget on another page commits like Return and hides the editor.
        window_->page<GeneralSettingsTab>()->meCodePIN()->setFocus(Qt::MouseFocusReason);
        QVERIFY(!panel_->mePhone()->isVisible());
        QCOMPARE(QString::fromLatin1(cfg().PhoneNumber(7)), QStringLiteral("511222333"));
    }

    // Tab and a click on another cell of the grid leave the editor as any
    // other leaving does: a valid number is stored, a refused one keeps the
    // editor open over its own cell, with one message.
    void leavingByTabOrAnotherCell_data() {
        // tab picks the Tab key over a click on row 4; refused rows type eight digits, one short
        // of a full number.
        QTest::addColumn<bool>("tab");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("Tab, valid") << true << "511222333" << false;
        QTest::newRow("Tab, eight digits") << true << "51122233" << true;
        QTest::newRow("another cell, valid") << false << "511222333" << false;
        QTest::newRow("another cell, eight digits") << false << "51122233" << true;
    }
    void leavingByTabOrAnotherCell() {
        QFETCH(bool, tab);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        DoubleClickCell(phones_, 7, 1);
        TypeText(panel_->mePhone(), typed);
        if (tab) {
            QTest::keyClick(panel_->mePhone(), Qt::Key_Tab);
        } else {
            // A click on another cell of the grid. In the refused rows, slot 4 stays empty
            // afterwards, so the click does not move the editing there.
            ClickCell(phones_, 4, 2);
        }
        if (!refused) {
            QVERIFY(prompter_.shown.isEmpty());
            QVERIFY(!panel_->mePhone()->isVisible());
            QCOMPARE(QString::fromLatin1(cfg().PhoneNumber(7)), QStringLiteral("511222333"));
            QCOMPARE(Cell(7, 1), QStringLiteral("+48511222333"));
            return;
        }
        // Exactly one message, whichever way the editor was left.
        QCOMPARE(prompter_.Texts(), QStringList{kInvalidNumber});
        QVERIFY(panel_->mePhone()->isVisible());
        QVERIFY(panel_->mePhone()->hasFocus());
        // The editor's top still matches row 7's cell, not the clicked row 4.
        QCOMPARE(panel_->mePhone()->geometry().top(),
                 phones_->visualRect(phones_->model()->index(7, 1)).top());
        // The whole text is selected: nine digits typed over it and Enter
        // store them into the edited slot.
        TypeText(panel_->mePhone(), QStringLiteral("511222333"));
        QTest::keyClick(panel_->mePhone(), Qt::Key_Return);
        QVERIFY(!panel_->mePhone()->isVisible());
        // Still one message: the valid retry asks nothing more.
        QCOMPARE(prompter_.shown.size(), 1);
        QCOMPARE(QString::fromLatin1(cfg().PhoneNumber(7)), QStringLiteral("511222333"));
        QCOMPARE(QString::fromLatin1(cfg().PhoneNumber(4)), QString());
    }

    void eightDigitsAreRefusedOnceAndTheEditorStaysOpenSelected() {
        DoubleClickCell(phones_, 0, 1);
        TypeText(panel_->mePhone(), QStringLiteral("60010020"));
        // The display keeps a blank where the ninth digit would go.
        QCOMPARE(panel_->mePhone()->displayText(), QStringLiteral("+4860010020 "));
        QTest::keyClick(panel_->mePhone(), Qt::Key_Return);
        QCOMPARE(prompter_.Texts(), QStringList{kInvalidNumber});
        // The refusal uses the critical icon, unlike the warning used for duplicates.
        QCOMPARE(prompter_.shown.first().request.icon, QMessageBox::Critical);
        QVERIFY(panel_->mePhone()->isVisible());
        QVERIFY(panel_->mePhone()->hasFocus());
        // Everything is selected again, so the next typing replaces the refused text.
        QCOMPARE(panel_->mePhone()->selectedText(), panel_->mePhone()->displayText());
        QCOMPARE(QString::fromLatin1(cfg().PhoneNumber(0)), QStringLiteral("600100200"));
        QCOMPARE(Cell(0, 1), QStringLiteral("+48600100200"));
        // Escape then leaves without storing and without a second message.
        QTest::keyClick(panel_->mePhone(), Qt::Key_Escape);
        QVERIFY(!panel_->mePhone()->isVisible());
        QCOMPARE(prompter_.shown.size(), 1);
        QCOMPARE(QString::fromLatin1(cfg().PhoneNumber(0)), QStringLiteral("600100200"));
    }

    // answer replies to the duplicate question. No leaves slot 3 empty; Yes stores the repeated
    // number.
    void duplicateNumberAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("No keeps the slot") << int(QMessageBox::No) << QString();
        QTest::newRow("Yes stores the duplicate")
            << int(QMessageBox::Yes) << QStringLiteral("600100200");
    }
    void duplicateNumberAsks() {
        QFETCH(int, answer);
        QFETCH(QString, stored);
        // The answer must be queued before Return, since the question is asked during the commit.
        prompter_.answers << QMessageBox::StandardButton(answer);
        DoubleClickCell(phones_, 3, 1);
        TypeText(panel_->mePhone(), QStringLiteral("600100200"));
        QTest::keyClick(panel_->mePhone(), Qt::Key_Return);
        QCOMPARE(prompter_.Texts(), QStringList{kDuplicate});
        QCOMPARE(prompter_.shown.first().request.icon, QMessageBox::Warning);
        QVERIFY(!panel_->mePhone()->isVisible());
        QCOMPARE(QString::fromLatin1(cfg().PhoneNumber(3)), stored);
        // An empty slot gives just the prefix, so "+48" plus an empty string covers the No row.
        QCOMPARE(Cell(3, 1), QStringLiteral("+48") + stored);
    }

    void emptyingAUsedNumberAsksAndCascades_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(QMessageBox::Yes);
        QTest::newRow("No") << int(QMessageBox::No);
    }
    void emptyingAUsedNumberAsksAndCascades() {
        QFETCH(int, answer);
        const bool yes = answer == QMessageBox::Yes;
        // References to slot 2 with different service values, one in another event, and one
        // reference to slot 0 that must survive the cascade.
        cfg().events[0].entries[0] = Entry(2, 0x1F);
        cfg().events[0].entries[1] = Entry(0, 0x23);
        cfg().events[23].entries[63] = Entry(2, 0x45);
        cfg().alarmNumbers[0] = 2;
        cfg().alarmNumbers[1] = 0;
        cfg().alarmNumbers[15] = 2;
        // A full snapshot, so the No row can prove that nothing at all changed.
        const TerminalConfig before = cfg();
        prompter_.answers << QMessageBox::StandardButton(answer);

        DoubleClickCell(phones_, 2, 1);
        QTest::keyClick(panel_->mePhone(), Qt::Key_Delete); // the whole text is selected
        // The prefix stays, followed by nine blanks for the removed digits.
        QCOMPARE(panel_->mePhone()->displayText(), QStringLiteral("+48         "));
        QTest::keyClick(panel_->mePhone(), Qt::Key_Return);

        // Emptying a used number asks the same question as the Delete key, not the invalid-number
        // message.
        QCOMPARE(prompter_.Texts(), QStringList{kDeletePhones});
        QVERIFY(!panel_->mePhone()->isVisible());
        if (!yes) {
            QVERIFY(cfg() == before);
            QCOMPARE(Cell(2, 1), QStringLiteral("+48600300400"));
            return;
        }
        // On Yes, the slot loses its number, name and VIP flag together.
        QCOMPARE(QString::fromLatin1(cfg().PhoneNumber(2)), QString());
        QCOMPARE(QString::fromLatin1(cfg().UserName(2)), QString());
        QCOMPARE(int(cfg().vipFlags[2]), 0);
        // Entries naming slot 2 become (0xFF, 0xFF) whatever their service value; the slot 0 entry
        // is untouched.
        QCOMPARE(cfg().events[0].entries[0], Entry(0xFF, 0xFF));
        QCOMPARE(cfg().events[0].entries[1], Entry(0, 0x23));
        QCOMPARE(cfg().events[23].entries[63], Entry(0xFF, 0xFF));
        // The alarm numbers naming the slot go too, as with the Delete key.
        QCOMPARE(int(cfg().alarmNumbers[0]), 0xFF);
        // alarmNumbers[1] names slot 0, so it stays.
        QCOMPARE(int(cfg().alarmNumbers[1]), 0);
        QCOMPARE(int(cfg().alarmNumbers[15]), 0xFF);
        QCOMPARE(Cell(2, 1), QStringLiteral("+48"));
        QCOMPARE(Cell(2, 2), QString());
        // An emptied slot shows no VIP mark, like a free one.
        QCOMPARE(Cell(2, 3), QString());
    }

    void deleteKeyEmptiesSelectedRowsWithCascades() {
        for (int i = 4; i <= 7; ++i) {
            // Fills slots 4 to 7 with "600000004" through "600000007".
            cfg().SetPhoneNumber(i, ("60000000" + std::to_string(i)).c_str());
        }
        cfg().events[3].entries[0] = Entry(4, 0x1F);
        cfg().events[3].entries[1] = Entry(6, 0x8F);
        cfg().events[3].entries[2] = Entry(7, 0x1F);
        cfg().alarmNumbers[3] = 5;
        cfg().alarmNumbers[4] = 7;
        // Redraws only the phone grid after the direct edits.
        panel_->PrintPhoneBook();
        prompter_.answers << QMessageBox::Yes;
        ClickCell(phones_, 4, 1);
        // A shift-click on row 6 extends the selection from row 4, so rows 4 to 6 are selected.
        QTest::mouseClick(phones_->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          CellCentre(phones_, 6, 2));
        QTest::keyClick(phones_, Qt::Key_Delete);
        // One question for the whole selection.
        QCOMPARE(prompter_.Texts(), QStringList{kDeletePhones});
        for (int i = 4; i <= 6; ++i) {
            QCOMPARE(QString::fromLatin1(cfg().PhoneNumber(i)), QString());
            QCOMPARE(Cell(i, 1), QStringLiteral("+48"));
        }
        // Row 7 was outside the selection, so its number and every reference to it stay.
        QCOMPARE(QString::fromLatin1(cfg().PhoneNumber(7)), QStringLiteral("600000007"));
        QCOMPARE(cfg().events[3].entries[0], Entry(0xFF, 0xFF));
        QCOMPARE(cfg().events[3].entries[1], Entry(0xFF, 0xFF));
        QCOMPARE(cfg().events[3].entries[2], Entry(7, 0x1F));
        // alarmNumbers[3] named slot 5, inside the range, so it is cleared; alarmNumbers[4] named
        // slot 7 and stays.
        QCOMPARE(int(cfg().alarmNumbers[3]), 0xFF);
        QCOMPARE(int(cfg().alarmNumbers[4]), 7);
    }

    // Slot 9 is free. Its name cell refuses to open the editor and explains why.
    void userNameNeedsANumber() {
        DoubleClickCell(phones_, 9, 2);
        QCOMPARE(prompter_.Texts(), QStringList{kUserNeedsNumber});
        QVERIFY(!panel_->eUser()->isVisible());
        DoubleClickCell(phones_, 9, 3); // VIP of a free slot: nothing
        // The VIP cell of a free slot neither asks nor toggles.
        QCOMPARE(prompter_.shown.size(), 1);
        QCOMPARE(int(cfg().vipFlags[9]), 0);
    }

    void userNameKeepsWindows1250AndRefusesOtherCharacters() {
        DoubleClickCell(phones_, 2, 2);
        QVERIFY(panel_->eUser()->isVisible());
        QCOMPARE(panel_->eUser()->text(), QStringLiteral("Ewa"));
        QTest::keyClick(panel_->eUser(), Qt::Key_Backspace); // the whole text is selected
        TypeText(panel_->eUser(), QStringLiteral("Łukasz Żółć"));
        TypeText(panel_->eUser(), QStringLiteral("你")); // no Windows-1250 byte
        QCOMPARE(panel_->eUser()->text(), QStringLiteral("Łukasz Żółć"));
        // The emoji is left out, and the field stops at 20 characters: 11 from "Łukasz Żółć" plus
        // 9 from "ąęśćńźżół", so the euro sign never gets in.
        TypeText(panel_->eUser(), QStringLiteral("😀ąęśćńźżół€"));
        QCOMPARE(panel_->eUser()->text().size(), 20); // 20 bytes
        QTest::keyClick(panel_->eUser(), Qt::Key_Return);
        // The name is stored as one Windows-1250 byte per character, and the grid decodes it back
        // for display.
        QCOMPARE(QByteArray(cfg().UserName(2)),
                 QByteArray("\xA3ukasz \xAF\xF3\xB3\xE6\xB9\xEA\x9C\xE6\xF1\x9F\xBF\xF3\xB3"));
        QCOMPARE(Cell(2, 2), QStringLiteral("Łukasz Żółćąęśćńźżół"));
    }

    void emptiedUserNameAsksTheDuplicateQuestion() {
        // Other slots have empty names: an empty name is a duplicate too.
        DoubleClickCell(phones_, 0, 2);
        // Delete clears the selected name. The empty name matches other slots, so the duplicate
        // question comes, and with no answer queued the name stays as it was.
        QTest::keyClick(panel_->eUser(), Qt::Key_Delete);
        QTest::keyClick(panel_->eUser(), Qt::Key_Return);
        QCOMPARE(prompter_.Texts(), QStringList{kDuplicate});
        QCOMPARE(QString::fromLatin1(cfg().UserName(0)), QStringLiteral("Adam"));
        QVERIFY(!panel_->eUser()->isVisible());
    }

    void toggleVip() {
        // A double-click in the VIP column toggles slot 0 from 0 to 1 at once, with no editor.
        DoubleClickCell(phones_, 0, 3);
        QCOMPARE(int(cfg().vipFlags[0]), 1);
        QCOMPARE(Cell(0, 3), QStringLiteral("TAK"));
        ClickCell(phones_, 0, 3);
        // Return over a selected VIP cell does not toggle it back and asks nothing.
        QTest::keyClick(phones_, Qt::Key_Return); // Enter in the VIP column: nothing
        QCOMPARE(int(cfg().vipFlags[0]), 1);
        QVERIFY(prompter_.shown.isEmpty());
    }

    // A character the SMS text cannot hold is left out where it is typed or
    // pasted, the rest stays, and the line under the grid says why; the
    // clipboard is the user's and stays as it was.
    void smsEditorLeavesOutCodesFrom128AndSaysWhy() {
        QTableView *sms = panel_->sgSMS();
        DoubleClickCell(sms, 3, 1);
        QLineEdit *editor = panel_->eSMS();
        const QLabel *hint = panel_->smsHint();
        QVERIFY(editor->isVisible());
        // An empty text leaves 40 characters; "Alarm" takes 5, leaving 35.
        QCOMPARE(hint->text(), QStringLiteral("Pozostało znaków: 40"));
        TypeText(editor, QStringLiteral("Alarm"));
        QCOMPARE(hint->text(), QStringLiteral("Pozostało znaków: 35"));
        // The space is taken and ż is refused, leaving 34. The hint names the refused character.
        TypeText(editor, QStringLiteral(" ż"));
        QCOMPARE(editor->text(), QStringLiteral("Alarm "));
        QCOMPARE(hint->text(), QStringLiteral("Znak „ż” nie jest dozwolony w treści SMS. "
                                              "Pozostało znaków: 34"));
        // The hint is mirrored into the editor's accessible description.
        QCOMPARE(editor->accessibleDescription(), hint->text());
        // Said while the editor is open; the count goes on.
        TypeText(editor, QStringLiteral("1"));
        QCOMPARE(hint->text(), QStringLiteral("Znak „ż” nie jest dozwolony w treści SMS. "
                                              "Pozostało znaków: 33"));
        // Removes the "1", leaving "Alarm " (6 characters).
        QTest::keyClick(editor, Qt::Key_Backspace);
        QApplication::clipboard()->setText(QStringLiteral("zażółć"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        // From "zażółć", only the characters below 128 are pasted, so "za" is kept and the caret
        // sits at 6 + 2 = 8. The hint still names ż and counts 40 − 8 = 32.
        QCOMPARE(editor->text(), QStringLiteral("Alarm za"));
        QCOMPARE(editor->cursorPosition(), 8);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("zażółć"));
        QCOMPARE(hint->text(), QStringLiteral("Znak „ż” nie jest dozwolony w treści SMS. "
                                              "Pozostało znaków: 32"));
        // A paste into the middle keeps the caret behind what was pasted.
        QTest::keyClick(editor, Qt::Key_Home);
        QApplication::clipboard()->setText(QStringLiteral("Pożar: "));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor->text(), QStringLiteral("Poar: Alarm za"));
        // "Pożar: " pastes as "Poar: ", 6 characters, and the caret stays right after them instead
        // of jumping to the end.
        QCOMPARE(editor->cursorPosition(), 6);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(QString::fromLatin1(cfg().SmsText(3)), QStringLiteral("Poar: Alarm za"));
        QCOMPARE(CellText(sms, 3, 1), QStringLiteral("Poar: Alarm za"));
        // Closing the editor clears the hint.
        QCOMPARE(hint->text(), QString());
    }

    // A text stored with characters the editor could not take (a file from
    // elsewhere) opens whole; only what is typed is checked.
    void storedTextKeepsWhatCouldNotBeTyped() {
        // A stored byte above 127 that the editor would refuse if typed.
        cfg().SetSmsText(5, "Po\xBF"
                            "ar");
        panel_->PrintSMSTexts();
        DoubleClickCell(panel_->sgSMS(), 5, 1);
        QLineEdit *editor = panel_->eSMS();
        // The stored text opens whole; five characters leave 40 − 5 = 35.
        QCOMPARE(editor->text(), QStringLiteral("Pożar"));
        QCOMPARE(panel_->smsHint()->text(), QStringLiteral("Pozostało znaków: 35"));
        QTest::keyClick(editor, Qt::Key_End);
        TypeText(editor, QStringLiteral("!ą"));
        // Only the newly typed ą is refused; the stored character stays.
        QCOMPARE(editor->text(), QStringLiteral("Pożar!"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The stored bytes are kept as they were, with "!" added at the end.
        QCOMPARE(QByteArray(cfg().SmsText(5)), QByteArray("Po\xBF"
                                                          "ar!"));
    }

    // The name editor: the count of what is left, and a character that
    // Windows-1250 has no byte for is explained.
    void userEditorCountsAndExplains() {
        DoubleClickCell(phones_, 0, 2);
        const QLabel *hint = panel_->phoneHint();
        // Names hold 20 characters, so "Adam" leaves 16.
        QCOMPARE(hint->text(), QStringLiteral("Pozostało znaków: 16")); // "Adam"
        QTest::keyClick(panel_->eUser(), Qt::Key_End);
        TypeText(panel_->eUser(), QStringLiteral(" Żółć你"));
        // Unlike SMS text, Polish letters are accepted here; only 你 is refused. "Adam Żółć" has 9
        // characters, leaving 11.
        QCOMPARE(panel_->eUser()->text(), QStringLiteral("Adam Żółć"));
        QCOMPARE(hint->text(), QString::fromUtf8("Znak „你” nie jest dozwolony w opisie "
                                                 "użytkownika. Pozostało znaków: 11"));
        QTest::keyClick(panel_->eUser(), Qt::Key_Escape);
        // Escape clears the hint along with closing the editor.
        QCOMPARE(hint->text(), QString());
    }

    // An editor laid over a cell scrolls the grid to it; the number column
    // must stay in sight afterwards.
    void numberColumnStaysInSightAfterEditing_data() {
        QTest::addColumn<bool>("sms");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // A 39-character SMS text that fits within the 40 allowed, a number in a lower row, and a
        // name.
        QTest::newRow("SMS text") << true << 3 << 1 << "Alarm pozarowy w remizie OSP nr 1234567";
        QTest::newRow("number") << false << 20 << 1 << "601234567";
        QTest::newRow("user name") << false << 2 << 2 << "Zbigniew Kowalski";
    }
    void numberColumnStaysInSightAfterEditing() {
        QFETCH(bool, sms);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QTableView *grid = sms ? panel_->sgSMS() : phones_;
        // In the phone grid, column 1 uses mePhone and any other column uses eUser.
        QLineEdit *editor =
            sms ? panel_->eSMS() : (column == 1 ? panel_->mePhone() : panel_->eUser());
        DoubleClickCell(grid, row, column);
        QVERIFY(editor->isVisible());
        TypeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!editor->isVisible());
        // After the commit, the grid is scrolled fully left, and column 0 of the edited row is at
        // x = 0 and wholly inside the viewport.
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);
        const QRect number = grid->visualRect(grid->model()->index(row, 0));
        QCOMPARE(number.left(), 0);
        QVERIFY(grid->viewport()->rect().contains(number));
        // The highest row number shows whole, not elided.
        const int last = grid->model()->rowCount() - 1;
        // Column 0 must be at least as wide as the last row's label plus 6 pixels of margin.
        QVERIFY(grid->columnWidth(0) >=
                grid->fontMetrics().horizontalAdvance(CellText(grid, last, 0)) + 6);
        // Only the phone number column adds the +48 prefix to what was typed.
        QCOMPARE(CellText(grid, row, column),
                 column == 1 && !sms ? QStringLiteral("+48") + text : text);
    }

    void deletingAnSmsTextEmptiesItsSmsEntriesOnly() {
        // Four entries naming 0 with different service values. Only the first two are expected to
        // be cleared by deleting text 15.
        cfg().SetSmsText(15, "Ostatni");
        cfg().events[4].entries[0] = Entry(0, 0x2F);
        cfg().events[4].entries[1] = Entry(0, 0x4F);
        cfg().events[4].entries[2] = Entry(0, 0x1F);
        cfg().events[4].entries[3] = Entry(0, 0x8F);
        // Redraws only the SMS grid after the direct edits.
        panel_->PrintSMSTexts();
        prompter_.answers << QMessageBox::Yes;
        QTableView *sms = panel_->sgSMS();
        ClickCell(sms, 15, 1);
        QTest::keyClick(sms, Qt::Key_Delete);
        // The Delete key in the SMS grid asks its own question, different from the phone one.
        QCOMPARE(prompter_.Texts(), QStringList{kDeleteSms});
        QCOMPARE(QString::fromLatin1(cfg().SmsText(15)), QString());
        QCOMPARE(CellText(sms, 15, 1), QString());
        QCOMPARE(cfg().events[4].entries[0], Entry(0xFF, 0xFF));
        QCOMPARE(cfg().events[4].entries[1], Entry(0xFF, 0xFF));
        // Entries with these two service values are left untouched.
        QCOMPARE(cfg().events[4].entries[2], Entry(0, 0x1F));
        QCOMPARE(cfg().events[4].entries[3], Entry(0, 0x8F));
    }

    void emptyingAnSmsTextInTheEditorAsks() {
        cfg().SetSmsText(1, "Tekst");
        cfg().events[2].entries[5] = Entry(0, 0x41);
        panel_->PrintSMSTexts();
        prompter_.answers << QMessageBox::Yes;
        DoubleClickCell(panel_->sgSMS(), 1, 1);
        // Delete clears the selected text; committing an empty text then asks the same question as
        // the Delete key.
        QTest::keyClick(panel_->eSMS(), Qt::Key_Delete);
        QTest::keyClick(panel_->eSMS(), Qt::Key_Return);
        QCOMPARE(prompter_.Texts(), QStringList{kDeleteSms});
        QCOMPARE(QString::fromLatin1(cfg().SmsText(1)), QString());
        // On Yes, the event entry is emptied as well as the text.
        QCOMPARE(cfg().events[2].entries[5], Entry(0xFF, 0xFF));
    }
};

// QTEST_MAIN supplies main() with a QApplication. The moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(PhoneBookEditing)
#include "tst_phonebook_editing.moc"
