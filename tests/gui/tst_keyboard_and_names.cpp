// The window and its dialogs for a screen reader and the keyboard alone: every
// focusable control has a name (walked over the accessibility interface),
// Tab follows the layout and leaves the grids, Space marks VIP, Tab stores an
// open editor and moves on, Shift+F10 opens a context menu as the Menu key
// does, and no window has two controls on one Alt key.
#include "ScriptedPrompter.h"
#include "core/link/Clock.h"
#include "platform/AppData.h"
#include "platform/Language.h"
#include "support/EditorHelpers.h"
#include "ui/app/wMain.h"
#include "ui/common/ReadBackBox.h"
#include "ui/common/Translate.h"
#include "ui/editor/EventTab.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/editor/PhoneBookPanel.h"
#include "ui/editor/Search.h"
#include "ui/gsm/wEditModule.h"
#include "ui/gsm/wGSM.h"
#include "ui/link/wInfo.h"
#include "ui/link/wProgress.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace zrk71;
using namespace zrk71::test;

namespace {

// The name a screen reader says for a control. A drop-down list is named on
// Linux only by the label whose buddy it is; any other control by what Qt
// reports, unless that is only the title of the group it sits in.
QString NameOf(QAccessibleInterface *iface) {
    // Only called on an interface whose object is a QWidget: Unnamed checks that first, and
    // controlsAreNamedByTheirRows checks for a combo box first.
    auto *widget = qobject_cast<QWidget *>(iface->object());
    QString byLabel;
    // Only the first labelling relation whose partner is a QLabel counts. Any other labelling
    // object, such as a surrounding group box, leaves byLabel empty.
    for (const auto &relation : iface->relations(QAccessible::Label)) {
        if (qobject_cast<QLabel *>(relation.first->object()) != nullptr) {
            byLabel = relation.first->text(QAccessible::Name);
            break;
        }
    }
    // A combo box without a buddy label returns an empty name here, so the walk in Unnamed reports
    // it even when Qt would give it some other name.
    if (qobject_cast<QComboBox *>(widget) != nullptr) {
        return byLabel;
    }
    // A button and a label (a text to select) say their own text.
    if (!widget->accessibleName().isEmpty() || !byLabel.isEmpty() ||
        qobject_cast<QAbstractButton *>(widget) != nullptr ||
        qobject_cast<QLabel *>(widget) != nullptr) {
        // Qt's own name is used only when one of the four conditions above holds. For example, a
        // line edit with no accessibleName and no buddy label, inside a titled group, gets an
        // empty name here even if Qt reports the group title for it.
        return iface->text(QAccessible::Name);
    }
    // An empty result is what Unnamed treats as unnamed.
    return {};
}

// Object names (with their class) of the focusable controls under `root` that
// have no name; cells of a grid and the list of a drop-down list are no
// controls of their own.
void Unnamed(QAccessibleInterface *iface, QStringList &out) {
    // A child index can yield no interface; that branch is simply skipped.
    if (iface == nullptr) {
        return;
    }
    auto *widget = qobject_cast<QWidget *>(iface->object());
    // An interface with no QWidget behind it, such as a grid cell, ends the walk at that point,
    // together with everything below it.
    if (widget == nullptr) {
        return;
    }
    // A label says what it shows; hidden, it shows nothing to name.
    const bool emptyNote = qobject_cast<QLabel *>(widget) != nullptr && widget->isHidden();
    // All four conditions must hold. A widget that is focusable by its policy but not by its
    // accessible state, or the reverse, is never reported.
    if (iface->state().focusable && widget->focusPolicy() != Qt::NoFocus && !emptyNote &&
        NameOf(iface).trimmed().isEmpty()) {
        // Each entry reads "<class> <objectName> in <parent class>", for example "QLineEdit meCSMS
        // in QGroupBox". A failed check then shows where the control sits.
        out << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') +
                   widget->objectName() + QStringLiteral(" in ") +
                   QString::fromLatin1(widget->parentWidget()->metaObject()->className());
    }
    // The popup list of a combo box is not walked, so its items are never reported.
    if (qobject_cast<QComboBox *>(widget) != nullptr) {
        return;
    }
    // The walk is depth first over the accessibility tree, not over QObject children. Only what a
    // screen reader can reach is checked.
    for (int i = 0; i < iface->childCount(); ++i) {
        Unnamed(iface->child(i), out);
    }
}

// Starts the walk at the window's own interface and collects every unnamed control beneath it.
QStringList UnnamedIn(QWidget *window) {
    QStringList out;
    Unnamed(QAccessible::queryAccessibleInterface(window), out);
    return out;
}

// The do/while(false) wrapper makes the macro a single statement. QVERIFY2 returns from the
// calling test slot on failure, so the macro works only inside a test function. The failure
// message lists every unnamed control, joined by ", ".
#define VERIFY_ALL_NAMED(window)                                                                   \
    do {                                                                                           \
        const QStringList unnamed = UnnamedIn(window);                                             \
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));               \
    } while (false)

