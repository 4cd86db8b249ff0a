// A configuration edited on every page, saved, and opened again shows the same
// grids and controls, counts as unchanged and saves to the same bytes.
#include "ScriptedPrompter.h"
#include "support/EditorHelpers.h"
#include "support/FileBytes.h"
#include "ui/app/wMain.h"
#include "ui/common/GridKit.h"
#include "ui/editor/AlarmsPage.h"
#include "ui/editor/EventTab.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/editor/OutputsPage.h"
#include "ui/editor/PhoneBookPanel.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace zrk71;
using namespace zrk71::test;

namespace {

// One string per row with cells joined by '|', so a whole grid compares as a list and a failure
// shows the row that differs.
QStringList GridTexts(const QTableView *grid) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            row << CellText(grid, r, c);
        }
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// Every box, button and field of a page: name, checked, enabled, text.
QStringList ControlStates(const QWidget *page) {
    // Each entry starts with the object name; bools come out as 1 or 0, giving entries such as
    // "meOut1 25 1".
    QStringList out;
    for (const QAbstractButton *b : page->findChildren<QAbstractButton *>()) {
        out << QStringLiteral("%1 %2 %3")
                   .arg(b->objectName())
                   .arg(b->isChecked())
                   .arg(b->isEnabled());
    }
    for (const QLineEdit *e : page->findChildren<QLineEdit *>()) {
        out << QStringLiteral("%1 %2 %3").arg(e->objectName(), e->text()).arg(e->isEnabled());
    }
    return out;
}

// Holds everything read from the screen for one comparison. events has one grid per event, marks
// tells whether each event shows as marked in the list, and outputs holds the four output boxes of
// event index 2.
struct Shown {
    QStringList phones, sms, outputsPage, alarmsPage, alarmNumbers;
    QList<QStringList> events;
    QList<bool> marks;
    QList<bool> outputs; // event 2's boxes
};

} // namespace

class EditorRoundTrip : public QObject {
    Q_OBJECT

    static Shown Capture(TfMain &w) {
        Shown s;
        s.phones = GridTexts(w.page<PhoneBookPanel>()->sgTelefony());
        s.sms = GridTexts(w.page<PhoneBookPanel>()->sgSMS());
        s.outputsPage = ControlStates(w.page<OutputsPage>());
        s.alarmsPage = ControlStates(w.page<AlarmsPage>());
        s.alarmNumbers = GridTexts(w.page<AlarmsPage>()->sgAlarmNr());
        ClickTab(w.pcMain(), 1);
        EventTab *tab = w.page<EventTab>();
        for (int e = 0; e < kEvents; ++e) {
            // The grid shows only the selected event, so each event is clicked before its grid is
            // read.
            ClickItem(tab->lvZdarzenia(), e);
            s.events << GridTexts(tab->sgZdarzenia());
            s.marks << tab->IsMarked(e);
        }
        ClickItem(tab->lvZdarzenia(), 2);
        for (int n = 1; n <= 4; ++n) {
            s.outputs << tab->checkBox(n)->isChecked();
        }
        ClickTab(w.pcMain(), 0);
        return s;
    }

