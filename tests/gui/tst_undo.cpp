// Undo and redo of the configuration in the main window, through the keys and
// the grids' menus: edits in the grids and the settings come back one step at
// a time, a delete comes back with its cascade, and the unsaved-changes
// question follows.
#include "ScriptedPrompter.h"
#include "support/EditorHelpers.h"
#include "ui/app/ConfigFileDialogs.h"
#include "ui/app/wMain.h"
#include "ui/common/GridKit.h"
#include "ui/editor/AlarmsPage.h"
#include "ui/editor/EventTab.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/editor/OutputsPage.h"
#include "ui/editor/PhoneBookPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace zrk71;
using namespace zrk71::test;

namespace {

const QString kSaveChanges = QStringLiteral("Chcesz zapisać zmiany w danych ?");

EventEntry Entry(int slot, int service) {
    return EventEntry{static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(service)};
}

// A new configuration with numbers in slots 0-3 and PIN and access code set;
// events and alarm slots use slots 2 and 3.
ParameterImage Seed() {
    ParameterImage image{};
    ResetImage(image);
    SetImageDefaults(image);
    TerminalConfig cfg;
    UnpackImage(image, cfg);
    for (int slot = 0; slot < 4; ++slot) {
        cfg.SetPhoneNumber(slot, ("60010020" + std::to_string(slot)).c_str());
    }
    cfg.SetUserName(2, "Adam");
    cfg.SetUserName(3, "Ewa");
    cfg.SetPin("1111");
    cfg.SetIoCode("2222");
    cfg.SetSmsCentre("602951111");
    cfg.events[0].entries[0] = Entry(2, 0x1F);
    cfg.events[0].entries[1] = Entry(3, 0x8F);
    cfg.events[7].entries[10] = Entry(2, 0x8F);
    cfg.alarmNumbers[0] = 2;
    cfg.alarmNumbers[5] = 3;
    cfg.alarmNumbers[9] = 1;
    cfg.SetOutputEnabled(2, true);
    cfg.SetOutputMonostable(2, true);
    cfg.events[9].entries[0] = Entry(1, 0x1F);
    cfg.events[9].outputs[2] = 1;
    PackImage(cfg, image);
    return image;
}

QString Latin(const char *text) { return QString::fromLatin1(text); }

} // namespace

class UndoRedo : public QObject {
    Q_OBJECT

  private:
    ScriptedPrompter prompter_;
    std::unique_ptr<TfMain> window_;
    PhoneBookPanel *book_ = nullptr;

    TerminalConfig &cfg() { return window_->config(); }
    GridView *Phones() const { return book_->sgTelefony(); }
    GridView *Sms() const { return book_->sgSMS(); }
    GridView *Entries() const { return window_->page<EventTab>()->sgZdarzenia(); }
    GridView *AlarmNumbers() const { return window_->page<AlarmsPage>()->sgAlarmNr(); }
    GeneralSettingsTab *General() const { return window_->page<GeneralSettingsTab>(); }