// The Alt keys of a window's visible controls with their owners, and the keys
// that two of them share. A disabled control counts: it clashes once enabled.
QStringList SharedMnemonics(QWidget *window) {
    // Maps each lower-cased Alt key to the object names (or tab texts) that claim it. A key with
    // more than one value is a clash.
    QMultiMap<QChar, QString> keys;
    const auto add = [&keys](const QString &text, const QString &owner) {
        // The bound i + 1 < size means a trailing '&' claims nothing. "&&" is a literal ampersand:
        // the extra ++i skips its second character. For example, "I&mport" claims 'm',
        // "P&arametry" claims 'a', and "A && B" claims nothing.
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('&')) {
                if (text.at(i + 1) != QLatin1Char('&')) {
                    keys.insert(text.at(i + 1).toLower(), owner);
                }
                ++i;
            }
        }
    };
    // Visibility is judged relative to the window, not the screen. Dialogs that are built but
    // never shown, as in mnemonicsNeverClash, are still checked for the controls they would show.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window)) {
            continue;
        }
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            add(button->text(), w->objectName());
        } else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy()) {
            add(label->text(), w->objectName());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            add(group->title(), w->objectName());
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int t = 0; t < tabs->count(); ++t) {
                add(tabs->tabText(t), tabs->tabText(t));
            }
        }
    }
    QStringList shared;
    // Each clash is reported as "<key>: <owner>,<owner>", for example "a: bbOption,Label3".
    for (const QChar key : keys.uniqueKeys()) {
        if (keys.count(key) > 1) {
            shared << QString(key) + QStringLiteral(": ") + keys.values(key).join(QLatin1Char(','));
        }
    }
    return shared;
}

// "(none)" keeps the failure messages readable when no widget has focus.
QString FocusName() {
    QWidget *focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
}

} // namespace

// Each test slot runs against a fresh main window and prompter, built in init and destroyed in
// cleanup.
class KeyboardAndNames : public QObject {
    Q_OBJECT

    ScriptedPrompter prompter_;
    // The window is held by unique_ptr so that cleanup can destroy it and init can build a new one
    // for every test.
    std::unique_ptr<TfMain> window_;

    TerminalConfig &cfg() { return window_->config(); }
    PhoneBookPanel *phoneBook() const { return window_->page<PhoneBookPanel>(); }
    EventTab *events() const { return window_->page<EventTab>(); }
    // findChild searches the whole window recursively, pages included. A null result means no
    // widget has that object name.
    QAccessibleInterface *Iface(const QString &name) const {
        QWidget *w = window_->findChild<QWidget *>(name);
        return w != nullptr ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }

  private slots:
    // The prompter is reset before the window is built, because the window keeps its address. The
    // window must be active for the keyboard tests to receive key events. Slot 0 gets a number and
    // a user before PrintPhonesAndSMS, and slot 1 stays free; spaceTogglesVip and the
    // refused-number row depend on this. Clearing the prompter means tests count only their own
    // messages.
    void init() {
        prompter_ = ScriptedPrompter();
        window_ = std::make_unique<TfMain>(&prompter_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        cfg().SetPhoneNumber(0, "600100200");
        cfg().SetUserName(0, "Adam");
        phoneBook()->PrintPhonesAndSMS();
        prompter_.Clear();
    }
    // Polish is restored because mnemonicsNeverClash installs English, and other tests compare
    // Polish texts. Turning off WA_DeleteOnClose leaves the unique_ptr as the only thing that
    // deletes the window.
    void cleanup() {
        InstallLanguage(Language::Polish);
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        window_->hide();
        window_.reset();
    }

    // The Yes answer confirms the mode switch, so firmware mode's different set of controls is
    // walked as well.
    void everyFocusableControlOfTheMainWindowIsNamed() {
        VERIFY_ALL_NAMED(window_.get());
        // In firmware mode too.
        prompter_.answers = {QMessageBox::Yes};
        ClickButton(window_->button("bbOption"));
        QCOMPARE(window_->mode(), WindowMode::Firmware);
        VERIFY_ALL_NAMED(window_.get());
    }

    // Every dialog lives on the stack and is destroyed at the end of the test.
    void everyFocusableControlOfEachDialogIsNamed() {
        TfInfo info(window_.get());
        info.show();
        VERIFY_ALL_NAMED(&info);

        TfProgress progress(prompter_, window_.get());
        progress.ShowProgress();
        VERIFY_ALL_NAMED(&progress);
        progress.CloseProgress();

        TSearch search(cfg(), *phoneBook(), prompter_, QStringLiteral("ZRK-71"), window_.get());
        search.show();
        VERIFY_ALL_NAMED(&search);

        TfEdit edit(prompter_);
        edit.show();
        VERIFY_ALL_NAMED(&edit);

        TransferBoxes boxes(prompter_);
        TransferSteps steps(HistoryFolder(), boxes);
        VirtualClock clock;
        TfGSM gsm(prompter_, steps, PortFactory(), clock,
                  QStringLiteral("/nonexistent/modules.txt"));
        gsm.show();
        VERIFY_ALL_NAMED(&gsm);
        gsm.hide();

        // inPreview starts non-empty, so the test fails with "not shown" if the hook never runs.
        // Rejecting the dialog inside the hook is what lets PrintReport return.
        QStringList inPreview{QStringLiteral("not shown")};
        window_->onReportPreviewShown = [&inPreview](QPrintPreviewDialog *dialog) {
            inPreview = UnnamedIn(dialog);
            dialog->reject();
        };
        window_->PrintReport();
        QVERIFY2(inPreview.isEmpty(), qPrintable(inPreview.join(QStringLiteral(", "))));
    }

    // The controls a screen reader named by their group, or not at all, now
    // say their row label; a drop-down list's first label is a label of its
    // own, not the group box.
    void controlsAreNamedByTheirRows_data() {
        // Each row gives an objectName, the exact spoken name and the expected accessible
        // description, where "" means none. The texts are Polish because cleanup reinstalls Polish
        // before every test.
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("COM port") << "cbPort"
                                  << "Port COM"
                                  << "";
        QTest::newRow("operator") << "cbCSMS"
                                  << "Nr Centrum SMS – operator"
                                  << "";
        QTest::newRow("SIM type") << "cbSIM"
                                  << "Rodzaj karty SIM"
                                  << "";
        QTest::newRow("GSM delay") << "cbGSMDelay"
                                   << "Opóźnienie GSM"
                                   << "";
        QTest::newRow("TEKO-8") << "RadioButton1"
                                << "Medium transm.: TEKO-8"
                                << "";
        QTest::newRow("GSM network") << "RadioButton2"
                                     << "Medium transm.: Sieć GSM"
                                     << "";
        QTest::newRow("pulse time 1") << "meOut1"
                                      << "Wyjście 1 – czas impulsu"
                                      << "";
        QTest::newRow("pulse time 4") << "meOut4"
                                      << "Wyjście 4 – czas impulsu"
                                      << "";
        // A description carries what the name leaves out, here the unit of the value.
        QTest::newRow("input time 6") << "Edit6"
                                      << "Wejście 6 – czas"
                                      << "w jednostkach 100 ms";
        QTest::newRow("MIN limit") << "eTempMin"
                                   << "Alarm Temp. MIN. – próg"
                                   << "°C";
        QTest::newRow("MAX hysteresis") << "eHisterMax"
                                        << "Koniec alarmu temp. MAX. – histereza"
                                        << "- °C";
        QTest::newRow("phone book") << "sgTelefony"
                                    << "Numery telefonów"
                                    << "";
        QTest::newRow("SMS texts") << "sgSMS"
                                   << "Treści SMS"
                                   << "";
        QTest::newRow("event entries") << "sgZdarzenia"
                                       << "Wpisy zdarzenia"
                                       << "";
        QTest::newRow("alarm numbers") << "sgAlarmNr"
                                       << "Numery alarmowe"
                                       << "";
        QTest::newRow("event list") << "lvZdarzenia"
                                    << "Lista zdarzeń"
                                    << "";
        QTest::newRow("logo") << "Image1"
                              << "Logo ZRK-71"
                              << "";
        QTest::newRow("user editor") << "eUser"
                                     << "Użytkownik"
                                     << "";
        QTest::newRow("service list") << "cbUslugi"
                                      << "Usługa"
                                      << "";
    }
    // Combo boxes are checked through NameOf, that is, by their buddy label, which is the same
    // rule the Unnamed walk applies. Every other control is checked by Qt's name directly.
    void controlsAreNamedByTheirRows() {
        QFETCH(QString, object);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QAccessibleInterface *iface = Iface(object);
        QVERIFY(iface != nullptr);
        const QString said = qobject_cast<QComboBox *>(iface->object()) != nullptr
                                 ? NameOf(iface)
                                 : iface->text(QAccessible::Name);
        QCOMPARE(said, name);
        QCOMPARE(iface->text(QAccessible::Description), description);
    }

    // The header texts must match, in order, the four columns of the phone grid as the
    // accessibility table reports them.
    void gridColumnsAreNamedByTheirHeaders() {
        QAccessibleInterface *grid = Iface(QStringLiteral("sgTelefony"));
        QVERIFY(grid != nullptr && grid->tableInterface() != nullptr);
        QAccessibleTableInterface *table = grid->tableInterface();
        QStringList headers;
        for (int c = 0; c < table->columnCount(); ++c) {
            headers << table->columnDescription(c);
        }
        QCOMPARE(headers, (QStringList{"Lp.", "Telefon", "Użytkownik", "VIP"}));
    }

    // Tab walks "Ustawienia główne" row by row, the module's settings first.
    void tabFollowsTheLayoutOfTheGeneralSettings() {
        // Page 0 of pcParams must be current, or the controls walked below are not visible and
        // cannot take focus.
        ClickTab(window_->pcParams(), 0);
        auto *general = window_->page<GeneralSettingsTab>();
        // "inny" enables the SMS centre field and puts the focus into it.
        QComboBox *operatorList = general->findChild<QComboBox *>(QStringLiteral("cbCSMS"));
        ClickButton(operatorList);
        // The popup opens asynchronously, so the test waits for it before choosing an entry.
        QTRY_VERIFY(operatorList->view()->isVisible());
        QVERIFY(ChooseInPopup(operatorList, QStringLiteral("inny")));
        QTRY_COMPARE(FocusName(), QStringLiteral("meCSMS"));
        const QStringList expected = {"cbCSMS", "meCodePIN",    "meCodeIO",
                                      "cbCLIP", "cbSIM",        "cbNetLog",
                                      "cbPort", "RadioButton1", "cbOdczytKontrolny"};
        QStringList walked;
        // Nine Tab presses for nine expected names. Each press goes to whichever widget holds
        // focus at that moment.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << FocusName();
        }
        QCOMPARE(walked, expected);
        // Back the same way.
        QStringList back;
        // After the forward walk the focus is on cbOdczytKontrolny. Eight Backtab presses should
        // visit RadioButton1 back to cbCSMS, which is expected reversed without its own last
        // element, hence rbegin() + 1.
        for (qsizetype i = expected.size() - 1; i > 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            back << FocusName();
        }
        QStringList reversed(expected.rbegin() + 1, expected.rend());
        QCOMPARE(back, reversed);
    }

