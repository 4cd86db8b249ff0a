// One table over every control of every page that edits the configuration:
// each is changed through the mouse and the keyboard after a configuration was
// opened, the configuration is saved through the toolbar, and the change is
// found at its place in the written file with nothing else changed. The image
// offsets are written out here on purpose.
#include "ScriptedPrompter.h"
#include "core/config/ConfigFile.h"
#include "support/EditorHelpers.h"
#include "ui/app/wMain.h"
#include "ui/common/GridKit.h"
#include "ui/editor/AlarmsPage.h"
#include "ui/editor/EventTab.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/editor/OutputsPage.h"
#include "ui/editor/PhoneBookPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace zrk71;
using namespace zrk71::test;

namespace {

// Opens the drop-down list with a click and picks the item with the keyboard.
void ChooseInCombo(QComboBox *combo, const QString &text) {
    // The click must open the drop-down before ChooseInPopup can pick in it, and waiting for it to
    // close again lets the next step start with no popup in front of the page.
    ClickButton(combo);
    QTRY_VERIFY(combo->view()->isVisible());
    QVERIFY(ChooseInPopup(combo, text));
    QTRY_VERIFY(!combo->view()->isVisible());
}

// Clicks into a field, selects its text and types over it.
void TypeOver(QLineEdit *edit, const QString &text) {
    ClickButton(edit);
    // Ctrl+A selects all of the field's text, so the typed value replaces the old one instead of
    // being joined to it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    TypeText(edit, text);
}

// A double click on a grid cell opens its editor; Enter stores the text.
void EditCell(QTableView *grid, QLineEdit *editor, int row, int column, const QString &text) {
    DoubleClickCell(grid, row, column);
    // A failed QVERIFY here returns only from this helper, which is why the test function checks
    // for a failure after each change.
    QVERIFY(editor->isVisible());
    TypeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Opens "Zdarzenia" and clicks an event.
EventTab *OpenEvent(TfMain &w, int event) {
    // Tab 1 of pcMain holds the event list; clicking the event fills sgZdarzenia with that event's
    // entries, so it must come before any cell is double-clicked.
    ClickTab(w.pcMain(), 1);
    EventTab *tab = w.page<EventTab>();
    ClickItem(tab->lvZdarzenia(), event);
    return tab;
}

// A double click on an event cell opens its pick list; the item is chosen.
void PickInEvent(TfMain &w, int event, int row, int column, const QString &item) {
    EventTab *tab = OpenEvent(w, event);
    DoubleClickCell(tab->sgZdarzenia(), row, column);
    // The array is indexed by grid column: columns 1 to 4 open the phone, user, service and SMS
    // lists, and column 0 has no pick list, so callers pass a column from 1 to 4.
    PickList *lists[] = {nullptr, tab->cbPhones(), tab->cbUsers(), tab->cbUslugi(), tab->cbSMS()};
    QVERIFY(ChooseInPopup(lists[column], item));
    // Waiting for the list to hide means the choice is finished before the configuration is saved.
    QTRY_VERIFY(!lists[column]->isVisible());
}

// These two return their pages without clicking any tab, unlike Outputs and Alarms below, which
// click tabs 1 and 2 of pcParams.
GeneralSettingsTab *General(TfMain &w) { return w.page<GeneralSettingsTab>(); }
PhoneBookPanel *Book(TfMain &w) { return w.page<PhoneBookPanel>(); }
// The page "OUT/IN" or "Alarmy", brought to the front by a click on its tab.
OutputsPage *Outputs(TfMain &w) {
    ClickTab(w.pcParams(), 1);
    return w.page<OutputsPage>();
}
AlarmsPage *Alarms(TfMain &w) {
    ClickTab(w.pcParams(), 2);
    return w.page<AlarmsPage>();
}

// One case of the table: change drives the controls, and afterwards the saved file must hold bytes
// at offset for length bytes, with every other byte equal to Base().
struct ControlRow {
    const char *control;
    void (*change)(TfMain &w);
    int offset;        // in the file
    const char *bytes; // what the file holds there afterwards
    // The length is given separately because bytes can contain zero bytes, as in "\x1F\x00" or the
    // padded user name, which a string length would cut short.
    int length;
};

// The opened configuration: see Base().
const ControlRow kRows[] = {
    {"SMS centre: operator preset",
     [](TfMain &w) { ChooseInCombo(General(w)->cbCSMS(), QStringLiteral("PLAY\\VIRGIN M.")); },
     0x1C70, "790998250", 9},
    {"SMS centre: typed after \"inny\"",
     [](TfMain &w) {
         // The typed number follows the choice of "inny", and the expected digits sit at the same
         // offset as those of the preset row.
         ChooseInCombo(General(w)->cbCSMS(), QStringLiteral("inny"));
         TypeText(General(w)->meCSMS(), QStringLiteral("601999888"));
     },
     0x1C70, "601999888", 9},
    {"PIN", [](TfMain &w) { TypeOver(General(w)->meCodePIN(), QStringLiteral("9876")); }, 0x1C30,
     "9876", 4},
    {"I/O access code", [](TfMain &w) { TypeOver(General(w)->meCodeIO(), QStringLiteral("4321")); },
     0x1C35, "4321", 4},
    {"CLIP ring length",
     [](TfMain &w) { ChooseInCombo(General(w)->cbCLIP(), QStringLiteral("35 sekund")); }, 0x1C3A,
     "\x23", 1},
    {"SIM card type",
     [](TfMain &w) { ChooseInCombo(General(w)->cbSIM(), QStringLiteral("PREPAID - PLAY")); },
     0x1C3B, "\x06", 1},
    {"preferred network",
     [](TfMain &w) { ChooseInCombo(General(w)->cbNetLog(), QStringLiteral("T-Mobile")); }, 0x1D7F,
     "\x03", 1},
    {"phone number",
     [](TfMain &w) {
         EditCell(Book(w)->sgTelefony(), Book(w)->mePhone(), 5, 1, QStringLiteral("511222333"));
     },
     0x00A0, "511222333", 9},
    {"user name",
     [](TfMain &w) {
         // The expected 20 bytes include the zero padding after the name, so the whole field is
         // checked and not only its first letters.
         EditCell(Book(w)->sgTelefony(), Book(w)->eUser(), 0, 2, QStringLiteral("Łucja"));
     },
     0x000A, "\xA3ucja\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20},
    {"VIP mark", [](TfMain &w) { DoubleClickCell(Book(w)->sgTelefony(), 0, 3); }, 0x1CF0, "\x01",
     1},
    {"SMS text",
     [](TfMain &w) {
         EditCell(Book(w)->sgSMS(), Book(w)->eSMS(), 4, 1, QStringLiteral("Awaria zasilania"));
     },
     0x1D00, "Awaria zasilania", 16},
    {"event entry: number",
     [](TfMain &w) { PickInEvent(w, 3, 0, 1, QStringLiteral("+48600100200")); }, 0x1180, "\x1F\x00",
     2},
    {"event entry: user", [](TfMain &w) { PickInEvent(w, 23, 63, 2, QStringLiteral("Adam")); },
     0x1BFE, "\x1F\x00", 2},
    {"event entry: service", [](TfMain &w) { PickInEvent(w, 0, 0, 3, QStringLiteral("FSMS")); },
     0x1000, "\x40\x00", 2},
    {"event entry: SMS text", [](TfMain &w) { PickInEvent(w, 0, 1, 4, QStringLiteral("Alarm")); },
     0x1002, "\x21\x00", 2},
    {"event output box", [](TfMain &w) { ClickButton(OpenEvent(w, 14)->checkBox(1)); }, 0x1DEB,
     "\x01", 1},
    {"output enabled", [](TfMain &w) { ClickIndicator(Outputs(w)->cbOut(2)); }, 0x1C7A, "\x13", 1},
    {"output monostable",
     [](TfMain &w) {
         // The output is switched on first and then made monostable; this row checks the same byte
         // at 0x1C7A as the "output enabled" and "output bistable" rows.
         ClickIndicator(Outputs(w)->cbOut(4));
         ClickIndicator(Outputs(w)->rbOutM(4));
     },
     0x1C7A, "\x99", 1},
    {"output bistable", [](TfMain &w) { ClickIndicator(Outputs(w)->rbOutB(1)); }, 0x1C7A, "\x01",
     1},
    {"pulse time", [](TfMain &w) { TypeOver(Outputs(w)->meOut(1), QStringLiteral("300")); }, 0x1C7B,
     "\xFF", 1},
    {"input level", [](TfMain &w) { ClickIndicator(Outputs(w)->rbIN(3, 1)); }, 0x1D70, "\x04", 1},
    {"input time", [](TfMain &w) { TypeOver(Outputs(w)->edit(4), QStringLiteral("25")); }, 0x1D77,
     "\x00\x32", 2},
    {"temperature measurement", [](TfMain &w) { ClickIndicator(Alarms(w)->cbTempEn()); }, 0x1C3F,
     "\x1E", 1},
    {"low voltage check", [](TfMain &w) { ClickIndicator(Alarms(w)->cbVoltEn()); }, 0x1C3F, "\x3F",
     1},
    {"MIN threshold", [](TfMain &w) { TypeOver(Alarms(w)->eTempMin(), QStringLiteral("-10")); },
     0x1C3C, "\xF6", 1},
    {"MAX threshold", [](TfMain &w) { TypeOver(Alarms(w)->eTempMax(), QStringLiteral("130")); },
     0x1C3D, "\x7D", 1},
    {"MIN hysteresis", [](TfMain &w) { TypeOver(Alarms(w)->eHisterMin(), QStringLiteral("12")); },
     0x1C3E, "\x1C", 1},
    {"MAX hysteresis", [](TfMain &w) { TypeOver(Alarms(w)->eHisterMax(), QStringLiteral("3")); },
     0x1C3E, "\x35", 1},
    {"alarm number",
     [](TfMain &w) {
         // This works like PickInEvent, but on the alarm grid: the double-click on row 5, column 2
         // opens cbAlUsers, where the user is chosen.
         AlarmsPage *page = Alarms(w);
         DoubleClickCell(page->sgAlarmNr(), 5, 2);
         QVERIFY(ChooseInPopup(page->cbAlUsers(), QStringLiteral("Adam")));
         QTRY_VERIFY(!page->cbAlUsers()->isVisible());
     },
     0x1D35, "\x00", 1},
};

// A valid configuration with a number, two texts, entries in event 0,
// output 1 enabled as monostable and the temperature alarms switched on.
ParameterImage Base() {
    // Every byte outside a row's range is compared with this image, so opening it and saving it
    // again with no change must give back the same bytes.
    TerminalConfig c = DefaultConfig();
    c.SetPin("1234");
    c.SetPhoneNumber(0, "600100200");
    c.SetUserName(0, "Adam");
    c.SetSmsText(0, "Pozar");
    c.SetSmsText(1, "Alarm");
    c.events[0].entries[0] = {0, 0x1F};
    c.events[0].entries[1] = {0, 0x20};
    c.outputModes = 0x11;
    c.alarmFlags = 0x1F;
    // The image is value-initialised, so it starts as all zeros before PackImage is called.
    ParameterImage image{};
    PackImage(c, image);
    return image;
}

} // namespace

class EveryControl : public QObject {
    Q_OBJECT

  private slots:
    // One data row for each kRows entry, named by its control; only the index is passed, and the
    // test function looks the entry up.
    void changeReachesItsPlaceInTheSavedFile_data() {
        QTest::addColumn<int>("row");
        for (int r = 0; r < static_cast<int>(std::size(kRows)); ++r) {
            QTest::newRow(kRows[r].control) << r;
        }
    }
    void changeReachesItsPlaceInTheSavedFile() {
        QFETCH(int, row);
        const ControlRow &c = kRows[row];
        // QTemporaryDir deletes the folder and both files when the test function returns, so the
        // rows do not share files.
        QTemporaryDir dir;
        const QString opened = dir.filePath(QStringLiteral("base.zrk"));
        const QString saved = dir.filePath(QStringLiteral("saved.zrk"));
        const ParameterImage base = Base();
        QVERIFY(WriteConfigFile(QFile::encodeName(opened).toStdString(), base).ok());

        ScriptedPrompter prompter;
        TfMain w(&prompter);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The scripted prompter answers the open dialog with this path; the check on fileName
        // shows that the open took it.
        prompter.paths = {opened};
        ClickButton(w.button("bbOtworz"));
        QCOMPARE(w.fileName(), opened);

        // A QVERIFY inside a change lambda only leaves the lambda, so a failure is caught here,
        // before anything is saved.
        c.change(w);
        if (QTest::currentTestFailed()) {
            return;
        }
        prompter.paths = {saved};
        ClickButton(w.button("bbZapisz"));
        // No message may appear during the save; if one does, its texts, joined by '|', become the
        // failure message.
        QVERIFY2(prompter.shown.isEmpty(), qPrintable(prompter.Texts().join('|')));

        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.size(), 8192);
        // The changed range must hold exactly the row's bytes, for example "9876" at 0x1C30 to
        // 0x1C33 for the PIN row.
        QCOMPARE(bytes.mid(c.offset, c.length), QByteArray(c.bytes, c.length));
        // For the PIN row, offset 0x1C30 and length 4 skip indices 0x1C30 to 0x1C33; each of the
        // other 8188 bytes must equal the opened image.
        for (int i = 0; i < bytes.size(); ++i) {
            if (i < c.offset || i >= c.offset + c.length) {
                // The cast makes a byte of 0x80 or above compare by its unsigned value, since char
                // in a QByteArray can be signed.
                QVERIFY2(static_cast<std::uint8_t>(bytes[i]) == base[i],
                         qPrintable(QStringLiteral("byte 0x%1 changed").arg(i, 4, 16)));
            }
        }
        // A save that succeeded must also clear the window's modified state.
        QVERIFY(!w.IsModified());
    }
};

// QTEST_MAIN provides main() and the application object; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(EveryControl)
#include "tst_every_control.moc"
