// The list import: "Importuj" in the window (file dialog, preview, Zastosuj and
// Anuluj by real clicks) and `zrk71 import` on the command line, which refuses
// a sheet with any refused row and otherwise writes what Zapisz writes.
#include "ScriptedPrompter.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "support/EditorHelpers.h"
#include "support/FileBytes.h"
#include "support/RawProcess.h"
#include "ui/app/ImportCommand.h"
#include "ui/app/wMain.h"
#include "ui/editor/EventTab.h"
#include "ui/editor/PhoneBookPanel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <memory>

using namespace zrk71;
using namespace zrk71::test;

namespace {

// Settings that Zapisz accepts, slot 1 in use and assigned to an event, so
// that saving asks nothing.
TerminalConfig SavableConfig() {
    TerminalConfig cfg = DefaultConfig();
    cfg.SetSmsCentre("601000310");
    cfg.SetPin("1234");
    cfg.SetIoCode("4321");
    cfg.SetPhoneNumber(0, "700700700");
    cfg.SetUserName(0, "Stary");
    // The entry for event 2 is what puts slot 0 in use, so the import fills the next slots.
    cfg.events[2].entries[0] = {0, 0x1F};
    cfg.alarmNumbers[0] = 0;
    return cfg;
}

// A sheet as a person makes it, in UTF-8: a header, commas, one bad row.
const QByteArray kSheet = "Telefon,Nazwa,VIP\r\n"
                          "+48 600-100-200,\"Kowalski, Jan\",TAK\r\n"
                          "60010020,Zły,NIE\r\n"
                          "511222333,Żaneta,\r\n";
// The same without its bad row, with SMS texts under the export's title.
const QByteArray kGoodSheet = "Telefon,Nazwa,VIP\r\n"
                              "+48 600-100-200,\"Kowalski, Jan\",TAK\r\n"
                              "511222333,Żaneta,\r\n"
                              "Treści SMS\r\n"
                              "Lp.,Treść SMS\r\n"
                              "4,Pozar w remizie\r\n";

// Reads the text of each column of one row. This expects an item in every cell, because a null
// item would crash here.
QStringList RowTexts(const QTableWidget *table, int row) {
    QStringList out;
    for (int c = 0; c < table->columnCount(); ++c) {
        out << table->item(row, c)->text();
    }
    return out;
}

} // namespace