    // Tab leaves a grid at once; the arrows move inside it.
    void tabLeavesAGrid_data() {
        QTest::addColumn<QString>("grid");
        // The params column is the pcParams page to open, or -1 to leave pcParams as it is.
        QTest::addColumn<int>("tab"); // pcMain page, -1: stays on Konfiguracja
        QTest::addColumn<int>("params");
        QTest::newRow("phone book") << "sgTelefony" << 0 << -1;
        QTest::newRow("SMS texts") << "sgSMS" << 0 << -1;
        QTest::newRow("alarm numbers") << "sgAlarmNr" << 0 << 2;
        QTest::newRow("event entries") << "sgZdarzenia" << 1 << -1;
    }
    void tabLeavesAGrid() {
        QFETCH(QString, grid);
        QFETCH(int, tab);
        QFETCH(int, params);
        ClickTab(window_->pcMain(), tab);
        if (params >= 0) {
            ClickTab(window_->pcParams(), params);
        }
        auto *view = window_->findChild<QTableView *>(grid);
        QVERIFY(view != nullptr && view->isVisible());
        // A click on cell (0,1) followed by Down must reach (1,1). Right is tried only when there
        // is a third column, and must then reach (1,2). This shows the arrows move inside the grid
        // before Tab is tested.
        ClickCell(view, 0, 1);
        QVERIFY(view->hasFocus());
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentIndex(), view->model()->index(1, 1));
        if (view->model()->columnCount() > 2) {
            QTest::keyClick(view, Qt::Key_Right);
            QCOMPARE(view->currentIndex(), view->model()->index(1, 2));
        }
        QTest::keyClick(view, Qt::Key_Tab);
        QVERIFY2(!view->hasFocus(), qPrintable(FocusName()));
        // The focus must leave the view and any editor inside it, not just the view widget itself.
        QVERIFY(view->isAncestorOf(QApplication::focusWidget()) == false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(FocusName(), grid);
    }

