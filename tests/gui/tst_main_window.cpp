// The main window's commands, checks and the unsaved-changes question, driven
// with a scripted prompter.
#include "ScriptedPrompter.h"
#include "core/config/ConfigFile.h"
#include "support/EditorHelpers.h"
#include "ui/app/wMain.h"
#include "ui/editor/EventTab.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/editor/PhoneBookPanel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstring>

using namespace zrk71;
using namespace zrk71::test;

namespace {

// Expected prompter texts. Tests compare them character for character against
// ScriptedPrompter::Texts(), so any change to the window's wording must also be made here.
const QString kQuestion12 = QStringLiteral("Chcesz zapisać zmiany w danych ?");
const QString kError18 = QStringLiteral("Nieprawidłowy numer Centrum SMS !!!");
const QString kError19 = QStringLiteral("Nieprawidłowy kod PIN !!!");
const QString kError20 = QStringLiteral("Nieprawidłowy kod dostępu do przestrzeni I/O !!!");
const QString kQuestion21 =
    QStringLiteral("Nie przypisano danych do żadnego zdarzenia.\nChcesz kontynuować ?");
const QString kError9 = QStringLiteral("Plik nie jest przeznaczony dla ZRK-71/01 !!!");
const QString kError16 = QStringLiteral("Wprowadzony numer nie jest prawidłowy.");

} // namespace

// Each slot gets a fresh window built around a ScriptedPrompter. Replies are preset through its
// answers (message-box buttons) and paths (file-dialog choices). What the window asked is then
// read back from shown (message boxes) and dialogs (file dialogs, with their start folder and
// proposed name).
class TestMainWindow : public QObject {
    Q_OBJECT

  private:
    // Declared before window, so the prompter is destroyed after the window that was given its
    // address in init.
    ScriptedPrompter prompter;
    std::unique_ptr<TfMain> window;
    // One temporary directory for the whole test object; init does not recreate it, so files from
    // earlier slots stay, which is why every slot writes under its own file name.
    QTemporaryDir dir;

    QString Path(const QString &name) const { return dir.filePath(name); }
    void EnterValidCodes() {
        window->page<GeneralSettingsTab>()->meCodePIN()->setText(QStringLiteral("1234"));
        window->page<GeneralSettingsTab>()->meCodeIO()->setText(QStringLiteral("7305"));
    }
    // Writes a valid image with a changed SMS text and a given SMS centre.
    QString WriteFile(const QString &name, const char *centre = "601000310") {
        // The changed SMS text makes the file differ from the defaults. The event entry and phone
        // number match what toolbarSaveWritesWhatTheEditorHolds sets before a save that asks
        // nothing. The file is packed and written directly, not through the window.
        TerminalConfig c = DefaultConfig();
        c.SetPin("4321");
        c.SetSmsCentre(centre);
        c.SetSmsText(2, "Alarm");
        c.events[0].entries[0] = {0, 0x1F};
        c.SetPhoneNumber(0, "600100200");
        // Zero-initialised so every byte PackImage does not set is written as 0.
        ParameterImage image{};
        PackImage(c, image);
        const QString path = Path(name);
        // encodeName converts the path to the local 8-bit file-system encoding expected by the
        // std::string file API.
        WriteConfigFile(QFile::encodeName(path).toStdString(), image);
        return path;
    }
    // QWidget::close returns false when the close event was ignored, which is how a refused save
    // check shows up here.
    bool CloseWindow() { return window->close(); }

  private slots:
    // The prompter is reset before the new window exists, so replies or records left over from an
    // earlier slot can't be consumed or counted.
    void init() {
        prompter = ScriptedPrompter();
        window = std::make_unique<TfMain>(&prompter);
        window->show();
        // Waiting for exposure makes geometry, focus and click checks act on a mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() {
        window->hide();
        // Destroying the window after every slot keeps modification state and file names from
        // leaking into the next one.
        window.reset();
    }