    // The seed as if it had been opened from a file: shown and saved.
    void OpenSeed() {
        window_->savedImage() = Seed();
        window_->ShowConfiguration();
    }
    // A key as the user presses it, where the focus is.
    static void Press(int key, Qt::KeyboardModifiers modifiers) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    }
    static void Undo() { Press(Qt::Key_Z, Qt::ControlModifier); }
    static void Redo() { Press(Qt::Key_Y, Qt::ControlModifier); }
    void TypeNumber(int slot, const QString &digits) {
        DoubleClickCell(Phones(), slot, 1);
        QVERIFY(book_->mePhone()->isVisible());
        TypeText(book_->mePhone(), digits);
        QTest::keyClick(book_->mePhone(), Qt::Key_Return);
    }
    void TypeSms(int index, const QString &text) {
        DoubleClickCell(Sms(), index, 1);
        QVERIFY(book_->eSMS()->isVisible());
        TypeText(book_->eSMS(), text);
        QTest::keyClick(book_->eSMS(), Qt::Key_Return);
    }
    // Clicks into a settings field and types over what it holds.
    void TypeOver(QLineEdit *field, const QString &text) {
        ClickTab(window_->pcMain(), 0);
        ClickTab(window_->pcParams(), 0);
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        TypeText(field, text);
    }
    // A right click on a cell as the window system delivers it, which opens
    // the grid's menu.
    void RightClickCell(GridView *grid, int row, int column) {
        const QPoint at = grid->viewport()->mapTo(window_.get(), CellCentre(grid, row, column));
        QTest::mouseClick(window_->windowHandle(), Qt::RightButton, {}, at);
    }
    // Clicks the menu entry whose text starts with entry once the popup menu
    // is open (a grid's own menu runs its loop until the click).
    static void ClickMenuEntryWhenOpen(const QString &entry) {
        QTimer::singleShot(0, [entry] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            for (QAction *action : menu->actions()) {
                if (action->text().startsWith(entry)) {
                    QTest::mouseClick(menu, Qt::LeftButton, {},
                                      menu->actionGeometry(action).center());
                    return;
                }
            }
            menu->close();
            QFAIL(qPrintable(QStringLiteral("no entry ") + entry));
        });
    }

  private slots:
    void init() {
        prompter_ = ScriptedPrompter();
        window_ = std::make_unique<TfMain>(&prompter_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        book_ = window_->page<PhoneBookPanel>();
        OpenSeed();
        prompter_.Clear();
    }
    void cleanup() {
        prompter_.fallbackAnswer = QMessageBox::No;
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        window_->hide();
        window_.reset();
    }

    // A number, an SMS text, an event entry and the PIN; Ctrl+Z four times
    // takes them back newest first, Ctrl+Y twice brings the oldest two back.
    void fourEditsUndoneAndTwoRedoneByKeys() {
        TypeNumber(5, QStringLiteral("601234567"));
        TypeSms(2, QStringLiteral("Pozar hali"));
        ClickTab(window_->pcMain(), 1); // event 0 is shown
        DoubleClickCell(Entries(), 4, 1);
        QVERIFY(
            ChooseInPopup(window_->page<EventTab>()->cbPhones(), QStringLiteral("+48601234567")));
        QTRY_COMPARE(cfg().events[0].entries[4], Entry(5, 0x1F));
        // The offscreen platform leaves the closed list the active window; a
        // window manager gives the main window back.
        QApplication::setActiveWindow(window_.get());
        QCOMPARE(QApplication::activeWindow(), window_.get());
        TypeOver(General()->meCodePIN(), QStringLiteral("4321"));
        QTest::keyClick(General()->meCodePIN(), Qt::Key_Tab);
        QCOMPARE(Latin(cfg().Pin()), QStringLiteral("4321"));
        QVERIFY(prompter_.shown.isEmpty());

        Undo();
        QCOMPARE(Latin(cfg().Pin()), QStringLiteral("1111"));
        QCOMPARE(General()->meCodePIN()->text(), QStringLiteral("1111"));
        QCOMPARE(cfg().events[0].entries[4], Entry(5, 0x1F));
        Undo();
        QCOMPARE(cfg().events[0].entries[4], Entry(0xFF, 0xFF));
        QCOMPARE(CellText(Entries(), 4, 1), QString());
        QCOMPARE(Latin(cfg().SmsText(2)), QStringLiteral("Pozar hali"));
        Undo();
        QCOMPARE(Latin(cfg().SmsText(2)), QString());
        QCOMPARE(CellText(Sms(), 2, 1), QString());
        QCOMPARE(Latin(cfg().PhoneNumber(5)), QStringLiteral("601234567"));
        Undo();
        QCOMPARE(Latin(cfg().PhoneNumber(5)), QString());
        QCOMPARE(CellText(Phones(), 5, 1), QStringLiteral("+48"));
        QVERIFY(!window_->undo()->undoAction()->isEnabled());
        // Undone to what was opened: nothing to save.
        QVERIFY(!window_->IsModified());

        Redo();
        QCOMPARE(Latin(cfg().PhoneNumber(5)), QStringLiteral("601234567"));
        QCOMPARE(CellText(Phones(), 5, 1), QStringLiteral("+48601234567"));
        Redo();
        QCOMPARE(Latin(cfg().SmsText(2)), QStringLiteral("Pozar hali"));
        QCOMPARE(CellText(Sms(), 2, 1), QStringLiteral("Pozar hali"));
        QCOMPARE(cfg().events[0].entries[4], Entry(0xFF, 0xFF));
        QCOMPARE(Latin(cfg().Pin()), QStringLiteral("1111"));
        QVERIFY(window_->undo()->redoAction()->isEnabled());
        QVERIFY(prompter_.shown.isEmpty());
    }

    void bothRedoKeysRedo_data() {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+Y") << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+Z") << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
    void bothRedoKeysRedo() {
        QFETCH(int, modifiers);
        const int key = modifiers == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z;
        TypeNumber(6, QStringLiteral("700800900"));
        Undo();
        QCOMPARE(Latin(cfg().PhoneNumber(6)), QString());
        Press(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Latin(cfg().PhoneNumber(6)), QStringLiteral("700800900"));
    }

    // Typing in a settings field is one step whatever the number of keys; in
    // the field Ctrl+Z first takes back its own typing, and once it has none
    // the key undoes the record's last step.
    void settingsFieldTypingIsOneStepAndTheFieldUndoesItsOwnFirst() {
        TypeNumber(6, QStringLiteral("700800900"));
        QLineEdit *code = General()->meCodeIO();
        TypeOver(code, QStringLiteral("98"));
        QCOMPARE(Latin(cfg().IoCode()), QStringLiteral("98"));
        Undo();
        QCOMPARE(code->text(), QStringLiteral("2222"));
        QCOMPARE(Latin(cfg().IoCode()), QStringLiteral("2222"));
        QVERIFY(code->hasFocus());
        QCOMPARE(Latin(cfg().PhoneNumber(6)), QStringLiteral("700800900"));
        Undo();
        QCOMPARE(Latin(cfg().PhoneNumber(6)), QString());
        QCOMPARE(Latin(cfg().IoCode()), QStringLiteral("2222"));

        // Typed and left: the keys of the field are one step.
        TypeOver(code, QStringLiteral("3456"));
        QTest::keyClick(code, Qt::Key_Tab);
        QCOMPARE(Latin(cfg().IoCode()), QStringLiteral("3456"));
        Undo();
        QCOMPARE(Latin(cfg().IoCode()), QStringLiteral("2222"));
        QCOMPARE(code->text(), QStringLiteral("2222"));
        QVERIFY(!window_->undo()->undoAction()->isEnabled());
    }

    // Delete on two numbers used by events and alarm slots, Yes; one Ctrl+Z
    // brings every number, entry and alarm slot back, and the grids show them.
    void deleteWithItsCascadeComesBackWithOneUndo() {
        const TerminalConfig before = cfg();
        prompter_.answers << QMessageBox::Yes;
        ClickCell(Phones(), 2, 1);
        QTest::mouseClick(Phones()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          CellCentre(Phones(), 3, 2));
        QTest::keyClick(Phones(), Qt::Key_Delete);
        QCOMPARE(prompter_.shown.size(), 1);
        QCOMPARE(cfg().events[0].entries[1], Entry(0xFF, 0xFF));
        QCOMPARE(cfg().events[7].entries[10], Entry(0xFF, 0xFF));
        QCOMPARE(int(cfg().alarmNumbers[5]), 0xFF);
        QCOMPARE(CellText(AlarmNumbers(), 0, 1), QStringLiteral("+48"));

        Undo();
        QVERIFY(cfg() == before);
        QCOMPARE(CellText(Phones(), 2, 1), QStringLiteral("+48600100202"));
        QCOMPARE(CellText(Phones(), 3, 2), QStringLiteral("Ewa"));
        QCOMPARE(CellText(AlarmNumbers(), 0, 1), QStringLiteral("+48600100202"));
        QCOMPARE(CellText(AlarmNumbers(), 5, 2), QStringLiteral("Ewa"));
        QCOMPARE(CellText(AlarmNumbers(), 9, 1), QStringLiteral("+48600100201"));
        ClickTab(window_->pcMain(), 1);
        QCOMPARE(CellText(Entries(), 0, 1), QStringLiteral("+48600100202"));
        QCOMPARE(CellText(Entries(), 1, 2), QStringLiteral("Ewa"));
        QVERIFY(window_->page<EventTab>()->IsMarked(7));
        QCOMPARE(prompter_.shown.size(), 1);

        Redo();
        QCOMPARE(cfg().events[0].entries[0], Entry(0xFF, 0xFF));
        QCOMPARE(CellText(Entries(), 0, 1), QString());
        QVERIFY(!window_->page<EventTab>()->IsMarked(7));
    }

    // An output turned off while an event switches it, Tak to the question:
    // one Ctrl+Z gives back the output and the event's output mark.
    void outputWithItsCrossCheckComesBackWithOneUndo() {
        ClickTab(window_->pcMain(), 0);
        ClickTab(window_->pcParams(), 1);
        OutputsPage *outputs = window_->page<OutputsPage>();
        QVERIFY(outputs->cbOut(3)->isChecked());
        const TerminalConfig before = cfg();
        prompter_.answers << QMessageBox::Yes;
        ClickIndicator(outputs->cbOut(3));
        QCOMPARE(prompter_.shown.size(), 1);
        QVERIFY(!cfg().OutputEnabled(2));
        QCOMPARE(int(cfg().events[9].outputs[2]), 0);

        Undo();
        QVERIFY(cfg() == before);
        QVERIFY(outputs->cbOut(3)->isChecked());
        QVERIFY(outputs->rbOutM(3)->isChecked());
        QCOMPARE(prompter_.shown.size(), 1);
    }

    // The unsaved-changes question of Nowy follows undo and redo; Nowy and
    // Otwórz leave nothing to undo.
    void savedStateAndFreshStacks_data() {
        QTest::addColumn<int>("undos");
        QTest::addColumn<int>("redos");
        QTest::addColumn<bool>("asks");
        QTest::newRow("edited") << 0 << 0 << true;
        QTest::newRow("edited, undone") << 1 << 0 << false;
        QTest::newRow("edited, undone, redone") << 1 << 1 << true;
    }
    void savedStateAndFreshStacks() {
        QFETCH(int, undos);
        QFETCH(int, redos);
        QFETCH(bool, asks);
        TypeNumber(6, QStringLiteral("700800900"));
        for (int i = 0; i < undos; ++i) {
            Undo();
        }
        for (int i = 0; i < redos; ++i) {
            Redo();
        }
        prompter_.answers << QMessageBox::No;
        ClickButton(window_->button(QStringLiteral("bbNowy")));
        QCOMPARE(prompter_.Texts(), asks ? QStringList{kSaveChanges} : QStringList());
        QCOMPARE(Latin(cfg().PhoneNumber(0)), QString());
        QVERIFY(!window_->undo()->undoAction()->isEnabled());
        QVERIFY(!window_->undo()->redoAction()->isEnabled());
    }

    void openingStartsAFreshStack() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("seed.zrk"));
        QVERIFY(WriteConfig(prompter_, file, window_->savedImage()));
        TypeNumber(6, QStringLiteral("700800900"));
        prompter_.answers << QMessageBox::No;
        prompter_.paths << file;
        ClickButton(window_->button(QStringLiteral("bbOtworz")));
        QCOMPARE(window_->fileName(), file);
        QVERIFY(!window_->undo()->undoAction()->isEnabled());
        Undo();
        QCOMPARE(Latin(cfg().PhoneNumber(6)), QString());
        QCOMPARE(Latin(cfg().PhoneNumber(2)), QStringLiteral("600100202"));
    }

    // "Cofnij" and "Ponów" in the menus of a grid without a menu of its own
    // and of the event grid, with what they take back in their text.
    void gridMenusOfferUndoAndRedo() {
        TypeNumber(6, QStringLiteral("700800900"));
        ClickMenuEntryWhenOpen(QStringLiteral("Cofnij: Edycja numeru telefonu"));
        RightClickCell(Sms(), 1, 1);
        QTRY_COMPARE(Latin(cfg().PhoneNumber(6)), QString());

        ClickTab(window_->pcMain(), 1);
        ClickMenuEntryWhenOpen(QStringLiteral("Ponów: Edycja numeru telefonu"));
        RightClickCell(Entries(), 2, 2);
        QTRY_COMPARE(Latin(cfg().PhoneNumber(6)), QStringLiteral("700800900"));
    }
};

QTEST_MAIN(UndoRedo)
#include "tst_undo.moc"