    void spaceTogglesVip() {
        QTableView *phones = phoneBook()->sgTelefony();
        // Column 3 is VIP. Row 0 is occupied because of init, so Space toggles it: 1 and "TAK",
        // then 0 again.
        ClickCell(phones, 0, 3);
        QTest::keyClick(phones, Qt::Key_Space);
        QCOMPARE(int(cfg().vipFlags[0]), 1);
        QCOMPARE(CellText(phones, 0, 3), QStringLiteral("TAK"));
        QTest::keyClick(phones, Qt::Key_Space);
        QCOMPARE(int(cfg().vipFlags[0]), 0);
        // Not in another column, not for a free slot.
        QTest::keyClick(phones, Qt::Key_Left);
        QTest::keyClick(phones, Qt::Key_Space);
        QCOMPARE(int(cfg().vipFlags[0]), 0);
        ClickCell(phones, 1, 3);
        QTest::keyClick(phones, Qt::Key_Space);
        QCOMPARE(int(cfg().vipFlags[1]), 0);
        QCOMPARE(CellText(phones, 1, 3), QString());
        // No message may be shown for either ignored Space.
        QVERIFY(prompter_.shown.isEmpty());
    }

    // Tab in an open editor stores as leaving the cell does and moves on;
    // Shift+Tab moves back. A refused number keeps the editor open.
    void tabStoresAnOpenEditorAndMovesOn_data() {
        // Each row gives: the SMS grid or the phone grid, the column to edit, the text to type,
        // whether to press Shift+Tab, and what the configuration must hold afterwards.
        QTest::addColumn<bool>("sms");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QString>("stored");
        QTest::newRow("SMS text") << true << 1 << "Alarm" << false << "Alarm";
        QTest::newRow("SMS text, Shift+Tab") << true << 1 << "Pozar" << true << "Pozar";
        QTest::newRow("user name") << false << 2 << "Ewa" << false << "Ewa";
        QTest::newRow("number") << false << 1 << "700000001" << false << "700000001";
        // "7000" is refused, so slot 0 keeps the "600100200" that init gave it.
        QTest::newRow("number refused") << false << 1 << "7000" << false << "600100200";
    }
    void tabStoresAnOpenEditorAndMovesOn() {
        QFETCH(bool, sms);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, back);
        QFETCH(QString, stored);
        QTableView *grid = sms ? phoneBook()->sgSMS() : phoneBook()->sgTelefony();
        // Column 1 of the phone grid is edited with mePhone and column 2 with eUser. The SMS grid
        // always uses eSMS.
        QLineEdit *editor = sms ? phoneBook()->eSMS()
                                : (column == 1 ? phoneBook()->mePhone() : phoneBook()->eUser());
        DoubleClickCell(grid, 0, column);
        QVERIFY(editor->isVisible());
        TypeText(editor, typed);
        // Shift+Tab is sent as Backtab together with ShiftModifier, which is the form a real
        // keyboard produces.
        QTest::keyClick(editor, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        // The stored bytes are read back as Latin-1, which is why the typed texts are plain ASCII
        // ("Pozar", not "Pożar").
        const QByteArray value =
            sms ? QByteArray(cfg().SmsText(0))
                : (column == 1 ? QByteArray(cfg().PhoneNumber(0)) : QByteArray(cfg().UserName(0)));
        QCOMPARE(QString::fromLatin1(value), stored);
        // Only the refused row stores something other than what was typed.
        if (stored != typed) {
            // Refused: the message once, the editor open with the focus.
            QCOMPARE(prompter_.shown.size(), 1);
            QVERIFY(editor->isVisible());
            QVERIFY(editor->hasFocus());
            return;
        }
        // On success the editor is closed and the focus has moved out of the grid altogether.
        QVERIFY(!editor->isVisible());
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QVERIFY2(focus != grid && !grid->isAncestorOf(focus), qPrintable(FocusName()));
        QVERIFY(prompter_.shown.isEmpty());
    }