// init builds a fresh prompter and window for each test, and cleanup destroys them. Helpers such
// as Open and Import therefore always act on a window that holds nothing from an earlier test.
class ListImportTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // This is declared before window_, so members are destroyed in reverse order and the window,
    // which holds a pointer to the prompter, goes first.
    ScriptedPrompter prompter_;
    std::unique_ptr<TfMain> window_;

    QString Path(const QString &name) const { return dir_.filePath(name); }

    QString WriteConfig(const QString &name, const TerminalConfig &config) {
        TerminalConfig copy = config;
        ParameterImage image{};
        PackImage(copy, image);
        const QString path = Path(name);
        return WriteConfigFile(QFile::encodeName(path).toStdString(), image).ok() ? path
                                                                                  : QString();
    }
    // Writes the raw bytes as given, so encoding and size cases reach the import untouched. An
    // empty string means the write failed.
    QString WriteSheet(const QString &name, const QByteArray &bytes) {
        const QString path = Path(name);
        return WriteAll(path, bytes) ? path : QString();
    }
    // Queues the file for the open dialog, clicks Otwórz, expects no message and clears the record
    // for the next step.
    void Open(const QString &config) {
        prompter_.paths << config;
        ClickButton(window_->button(QStringLiteral("bbOtworz")));
        QVERIFY(prompter_.shown.isEmpty());
        prompter_.Clear();
    }
    // Clicks Importuj with the sheet chosen in the dialog; inPreview runs
    // once the preview is shown and must close it. Returns whether it ran.
    bool Import(const QString &sheet, const std::function<void(ImportPreview *)> &inPreview) {
        bool shown = false;
        // The hook is set before the click because the preview is modal, so the click returns only
        // once it is closed.
        window_->onImportPreviewShown = [&](QDialog *d) {
            shown = true;
            inPreview(static_cast<ImportPreview *>(d));
            // A check that failed before the preview was closed must not
            // leave it waiting.
            if (d->isVisible()) {
                d->reject();
            }
        };
        prompter_.paths << sheet;
        ClickButton(window_->button(QStringLiteral("bbImport")));
        // The hook is cleared so no later preview calls this lambda, whose captured shown and
        // inPreview are gone by then.
        window_->onImportPreviewShown = nullptr;
        return shown;
    }
    // Column 1 holds the number with +48, column 2 the name and column 3 VIP, as the checks below
    // show.
    QString PhoneCell(int slot, int column) const {
        return CellText(window_->page<PhoneBookPanel>()->sgTelefony(), slot, column);
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY2(!qEnvironmentVariable("ZRK71_EXE").isEmpty(), "ZRK71_EXE names zrk71");
    }
    // Assigning a new ScriptedPrompter drops the paths, answers and records left over from the
    // last test.
    void init() {
        prompter_ = ScriptedPrompter();
        window_ = std::make_unique<TfMain>(&prompter_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    // The window is hidden before it is destroyed so no active window is left dangling between
    // tests.
    void cleanup() {
        window_->hide();
        window_.reset();
    }

    void previewShowsEveryRowAndZastosujAppliesTheAcceptedOnes() {
        const QString config = WriteConfig(QStringLiteral("obiekt.zrk"), SavableConfig());
        Open(config);
        // The widgets are gathered first, so expectedRecord starts from the window's own state and
        // not straight from SavableConfig.
        window_->GatherSettings();
        TerminalConfig expectedRecord = window_->config();
        const TerminalConfig beforeImport = expectedRecord;
        const QString sheet = WriteSheet(QStringLiteral("arkusz.csv"), kSheet);
        QStringList summary;
        QList<QStringList> table;
        const bool shown = Import(sheet, [&](ImportPreview *preview) {
            summary << preview->summary->text();
            for (int r = 0; r < preview->rows->rowCount(); ++r) {
                table << RowTexts(preview->rows, r);
            }
            QVERIFY(preview->apply->isEnabled());
            QTest::mouseClick(preview->apply, Qt::LeftButton);
        });
        QVERIFY(shown);
        // The dialog starts where Eksportuj's does: the open file's folder.
        QCOMPARE(prompter_.dialogs.size(), 1);
        QCOMPARE(prompter_.dialogs.first().folder, QFileInfo(config).absolutePath());
        QVERIFY(prompter_.dialogs.first().filter.startsWith(
            QStringLiteral("Pliki z danymi *.csv (*.csv)")));
        QVERIFY(prompter_.shown.isEmpty());

        // Of the three data rows, two are accepted and one (60010020, eight digits) is refused.
        QCOMPARE(summary.value(0), QStringLiteral("Do wczytania: 2, odrzucone: 1. Odrzucone "
                                                  "wiersze nie zostaną wczytane."));
        const QList<QStringList> expected = {
            {"2", "Telefony", "2", "+48600100200", "Kowalski, Jan", "TAK", ""},
            {"3", "Telefony", "", "", "", "", "numer „60010020” nie ma 9 cyfr"},
            {"4", "Telefony", "3", "+48511222333", "Żaneta", "NIE", ""},
        };
        QCOMPARE(table, expected);

        // Applied in one step and shown at once, the pick lists too; the
        // slot in use, its event and its alarm stay.
        QCOMPARE(PhoneCell(1, 1), QStringLiteral("+48600100200"));
        QCOMPARE(PhoneCell(1, 2), QStringLiteral("Kowalski, Jan"));
        QCOMPARE(PhoneCell(1, 3), QStringLiteral("TAK"));
        QCOMPARE(PhoneCell(2, 2), QStringLiteral("Żaneta"));
        // Slot 0 is untouched.
        QCOMPARE(PhoneCell(0, 1), QStringLiteral("+48700700700"));
        // The new number is already in the event tab's pick list, with no save or reopen.
        QVERIFY(window_->page<EventTab>()->cbPhones()->findText(QStringLiteral("+48511222333")) >=
                0);
        // The record stores the number without +48, spaces or dashes, and TAK as VIP 1.
        expectedRecord.SetPhoneNumber(1, "600100200");
        expectedRecord.SetUserName(1, "Kowalski, Jan");
        expectedRecord.SetVip(1, 1);
        expectedRecord.SetPhoneNumber(2, "511222333");
        // The literal is split because "\xAFaneta" would read the following hex-digit letter into
        // the escape.
        expectedRecord.SetUserName(2, "\xAF"
                                      "aneta");
        QVERIFY(window_->config() == expectedRecord);
        // The import is one step: Ctrl+Z takes all of it back, Ctrl+Y puts it
        // in again.
        QApplication::setActiveWindow(window_.get());
        // A key click needs a receiving widget, and after the preview closes the focus is on the
        // window.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        // Undo restores the record as it was before the import. Slot 1 then shows only the prefix.
        QVERIFY(window_->config() == beforeImport);
        QCOMPARE(PhoneCell(1, 1), QStringLiteral("+48")); // an empty slot
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(window_->config() == expectedRecord);
        QCOMPARE(PhoneCell(1, 1), QStringLiteral("+48600100200"));
        // The window holds a change now: closing asks.
        prompter_.answers = {QMessageBox::No};
        // The answer No lets the close go on without saving, and exactly one question must have
        // been asked.
        QVERIFY(window_->close());
        QCOMPARE(prompter_.shown.size(), 1);
    }

    // The first sheet is cancelled. The second has only refused rows: eight digits, then two
    // digits, with semicolons and LF endings.
    void anulujAndASheetOfRefusedRowsChangeNothing() {
        window_->GatherSettings();
        const TerminalConfig before = window_->config();
        QVERIFY(
            Import(WriteSheet(QStringLiteral("dobry.csv"), kGoodSheet), [](ImportPreview *preview) {
                QTest::mouseClick(preview->cancel, Qt::LeftButton);
            }));
        QVERIFY(window_->config() == before);

        // Nothing to apply: Zastosuj is off and a click on it does nothing.
        bool stillOpen = false;
        QVERIFY(Import(WriteSheet(QStringLiteral("zly.csv"), "60010020;A\n12;B\n"),
                       [&](ImportPreview *preview) {
                           QVERIFY(!preview->apply->isEnabled());
                           QTest::mouseClick(preview->apply, Qt::LeftButton);
                           // This is recorded before Anuluj, since the click on the disabled
                           // Zastosuj must leave the preview open.
                           stillOpen = preview->isVisible();
                           QTest::mouseClick(preview->cancel, Qt::LeftButton);
                       }));
        QVERIFY(stillOpen);
        QVERIFY(window_->config() == before);
        QVERIFY(prompter_.shown.isEmpty());
        // Nothing changed, so closing asks nothing.
        QVERIFY(window_->close());
        QVERIFY(prompter_.shown.isEmpty());
    }

    // Each file must stop before any preview. The last one is (1 << 20) + 1 = 1048577 bytes, one
    // byte over 1 MiB.
    void aFileThatCannotBeUsedIsSaidOnceAndNoPreviewOpens() {
        const struct {
            QString name;
            QByteArray bytes;
            QString text;
        } cases[] = {
            {QStringLiteral("pusty.csv"), "Telefon;Nazwa\r\n",
             QStringLiteral("W pliku %1 nie ma numerów telefonów ani treści SMS.")},
            {QStringLiteral("utf16.csv"), QByteArray("\xFF\xFE\x36\x00", 4),
             QStringLiteral("Plik %1 nie jest arkuszem tekstowym. Zapisz go jako CSV w kodowaniu "
                            "UTF-8 lub Windows-1250.")},
            {QStringLiteral("mieszany.csv"),
             "600100300;Zieli\xC5\x84ski\r\n600100301;Kowalski\xB3\r\n",
             QStringLiteral("Plik %1 ma polskie litery zapisane w UTF-8 obok znaków w innym "
                            "kodowaniu. Zapisz go jako CSV w kodowaniu UTF-8 lub Windows-1250.")},
            {QStringLiteral("duzy.csv"), QByteArray((1 << 20) + 1, '\n'),
             QStringLiteral("Nie można odczytać pliku %1:\nPlik jest za duży (lista może mieć "
                            "najwyżej 1 MiB)")},
        };
        window_->GatherSettings();
        const TerminalConfig before = window_->config();
        // The record is cleared for each case so that Texts holds only that file's messages.
        // Import returning false proves no preview opened, and the reject is only a fallback.
        for (const auto &c : cases) {
            prompter_.Clear();
            const QString sheet = WriteSheet(c.name, c.bytes);
            QVERIFY(!Import(sheet, [](ImportPreview *preview) { preview->reject(); }));
            // The message names the sheet with native separators.
            QCOMPARE(prompter_.Texts(), QStringList{c.text.arg(QDir::toNativeSeparators(sheet))});
        }
        // None of the rejected files changed the settings.
        QVERIFY(window_->config() == before);
    }

    // The window's Otwórz, Importuj, Zastosuj and Zapisz chain must give the same bytes as one
    // command-line import.
    void commandLineWritesWhatZapiszWritesOrNothing() {
        const QString config = WriteConfig(QStringLiteral("wejscie.zrk"), SavableConfig());
        const QString good = WriteSheet(QStringLiteral("lista.csv"), kGoodSheet);

        // The window: Otwórz, Importuj, Zastosuj, Zapisz.
        Open(config);
        QVERIFY(Import(good, [](ImportPreview *preview) {
            QTest::mouseClick(preview->apply, Qt::LeftButton);
        }));
        const QString fromWindow = Path(QStringLiteral("okno.zrk"));
        prompter_.paths << fromWindow;
        ClickButton(window_->button(QStringLiteral("bbZapisz")));
        QVERIFY(prompter_.shown.isEmpty());
        const QByteArray saved = ReadAll(fromWindow);
        // A saved settings file is 8192 bytes.
        QCOMPARE(saved.size(), 8192);

        const QString fromCli = Path(QStringLiteral("cli.zrk"));
        // The arguments are CONFIG, SHEET and OUT. Success prints nothing to the error output.
        const RawResult ok = RunZrk71Text({QStringLiteral("import"), config, good, fromCli});
        QCOMPARE(ok.exitCode, 0);
        QCOMPARE(ok.err, QByteArray());
        QCOMPARE(ReadAll(fromCli), saved);

        // One bad row refuses all: each refused row by its line, nothing written.
        const QString bad =
            WriteSheet(QStringLiteral("zla.csv"), kGoodSheet + "17,X\r\n3,Pożar\r\n");
        const QString refusedOut = Path(QStringLiteral("nie.zrk"));
        const RawResult refused = RunZrk71Text({QStringLiteral("import"), config, bad, refusedOut});
        QCOMPARE(refused.exitCode, 1);
        const QByteArray badPath = QFile::encodeName(bad);
        QCOMPARE(refused.err, "zrk71: " + badPath + ":7: Lp. „17” nie jest pozycją 1–16\n" +
                                  "zrk71: " + badPath +
                                  ":8: Znak „ż” nie jest dozwolony w treści SMS\n" +
                                  "zrk71: " + badPath + ": 2 rows refused, nothing written\n");
        QVERIFY(!QFileInfo::exists(refusedOut));
        // A refused import leaves an existing OUT as it was.
        const RawResult overOld = RunZrk71Text({QStringLiteral("import"), config, bad, fromCli});
        QCOMPARE(overOld.exitCode, 1);
        QCOMPARE(ReadAll(fromCli), saved);

        // OUT may not be either input.
        for (const QString &input : {config, good}) {
            // OUT is set to each input in turn. This is an argument error with exit code 2, and
            // the input must be unchanged afterwards.
            const QByteArray before = ReadAll(input);
            const RawResult same = RunZrk71Text({QStringLiteral("import"), config, good, input});
            QCOMPARE(same.exitCode, 2);
            QVERIFY(same.err.contains("import would write over its input"));
            QCOMPARE(ReadAll(input), before);
        }
        // Settings that Zapisz refuses are refused here as well.
        TerminalConfig noPin = SavableConfig();
        noPin.SetPin("????");
        const QString unsavable = WriteConfig(QStringLiteral("bez-pin.zrk"), noPin);
        const RawResult pin = RunZrk71Text({QStringLiteral("import"), unsavable, good, refusedOut});
        QCOMPARE(pin.exitCode, 1);
        QVERIFY(!QFileInfo::exists(refusedOut));
    }
};

QTEST_MAIN(ListImportTest)
#include "tst_list_import.moc"