  private slots:
    void editedSavedAndOpenedAgainShowsTheSameAndAsksNothing() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("edited.zrk"));
        ScriptedPrompter prompter;
        TfMain w(&prompter);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        PhoneBookPanel *book = w.page<PhoneBookPanel>();

        // Phone book: two numbers, a name with Polish letters, a VIP mark.
        for (const auto &[row, digits] : {std::pair{0, "600100200"}, std::pair{4, "511222333"}}) {
            // Column 1 holds the number; the editor opens on a double click and commits on Return.
            DoubleClickCell(book->sgTelefony(), row, 1);
            TypeText(book->mePhone(), QString::fromLatin1(digits));
            QTest::keyClick(book->mePhone(), Qt::Key_Return);
        }
        // Row 4, column 2 is the user name of phone 5.
        DoubleClickCell(book->sgTelefony(), 4, 2);
        TypeText(book->eUser(), QStringLiteral("Łucja Żak"));
        QTest::keyClick(book->eUser(), Qt::Key_Return);
        // A double click on column 3 toggles the VIP mark; the capture expects it as TAK.
        DoubleClickCell(book->sgTelefony(), 4, 3);
        // SMS row 2 is text nr 3, which the event entry below picks by its text.
        DoubleClickCell(book->sgSMS(), 2, 1);
        TypeText(book->eSMS(), QStringLiteral("Pozar w remizie"));
        QTest::keyClick(book->eSMS(), Qt::Key_Return);

        // OUT/IN: output 1 monostable with its pulse time, input 2's level and time.
        ClickTab(w.pcParams(), 1);
        OutputsPage *outputs = w.page<OutputsPage>();
        ClickIndicator(outputs->cbOut(1));
        ClickIndicator(outputs->rbOutM(1));
        outputs->meOut(1)->setFocus();
        // Ctrl+A selects the field's current value, so the typed value replaces it instead of
        // being appended.
        QTest::keyClick(outputs->meOut(1), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(outputs->meOut(1), QStringLiteral("25"));
        // Picks one of input 2's level buttons before its time field is typed into.
        ClickIndicator(outputs->rbIN(2, 1));
        QTest::keyClick(outputs->edit(2), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(outputs->edit(2), QStringLiteral("15"));

        // Alarmy: the MIN alarm at -10 with hysteresis 3, the user as alarm number 4.
        ClickTab(w.pcParams(), 2);
        AlarmsPage *alarms = w.page<AlarmsPage>();
        ClickIndicator(alarms->cbTempEn());
        ClickIndicator(alarms->cbTempMin());
        alarms->eTempMin()->setFocus();
        QTest::keyClick(alarms->eTempMin(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(alarms->eTempMin(), QStringLiteral("-10"));
        QTest::keyClick(alarms->eHisterMin(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(alarms->eHisterMin(), QStringLiteral("3"));
        // Row 3 is alarm number 4 and column 2 its user; the choice goes through the popup as a
        // user's click would.
        DoubleClickCell(alarms->sgAlarmNr(), 3, 2);
        QVERIFY(ChooseInPopup(alarms->cbAlUsers(), QStringLiteral("Łucja Żak")));
        QTRY_VERIFY(!alarms->cbAlUsers()->isVisible());
        // Input 1 is taken by the temperature measurement.
        QVERIFY(!outputs->edit(1)->isEnabled());

        // Event 3: the user as an SMS entry; its output 1 (enabled monostable).
        ClickTab(w.pcMain(), 1);
        EventTab *tab = w.page<EventTab>();
        ClickItem(tab->lvZdarzenia(), 2);
        QTableView *grid = tab->sgZdarzenia();
        // Row 1 of event 3's grid is its position 2; column 2 holds the user, 3 the service and 4
        // the SMS text.
        DoubleClickCell(grid, 1, 2);
        QVERIFY(ChooseInPopup(tab->cbUsers(), QStringLiteral("Łucja Żak")));
        QTRY_VERIFY(!tab->cbUsers()->isVisible());
        DoubleClickCell(grid, 1, 3);
        QVERIFY(ChooseInPopup(tab->cbUslugi(), QStringLiteral("SMS")));
        QTRY_VERIFY(!tab->cbUslugi()->isVisible());
        // After the user and SMS are chosen, the entry holds slot 4, the row of Łucja Żak, and
        // 0x20, before any text is picked.
        QCOMPARE(w.config().events[2].entries[1], (EventEntry{4, 0x20})); // SMS starts at text 1
        DoubleClickCell(grid, 1, 4);
        QVERIFY(ChooseInPopup(tab->cbSMS(), QStringLiteral("Pozar w remizie")));
        QTRY_VERIFY(!tab->cbSMS()->isVisible());
        QTest::mouseClick(tab->checkBox(1), Qt::LeftButton);
        // Picking "Pozar w remizie", SMS row 2, turns 0x20 into 0x22, and the output box sets
        // outputs[0] of the event.
        QCOMPARE(w.config().events[2].entries[1], (EventEntry{4, 0x22}));
        QCOMPARE(int(w.config().events[2].outputs[0]), 1);
        // prompter.shown records every box, so an empty list means none of these edits raised one.
        QVERIFY(prompter.shown.isEmpty());

        // General settings that pass the save checks.
        ClickTab(w.pcMain(), 0);
        // Set directly instead of typed, since these fields only need values the save accepts.
        w.page<GeneralSettingsTab>()->meCSMS()->setText(QStringLiteral("+48601000310"));
        w.page<GeneralSettingsTab>()->meCodePIN()->setText(QStringLiteral("1234"));
        w.page<GeneralSettingsTab>()->meCodeIO()->setText(QStringLiteral("5678"));
        const Shown edited = Capture(w);
        // The phone grid shows the number with the +48 prefix and the VIP mark as TAK.
        QCOMPARE(edited.phones[4], QStringLiteral("5|+48511222333|Łucja Żak|TAK"));
        QCOMPARE(edited.events[2][1],
                 QStringLiteral("2|+48511222333|Łucja Żak|SMS|Pozar w remizie"));
        // An event with an entry shows as marked in the list.
        QVERIFY(edited.marks[2]);
        QCOMPARE(edited.alarmNumbers[3], QStringLiteral("4|+48511222333|Łucja Żak"));
        QVERIFY(edited.outputsPage.contains(QStringLiteral("meOut1 25 1")));
        QVERIFY(edited.alarmsPage.contains(QStringLiteral("eTempMin -10 1")));

        // The prompter answers the next save dialog with this path.
        prompter.paths << file;
        w.bbZapiszClick();
        QVERIFY(prompter.shown.isEmpty());
        QVERIFY(QFile::exists(file));

        // A new configuration right after saving asks nothing, and the cleared number cell shows
        // only "+48".
        w.bbNowyClick();
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(CellText(w.page<PhoneBookPanel>()->sgTelefony(), 4, 1), QStringLiteral("+48"));

        prompter.paths << file;
        // Reopening goes through the open dialog, answered by the prompter with the saved file.
        w.bbOtworzClick();
        QVERIFY(prompter.shown.isEmpty());
        const Shown reopened = Capture(w);
        // Each part is compared on its own, so a failure names the page that lost data.
        QCOMPARE(reopened.phones, edited.phones);
        QCOMPARE(reopened.sms, edited.sms);
        QCOMPARE(reopened.events, edited.events);
        QCOMPARE(reopened.marks, edited.marks);
        QCOMPARE(reopened.outputs, edited.outputs);
        QCOMPARE(reopened.outputsPage, edited.outputsPage);
        QCOMPARE(reopened.alarmsPage, edited.alarmsPage);
        QCOMPARE(reopened.alarmNumbers, edited.alarmNumbers);

        // Saved again unchanged, the file holds the same bytes.
        const QString again = dir.filePath(QStringLiteral("again.zrk"));
        prompter.paths << again;
        w.bbZapiszClick();
        QVERIFY(prompter.shown.isEmpty());
        // Saving the reopened configuration again gives exactly the bytes of the first save.
        QCOMPARE(ReadAll(again), ReadAll(file));
        const QByteArray bytes = ReadAll(file);
        // A few fixed offsets are checked against expected bytes, so the two files cannot match
        // merely by both lacking the edits.
        QCOMPARE(bytes.mid(0x1C7A, 2), QByteArray("\x11\x19"));
        QCOMPARE(bytes.mid(0x1D70, 5), QByteArray("\x02\x00\x00\x00\x1E", 5));
        QCOMPARE(bytes.mid(0x1C3C, 4), QByteArray("\xF6\x3C\x13\x03"));
        QCOMPARE(bytes.at(0x1D33), '\x04');

        // close() returning true with no box shows the reopened configuration counts as unchanged.
        QVERIFY(w.close());
        QVERIFY(prompter.shown.isEmpty());
    }
};

QTEST_MAIN(EditorRoundTrip)
#include "tst_editor_roundtrip.moc"