    // Shift+F10 opens a context menu where the Menu key does: at the current
    // cell of the event grid, at the event list.
    void shiftF10OpensTheContextMenuAsTheMenuKeyDoes_data() {
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("shiftF10");
        QTest::newRow("grid, Shift+F10") << false << true;
        QTest::newRow("grid, Menu key") << false << false;
        QTest::newRow("event list, Shift+F10") << true << true;
        QTest::newRow("event list, Menu key") << true << false;
    }
    void shiftF10OpensTheContextMenuAsTheMenuKeyDoes() {
        QFETCH(bool, list);
        QFETCH(bool, shiftF10);
        ClickTab(window_->pcMain(), 1);
        // The cast gives both branches of the conditional the same type.
        QAbstractItemView *view = list ? static_cast<QAbstractItemView *>(events()->lvZdarzenia())
                                       : events()->sgZdarzenia();
        // The event list uses pmZdarzenia and the grid uses kopiowanie; the test checks that the
        // matching menu opens.
        QMenu *menu = list ? events()->pmZdarzenia() : events()->kopiowanie();
        if (list) {
            // Selecting an item or cell first gives the view a current index, which the position
            // check below relies on.
            ClickItem(events()->lvZdarzenia(), 2);
        } else {
            ClickCell(events()->sgZdarzenia(), 3, 2);
        }
        QVERIFY(view->hasFocus());
        QVERIFY(!menu->isVisible());
        if (shiftF10) {
            QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
        } else {
            QTest::keyClick(view, Qt::Key_Menu);
        }
        QTRY_VERIFY(menu->isVisible());
        // At the current item, not wherever the mouse happens to be.
        const QRect item = view->visualRect(view->currentIndex());
        // The menu passes the check if it covers the centre of the current item or starts exactly
        // there.
        QVERIFY(menu->geometry().contains(view->viewport()->mapToGlobal(item.center())) ||
                menu->geometry().topLeft() == view->viewport()->mapToGlobal(item.center()));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        // The F10 key alone opens nothing.
        QTest::keyClick(view, Qt::Key_F10);
        QVERIFY(!menu->isVisible());
    }