    void windowHasFixedSizeToolbarAndPages() {
        QCOMPARE(window->size(), QSize(866, 714));
        // Equal minimum and maximum sizes mean the window cannot be resized. The "&" in each
        // caption marks its keyboard mnemonic.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->windowTitle(), QStringLiteral("ZRK-71 v2.04"));
        const QList<QPair<QString, QString>> buttons = {
            {"bbNowy", "&Nowy"},        {"bbOtworz", "&Otwórz"},   {"bbZapisz", "&Zapisz"},
            {"bbExport", "&Eksportuj"}, {"bbImport", "I&mportuj"}, {"bbPrzeslij", "&Prześlij"},
            {"bbOdbierz", "O&dbierz"},  {"bbOption", "&Firmware"}, {"bbOprogramie", "&Info"},
            {"bbZamknij", "Zam&knij"}};
        // Starting at -1 lets a button at x = 0 pass; each later button must lie strictly to the
        // right, so the toolbar order must match this list.
        int lastX = -1;
        for (const auto &[name, caption] : buttons) {
            QToolButton *b = window->button(name);
            QVERIFY2(b != nullptr, qPrintable(name));
            QCOMPARE(b->text(), caption);
            QVERIFY(!b->toolTip().isEmpty());
            QVERIFY(b->x() > lastX);
            lastX = b->x();
        }
        QCOMPARE(window->button("bbPrzeslij")->toolTip(),
                 QStringLiteral("Zapis konfiguracji do urządzenia"));
        QCOMPARE(window->pcMain()->tabText(0), QStringLiteral("Konfiguracja"));
        QCOMPARE(window->pcMain()->tabText(1), QStringLiteral("Zdarzenia"));
        QCOMPARE(window->pcParams()->tabText(0), QStringLiteral("Ustawienia główne"));
        QCOMPARE(window->pcParams()->tabText(1), QStringLiteral("OUT/IN"));
        QCOMPARE(window->pcParams()->tabText(2), QStringLiteral("Alarmy"));
    }