    void mnemonicsNeverClash_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Polish") << false;
        QTest::newRow("English") << true;
    }
    // No window has two visible controls on one Alt key, in either mode and
    // either language.
    void mnemonicsNeverClash() {
        QFETCH(bool, english);
        // The texts as a window shows them once shown in the language.
        const auto speak = [english](QWidget *window) {
            if (english) {
                TranslateTree(window);
            }
        };
        if (english) {
            QVERIFY(InstallLanguage(Language::English));
        }
        speak(window_.get());
        QCOMPARE(SharedMnemonics(window_.get()), QStringList());
        // This check shows the translation really took effect, so an untranslated window cannot
        // pass the English row unnoticed.
        QCOMPARE(window_->button("bbImport")->text(),
                 english ? QStringLiteral("I&mport") : QStringLiteral("I&mportuj"));
        // Yes confirms the switch to firmware mode, which shows a different set of controls to
        // check.
        prompter_.answers = {QMessageBox::Yes};
        ClickButton(window_->button("bbOption"));
        QCOMPARE(window_->mode(), WindowMode::Firmware);
        QCOMPARE(SharedMnemonics(window_.get()), QStringList());
        // The mode button keeps a key of its own.
        QCOMPARE(window_->button("bbOption")->text(),
                 english ? QStringLiteral("&Parameters") : QStringLiteral("P&arametry"));

        // The dialogs are never shown. SharedMnemonics judges visibility relative to each dialog,
        // so their controls still count. The second SharedMnemonics call only builds the failure
        // message.
        TfInfo info(window_.get());
        speak(&info);
        QVERIFY2(SharedMnemonics(&info).isEmpty(),
                 qPrintable(SharedMnemonics(&info).join(QStringLiteral("; "))));
        TfEdit edit(prompter_);
        speak(&edit);
        QVERIFY2(SharedMnemonics(&edit).isEmpty(),
                 qPrintable(SharedMnemonics(&edit).join(QStringLiteral("; "))));
        TransferBoxes boxes(prompter_);
        TransferSteps steps(HistoryFolder(), boxes);
        VirtualClock clock;
        TfGSM gsm(prompter_, steps, PortFactory(), clock,
                  QStringLiteral("/nonexistent/modules.txt"));
        speak(&gsm);
        QVERIFY2(SharedMnemonics(&gsm).isEmpty(),
                 qPrintable(SharedMnemonics(&gsm).join(QStringLiteral("; "))));
    }

    // The information window names no made-up contact: no example addresses,
    // no zero telephone numbers, no link that leads nowhere.
    void infoWindowShowsNoPlaceholderContacts() {
        TfInfo info(window_.get());
        QList<QUrl> opened;
        // The hook records URLs instead of opening them, so the test can prove that none is
        // opened.
        info.openUrl = [&opened](const QUrl &url) { opened << url; };
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        QStringList shown;
        // Only visible labels with text count. Their object names are sorted because findChildren
        // gives no order the test can rely on.
        for (QLabel *label : info.findChildren<QLabel *>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                shown << label->objectName();
                QVERIFY2(!label->text().contains(QStringLiteral("example")) &&
                             !label->text().contains(QStringLiteral("000 000")),
                         qPrintable(label->text()));
            }
        }
        shown.sort();
        QCOMPARE(shown, (QStringList{"lBootLoader", "lFirmware", "lHardware", "lSoftDesc",
                                     "lSoftNameVer"}));
        // No address is given to the window here, so none of the three click handlers may open a
        // URL. infoShowsWhatTheTerminalReported covers the case where an address is set.
        info.stAMailClick();
        info.stCMailClick();
        info.stCWWWClick();
        QCOMPARE(opened, QList<QUrl>());
        // The OK button stays inside the smaller window.
        QVERIFY(info.rect().contains(info.bbOK->geometry()));
        // The button must sit below the description text and not overlap it.
        QVERIFY(info.bbOK->geometry().top() > info.lSoftDesc->geometry().bottom());
    }
};

QTEST_MAIN(KeyboardAndNames)
#include "tst_keyboard_and_names.moc"