    // Every button shows a picture of its own (the theme's, or ours where the
    // theme has none), the mode button too in both modes, and the logo is there.
    void toolbarButtonsEachShowTheirOwnPicture() {
        // Renders the icon at the button's own icon size and converts to ARGB32, so alpha can be
        // read per pixel and two pictures compare pixel by pixel.
        const auto picture = [](QToolButton *button) {
            return button->icon()
                .pixmap(button->iconSize())
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
        };
        // Counts pixels that are more than half opaque (alpha above 128), so a blank or nearly
        // transparent icon scores low.
        const auto inked = [](const QImage &image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
                }
            }
            return count;
        };
        QList<QImage> seen;
        // Each picture needs at least 40 inked pixels and must differ from every picture seen
        // before; the failing button's name is reported.
        const auto look = [&](const QString &name) {
            const QImage image = picture(window->button(name));
            QVERIFY2(inked(image) >= 40, qPrintable(name));
            QVERIFY2(!seen.contains(image), qPrintable(name));
            seen << image;
        };
        for (const char *name :
             {"bbNowy", "bbOtworz", "bbZapisz", "bbExport", "bbImport", "bbPrzeslij", "bbOdbierz",
              "bbOption", "bbOprogramie", "bbZamknij"}) {
            look(QString::fromLatin1(name));
        }
        // Switching to firmware mode asks a question; Yes lets the switch happen. The mode
        // button's picture in that mode must then differ from all ten pictures already seen.
        prompter.answers = {QMessageBox::Yes};
        ClickButton(window->button(QStringLiteral("bbOption")));
        QCOMPARE(window->mode(), WindowMode::Firmware);
        look(QStringLiteral("bbOption"));

        const auto *logo = window->toolbar()->findChild<QLabel *>(QStringLiteral("Image1"));
        QVERIFY(logo != nullptr);
        const QPixmap shown = logo->pixmap();
        // deviceIndependentSize divides by the device pixel ratio, so the 155 x 58 check also
        // holds on high-DPI screens.
        QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(155, 58));
        // 155 x 58 = 8990 pixels; 8990 * 9 / 10 = 8091 must be inked, so the logo has to be almost
        // fully opaque.
        QVERIFY(inked(shown.toImage().convertToFormat(QImage::Format_ARGB32)) > 155 * 58 * 9 / 10);
    }

    void newConfigurationShowsDefaultsAndClosesWithoutAQuestion() {
        QCOMPARE(window->savedImage(), DefaultImage());
        QCOMPARE(window->page<GeneralSettingsTab>()->cbCSMS()->currentText(),
                 QStringLiteral("T-MOBILE"));
        QVERIFY(!window->page<GeneralSettingsTab>()->meCSMS()->isEnabled());
        QCOMPARE(window->page<GeneralSettingsTab>()->PinText(), QStringLiteral("????"));
        QCOMPARE(window->page<GeneralSettingsTab>()->cbGSMDelay()->currentText(),
                 QStringLiteral("3,0 sek"));
        QCOMPARE(window->page<GeneralSettingsTab>()->cbPort()->currentText(),
                 QStringLiteral("COM 1"));
        // Nothing changed since the defaults were shown, so closing succeeds without any message
        // box.
        QVERIFY(CloseWindow());
        QVERIFY(prompter.shown.isEmpty());
    }

    void changingOneSmsTextAsksOnClose() {
        // The change is made straight in the record, with no widget involved, and the close check
        // still notices it.
        window->config().SetSmsText(3, "Test");
        // No means discard the changes, so the close goes on and returns true after the single
        // question.
        prompter.answers = {QMessageBox::No};
        QVERIFY(CloseWindow());
        QCOMPARE(prompter.Texts(), QStringList{kQuestion12});
        QCOMPARE(prompter.shown[0].request.icon, QMessageBox::Question);
        QCOMPARE(prompter.shown[0].request.caption, QStringLiteral("Uwaga"));
    }

    void noToTheQuestionDropsChangesAndTheCommandGoesOn() {
        window->config().SetSmsText(3, "Test");
        prompter.answers = {QMessageBox::No};
        // No discards the change and Nowy still runs, so SMS text 3 is back to empty and nothing
        // counts as modified.
        window->bbNowyClick();
        QCOMPARE(prompter.Texts(), QStringList{kQuestion12});
        QCOMPARE(window->config().SmsText(3), "");
        QVERIFY(!window->IsModified());
    }

    void yesWithABadSmsCentreStopsTheCommand() {
        // Item 4 is the free-entry centre (see operatorPresetFillsAndLocksTheCentre).
        // "+4860100031" has one digit fewer than the centre "+48" + "601000310" that passes in the
        // data rows below.
        window->page<GeneralSettingsTab>()->cbCSMS()->setCurrentIndex(4);
        window->page<GeneralSettingsTab>()->SelectSmsCentre(4);
        window->page<GeneralSettingsTab>()->meCSMS()->setText(QStringLiteral("+4860100031"));
        prompter.answers = {QMessageBox::Yes};
        // Activated so that the focus set by the failed check is reported by
        // QApplication::focusWidget.
        window->activateWindow();
        // Yes to the save question runs the checks; the centre fails, so the close is refused and
        // no file dialog opens.
        QVERIFY(!CloseWindow());
        QCOMPARE(prompter.Texts(), (QStringList{kQuestion12, kError18}));
        QCOMPARE(QApplication::focusWidget(), window->page<GeneralSettingsTab>()->meCSMS());
        QVERIFY(prompter.dialogs.isEmpty());
    }

    void saveChecksRefuseInOrderWithFocus_data() {
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("io");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The first row has all three fields bad but expects only the centre error. The checks run
        // centre, PIN, I/O and stop at the first failure, putting focus on the named field.
        QTest::newRow("all bad: centre first") << ""
                                               << "12"
                                               << "1" << kError18 << "meCSMS";
        QTest::newRow("default pin") << "601000310"
                                     << "????"
                                     << "7305" << kError19 << "meCodePIN";
        QTest::newRow("short io code") << "601000310"
                                       << "1234"
                                       << "730" << kError20 << "meCodeIO";
    }
    void saveChecksRefuseInOrderWithFocus() {
        QFETCH(QString, centre);
        QFETCH(QString, pin);
        QFETCH(QString, io);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        GeneralSettingsTab *tab = window->page<GeneralSettingsTab>();
        tab->cbCSMS()->setCurrentIndex(4);
        tab->SelectSmsCentre(4);
        // "+48" is put in front of every row's centre, so the empty row leaves only the prefix.
        tab->meCSMS()->setText(QStringLiteral("+48") + centre);
        tab->meCodePIN()->setText(pin);
        tab->meCodeIO()->setText(io);
        window->activateWindow();
        const ParameterImage before = window->savedImage();
        window->bbZapiszClick();
        QCOMPARE(prompter.Texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(prompter.dialogs.isEmpty());
        // A refused save leaves savedImage untouched.
        QCOMPARE(window->savedImage(), before);
    }

    // The toolbar buttons take no focus, so the text is still in its editor
    // when the command starts.
    void toolbarCommandCommitsTheOpenEditorFirst_data() {
        // smsAfter is the expected SMS text 2 afterwards. Nowy with No drops the text; with an
        // empty paths list the open dialog is cancelled, and the closes end the command without
        // reloading, so the text stays.
        QTest::addColumn<QString>("command"); // a toolbar button, or the window's own close
        QTest::addColumn<QString>("smsAfter");
        QTest::newRow("Nowy: No drops the text") << "bbNowy"
                                                 << "";
        QTest::newRow("Otwórz: the cancelled dialog keeps it") << "bbOtworz"
                                                               << "Pozar";
        QTest::newRow("Zamknij") << "bbZamknij"
                                 << "Pozar";
        QTest::newRow("title-bar close") << "close"
                                         << "Pozar";
    }
    void toolbarCommandCommitsTheOpenEditorFirst() {
        QFETCH(QString, command);
        QFETCH(QString, smsAfter);
        PhoneBookPanel *book = window->page<PhoneBookPanel>();
        // Double-clicking opens the in-cell editor for the SMS text shown in row 2, column 1.
        // TypeText types into it without committing.
        DoubleClickCell(book->sgSMS(), 2, 1);
        TypeText(book->eSMS(), QStringLiteral("Pozar"));
        prompter.answers = {QMessageBox::No};
        // Goes through QWidget::close, the same path as the title-bar button, rather than through
        // a toolbar button.
        if (command == QLatin1String("close")) {
            QVERIFY(window->close());
        } else {
            ClickButton(window->button(command));
        }
        // The question being asked at all proves the typed text reached the record before the
        // modified check ran.
        QCOMPARE(prompter.Texts(), QStringList{kQuestion12});
        // After the command the cell editor is closed, and both the record and the grid cell hold
        // the expected text.
        QVERIFY(!book->eSMS()->isVisible());
        QCOMPARE(QString::fromLatin1(window->config().SmsText(2)), smsAfter);
        QCOMPARE(CellText(book->sgSMS(), 2, 1), smsAfter);
    }

    void toolbarSaveWritesWhatTheEditorHolds() {
        EnterValidCodes();
        window->config().SetPhoneNumber(0, "600100200");
        window->config().events[0].entries[0] = {0, 0x1F};
        PhoneBookPanel *book = window->page<PhoneBookPanel>();
        DoubleClickCell(book->sgSMS(), 2, 1);
        TypeText(book->eSMS(), QStringLiteral("Pozar"));
        const QString path = Path("typed.zrk");
        prompter.paths = {path};
        // Codes are valid and an event entry exists, so the save runs with neither an error nor
        // the no-events question.
        ClickButton(window->button("bbZapisz"));
        QVERIFY(prompter.shown.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The test expects SMS text 2 at offset 0x1C80, followed by a zero byte, even though the
        // editor never lost focus.
        QCOMPARE(file.readAll().mid(0x1C80, 6), QByteArray("Pozar\0", 6));
        QVERIFY(!window->IsModified());
    }

    void refusedNumberInTheEditorStopsTheCommand() {
        PhoneBookPanel *book = window->page<PhoneBookPanel>();
        DoubleClickCell(book->sgTelefony(), 0, 1);
        // Eight digits, one fewer than the nine-digit numbers accepted elsewhere in these tests.
        TypeText(book->mePhone(), QStringLiteral("60010020"));
        ClickButton(window->button("bbNowy"));
        // The editor's own refusal stops the command: the editor stays open and no file dialog
        // appears.
        QCOMPARE(prompter.Texts(), QStringList{kError16});
        QVERIFY(book->mePhone()->isVisible());
        QVERIFY(prompter.dialogs.isEmpty());
    }

    // The focus rule of the checks: the refused field's page comes to the
    // front, so that the digits typed next go into the field.
    void refusedCheckBringsTheFieldsPageToTheFront_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("mainPage");
        QTest::addColumn<int>("paramsPage");
        QTest::newRow("Zapisz from the events") << "bbZapisz" << 1 << 0;
        QTest::newRow("Prześlij from the events") << "bbPrzeslij" << 1 << 0;
        QTest::newRow("Zapisz from OUT/IN") << "bbZapisz" << 0 << 1;
        QTest::newRow("Zapisz from Alarmy") << "bbZapisz" << 0 << 2;
    }
    void refusedCheckBringsTheFieldsPageToTheFront() {
        QFETCH(QString, command);
        QFETCH(int, mainPage);
        QFETCH(int, paramsPage);
        ClickTab(window->pcParams(), paramsPage);
        ClickTab(window->pcMain(), mainPage);
        ClickButton(window->button(command));
        QCOMPARE(prompter.Texts(), QStringList{kError19});
        // Both tab widgets return to their first page, making the PIN field visible and focused.
        QCOMPARE(window->pcMain()->currentIndex(), 0);
        QCOMPARE(window->pcParams()->currentIndex(), 0);
        GeneralSettingsTab *tab = window->page<GeneralSettingsTab>();
        QVERIFY(tab->meCodePIN()->isVisible());
        QCOMPARE(QApplication::focusWidget(), tab->meCodePIN());
        // Typed digits land in the PIN field, which shows the focus really moved there.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4321"));
        QCOMPARE(tab->PinText(), QStringLiteral("4321"));
        // The test expects event 0 to be selected only in rows that visited the events page first;
        // other rows keep -1.
        QCOMPARE(window->page<EventTab>()->SelectedEvent(), mainPage == 1 ? 0 : -1);
    }

    // Otwórz, Zapisz, Eksportuj and the firmware page's Otwórz start in the
    // folder of the open file, else where the last dialog of this run chose a
    // file, else at home; never in the program's folder.
    void fileDialogsStartAtTheOpenFileThenTheLastFolderThenHome() {
        // Three separate folders so that each start folder can be told apart: the parameter file
        // in a, the save target in b and the firmware file in c.
        for (const char *sub : {"a", "b", "c"}) {
            QVERIFY(QDir(dir.path()).mkpath(QString::fromLatin1(sub)));
        }
        const QString a = WriteFile(QStringLiteral("a/obiekt.zrk"));
        const QString b = Path(QStringLiteral("b/kopia.zrk"));
        const QString firmware = Path(QStringLiteral("c/firmware.bin"));
        QFile bin(firmware);
        // Any non-empty content is enough here; only the folder of the chosen file is checked.
        QVERIFY(bin.open(QIODevice::WriteOnly) && bin.write("not a firmware") > 0);
        bin.close();
        const QString home = QDir::homePath();
        // If home were the program's folder, the home checks could not tell the two apart.
        QVERIFY(home != QCoreApplication::applicationDirPath());
        // Clicks the button, the dialog gets `answer` (empty: cancelled);
        // returns where the dialog started.
        const auto start = [this](const char *button, const QString &answer = QString()) {
            // Clearing the prompter makes dialogs.last() belong to this click. "no dialog" is
            // returned so a command that opened none fails the comparison with a readable value.
            prompter.Clear();
            prompter.paths = {answer};
            ClickButton(window->button(QString::fromLatin1(button)));
            return prompter.dialogs.isEmpty() ? QStringLiteral("no dialog")
                                              : prompter.dialogs.last().folder;
        };
        // The mode button toggles between modes, and Yes answers the question it asks.
        const auto firmwareMode = [this](bool on) {
            prompter.answers = {QMessageBox::Yes};
            ClickButton(window->button(QStringLiteral("bbOption")));
            QCOMPARE(window->mode(), on ? WindowMode::Firmware : WindowMode::Parameters);
        };

        // Nothing chosen yet in this run.
        QCOMPARE(start("bbOtworz"), home);
        // Cancelled dialogs choose no folder, so everything still starts at home, in both modes.
        QCOMPARE(start("bbExport"), home);
        firmwareMode(true);
        QCOMPARE(start("bbOtworz"), home);
        firmwareMode(false);

        // The open file's folder.
        QCOMPARE(start("bbOtworz", a), home);
        // The first open also started at home, because the earlier cancels set no folder; the
        // window now holds file a.
        QCOMPARE(window->fileName(), a);
        // Zapisz starts in a's folder and proposes a's full path. Choosing b makes b the open
        // file.
        QCOMPARE(start("bbZapisz", b), Path(QStringLiteral("a")));
        QCOMPARE(prompter.dialogs.last().proposedName, a);
        QCOMPARE(window->fileName(), b);
        // With b open, Eksportuj and Otwórz both start in b's folder.
        QCOMPARE(start("bbExport"), Path(QStringLiteral("b")));
        QCOMPARE(start("bbOtworz"), Path(QStringLiteral("b")));

        // No open file: the folder of the last file chosen.
        ClickButton(window->button(QStringLiteral("bbNowy")));
        // After Nowy no file is open, so the last chosen folder, b, decides the start.
        QVERIFY(window->fileName().isEmpty());
        QCOMPARE(start("bbExport"), Path(QStringLiteral("b")));
        firmwareMode(true);
        // The firmware open also starts in b, so the remembered folder is shared between modes.
        // Choosing the firmware file then moves it to c.
        QCOMPARE(start("bbOtworz", firmware), Path(QStringLiteral("b")));
        QCOMPARE(start("bbOtworz"), Path(QStringLiteral("c")));
        firmwareMode(false);
        // Back in parameter mode with no open file, Otwórz starts in c, the folder of the firmware
        // file chosen last.
        QCOMPARE(start("bbOtworz"), Path(QStringLiteral("c")));
    }

    void saveWritesTheFileAndReopeningAsksNothing() {
        EnterValidCodes();
        // The literal is split after \xBF because "a" is a hex digit: written together, the escape
        // would swallow it.
        window->config().SetSmsText(0, "Po\xBF"
                                       "ar"); // "Pożar" in Windows-1250
        const QString path = Path("obiekt1.zrk");
        prompter.answers = {QMessageBox::Yes}; // -21: go on without events
        prompter.paths = {path};
        window->bbZapiszClick();
        // Only the no-events question is asked, so the codes passed and the single file dialog got
        // the path.
        QCOMPARE(prompter.Texts(), QStringList{kQuestion21});
        QCOMPARE(prompter.dialogs.size(), 1);
        // The dialog gets "zrk" as its default suffix.
        QCOMPARE(prompter.dialogs[0].defaultSuffix, QStringLiteral("zrk"));
        // The title gains the file name, without the folder, once the save succeeds.
        QCOMPARE(window->windowTitle(), QStringLiteral("ZRK-71 v2.04 [obiekt1.zrk]"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.size(), 8192);
        // The file has exactly 8192 bytes and matches savedImage byte for byte, so after a save
        // the saved image is what went to disk.
        QVERIFY(std::memcmp(bytes.constData(), window->savedImage().data(), 8192) == 0);
        // The test expects SMS text 0 at offset 0x1C00, with its Windows-1250 byte kept and a zero
        // terminator.
        QCOMPARE(bytes.mid(0x1C00, 6), QByteArray("Po\xBF"
                                                  "ar\0",
                                                  6));

        prompter.Clear();
        prompter.paths = {path};
        // Nowy after a save asks nothing. Reopening restores the text byte for byte and leaves
        // nothing modified, so the close asks nothing either.
        window->bbNowyClick();
        window->bbOtworzClick();
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(window->config().SmsText(0), "Po\xBF"
                                              "ar");
        QVERIFY(CloseWindow());
        QVERIFY(prompter.shown.isEmpty());
    }

    void openingShowsTheFileAndItsSmsCentre() {
        // The first centre matches a preset and is shown locked; the second matches none, so
        // "inny" is chosen and the centre field becomes editable.
        const QString plus = WriteFile("plus.zrk", "601000310");
        const QString other = WriteFile("other.zrk", "601999888");
        prompter.paths = {plus};
        window->bbOtworzClick();
        QCOMPARE(window->page<GeneralSettingsTab>()->cbCSMS()->currentText(),
                 QStringLiteral("PLUS"));
        QVERIFY(!window->page<GeneralSettingsTab>()->meCSMS()->isEnabled());
        QCOMPARE(window->page<GeneralSettingsTab>()->PinText(), QStringLiteral("4321"));
        prompter.paths = {other};
        window->bbOtworzClick();
        QCOMPARE(window->page<GeneralSettingsTab>()->cbCSMS()->currentText(),
                 QStringLiteral("inny"));
        QVERIFY(window->page<GeneralSettingsTab>()->meCSMS()->isEnabled());
        QCOMPARE(window->page<GeneralSettingsTab>()->SmsCentreText(), QStringLiteral("601999888"));
        QCOMPARE(window->windowTitle(), QStringLiteral("ZRK-71 v2.04 [other.zrk]"));
        QVERIFY(prompter.shown.isEmpty());
        QVERIFY(!window->IsModified());
    }

    void refusedFileChangesNothingButTheFileName() {
        const QString good = WriteFile("good.zrk");
        prompter.paths = {good};
        window->bbOtworzClick();
        const ParameterImage before = window->savedImage();
        QByteArray bytes(8192, '\0');
        // A zeroed image with a different identity string at 0x1CB0 is refused with kError9.
        std::memcpy(bytes.data() + 0x1CB0, "ZRK-71/02 ", 10);
        const QString bad = Path("bad.zrk");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        prompter.paths = {bad};
        window->bbOtworzClick();
        QCOMPARE(prompter.Texts(), QStringList{kError9});
        QCOMPARE(prompter.shown[0].request.icon, QMessageBox::Critical);
        // The refusal keeps the record, the title and the SMS text of good.zrk, while fileName()
        // already holds the refused path.
        QCOMPARE(window->savedImage(), before);
        QCOMPARE(window->fileName(), bad);
        QCOMPARE(window->windowTitle(), QStringLiteral("ZRK-71 v2.04 [good.zrk]"));
        QCOMPARE(window->config().SmsText(2), "Alarm");
    }

    void cancelledOpenKeepsTheFileName() {
        const QString good = WriteFile("keep.zrk");
        prompter.paths = {good};
        window->bbOtworzClick();
        // An empty paths list cancels the dialog, and the file name stays that of the open file.
        prompter.paths = {};
        window->bbOtworzClick();
        QCOMPARE(window->fileName(), good);
    }

    void failedWriteShowsTheReasonAndKeepsEverything() {
        EnterValidCodes();
        window->config().events[0].entries[0] = {0, 0x1F};
        window->config().SetPhoneNumber(0, "600100200");
        const ParameterImage before = window->savedImage();
        // The folder doesn't exist, so writing fails.
        const QString path = Path("no-such-folder/x.zrk");
        prompter.paths = {path};
        window->bbZapiszClick();
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown[0].request.icon, QMessageBox::Critical);
        QVERIFY(prompter.shown[0].request.text.contains(QStringLiteral("x.zrk")));
        // The critical message names the file and carries the system's reason text; the test
        // expects it to contain "No such file".
        QVERIFY(prompter.shown[0].request.text.contains(QStringLiteral("No such file")));
        QCOMPARE(window->savedImage(), before);
        QVERIFY(window->fileName().isEmpty());
        QCOMPARE(window->windowTitle(), QStringLiteral("ZRK-71 v2.04"));
        // A failed save keeps the saved image, the lack of a file name, the plain title and the
        // modified state.
        QVERIFY(window->IsModified());
    }

    void unreadableFileShowsTheReasonAndKeepsEverything() {
        const ParameterImage before = window->savedImage();
        prompter.paths = {Path("missing.zrk")};
        window->bbOtworzClick();
        QCOMPARE(prompter.shown.size(), 1);
        // One message naming the missing file, and the saved image and file name stay as they
        // were.
        QVERIFY(prompter.shown[0].request.text.contains(QStringLiteral("missing.zrk")));
        QCOMPARE(window->savedImage(), before);
        QVERIFY(window->fileName().isEmpty());
    }

    void identityBytesAreOutsideTheChangeCheck() {
        // Sixteen bytes from 0x1CB0 are overwritten directly in savedImage and shown again; the
        // window must still count as unmodified and close without a question.
        std::memcpy(window->savedImage().data() + 0x1CB0, "ZRK-71/02 \0V1.99", 16);
        window->ShowConfiguration();
        QVERIFY(!window->IsModified());
        QVERIFY(CloseWindow());
        QVERIFY(prompter.shown.isEmpty());
    }

    void generalSettingsShowOutOfRangeValuesAsTheFirstItem_data() {
        QTest::addColumn<int>("clip");
        QTest::addColumn<int>("sim");
        QTest::addColumn<int>("net");
        QTest::addColumn<QString>("clipText");
        QTest::addColumn<QString>("simText");
        QTest::addColumn<QString>("netText");
        QTest::addColumn<int>("clipAfter");
        QTest::addColumn<int>("simAfter");
        QTest::addColumn<int>("netAfter");
        // Values outside a list show its first item, and gathering writes that item's value back.
        // Clip 12, 65 and 0 show "10 sekund" and gather 10. Sim 9 and net 7 fall back to index 0;
        // 60 s, NJU and Play are in range and survive.
        QTest::newRow("12 s, NJU, Play") << 12 << 8 << 4 << "10 sekund"
                                         << "PREPAID - NJU MOBILE"
                                         << "Play" << 10 << 8 << 4;
        QTest::newRow("60 s") << 60 << 0 << 0 << "60 sekund"
                              << "ABONAMENT"
                              << "Automatycznie" << 60 << 0 << 0;
        QTest::newRow("65 s, sim 9, net 7") << 65 << 9 << 7 << "10 sekund"
                                            << "ABONAMENT"
                                            << "Automatycznie" << 10 << 0 << 0;
        QTest::newRow("0 s") << 0 << 1 << 2 << "10 sekund"
                             << "PREPAID - POP"
                             << "Plus" << 10 << 1 << 2;
    }
    void generalSettingsShowOutOfRangeValuesAsTheFirstItem() {
        QFETCH(int, clip);
        QFETCH(int, sim);
        QFETCH(int, net);
        // Values are written straight into savedImage at the given offsets. The test expects
        // ShowConfiguration to fill the widgets from it and GatherSettings to read the widgets
        // back into config().
        window->savedImage()[0x1C3A] = static_cast<std::uint8_t>(clip);
        window->savedImage()[0x1C3B] = static_cast<std::uint8_t>(sim);
        window->savedImage()[0x1D7F] = static_cast<std::uint8_t>(net);
        window->ShowConfiguration();
        GeneralSettingsTab *tab = window->page<GeneralSettingsTab>();
        QTEST(tab->cbCLIP()->currentText(), "clipText");
        QTEST(tab->cbSIM()->currentText(), "simText");
        QTEST(tab->cbNetLog()->currentText(), "netText");
        window->GatherSettings();
        QTEST(int(window->config().clipTime), "clipAfter");
        QTEST(int(window->config().simType), "simAfter");
        QTEST(int(window->config().preferredNetwork), "netAfter");
    }

    void operatorPresetFillsAndLocksTheCentre() {
        GeneralSettingsTab *tab = window->page<GeneralSettingsTab>();
        tab->SelectSmsCentre(3);
        // Preset 3 fills the centre and locks the field.
        QCOMPARE(tab->SmsCentreText(), QStringLiteral("790998250"));
        QVERIFY(!tab->meCSMS()->isEnabled());
        tab->SelectSmsCentre(4);
        QVERIFY(tab->meCSMS()->isEnabled());
        QCOMPARE(tab->SmsCentreText(), QString());
        // Item 4 unlocks and empties the field. The cursor stands at 3, just after the "+48" the
        // save-check rows type in front of every centre.
        QCOMPARE(tab->meCSMS()->cursorPosition(), 3);
    }

    void gsmMediumDisablesFirmwareModeAndEnablesTheDelay() {
        GeneralSettingsTab *tab = window->page<GeneralSettingsTab>();
        QVERIFY(window->button("bbOption")->isEnabled());
        QVERIFY(!tab->cbGSMDelay()->isEnabled());
        // Choosing GSM disables the firmware-mode button and enables the delay; choosing cable
        // again reverses both.
        tab->gsmMedium()->click();
        QVERIFY(!window->button("bbOption")->isEnabled());
        QVERIFY(tab->cbGSMDelay()->isEnabled());
        QCOMPARE(tab->TransferMedium(), Medium::Gsm);
        tab->cableMedium()->click();
        QVERIFY(window->button("bbOption")->isEnabled());
        QVERIFY(!tab->cbGSMDelay()->isEnabled());
        // 30 goes with the "3,0 sek" item shown for a new configuration, and port 1 with "COM 1".
        QCOMPARE(tab->GsmDelay(), 30);
        QCOMPARE(tab->PortNumber(), 1);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot, with init and
// cleanup around each test slot.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
