// The list export: "Eksportuj" in the window and `zrk71 export` on the
// command line write the same bytes; the save dialog, cancelling, and the
// failures of both.
#include "ScriptedPrompter.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/editor/ListExport.h"
#include "support/FileBytes.h"
#include "support/RawProcess.h"
#include "ui/app/wMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zrk71;
using namespace zrk71::test;

namespace {

// Builds settings whose export has known lines. Slot 4 is exported as row 5, with its number
// prefixed by +48. Its name holds the separator, quotes and non-ASCII bytes, so it must be quoted.
// The three identical entries for event 0 still give a single "600100200;1;" line at the end, and
// event index 12 appears there as 13.
TerminalConfig UsedConfig() {
    TerminalConfig cfg = DefaultConfig();
    cfg.SetPhoneNumber(0, "600100200");
    cfg.SetUserName(0, "Magazyn");
    cfg.SetPhoneNumber(4, "511222333");
    // \x64 is written as an escape because a hex-digit letter written directly after \xF3 would be
    // read as part of that escape.
    cfg.SetUserName(4, "Nowak; \"Szef\" \xA3\xF3\x64\xBC"); // "Łódź"
    cfg.SetVip(4, 1);
    cfg.SetSmsText(2, "Pozar w remizie");
    cfg.alarmNumbers[0] = 4;
    for (int j : {0, 1, 2}) {
        cfg.events[0].entries[j] = {0, 0x1F};
    }
    cfg.events[12].entries[0] = {4, 0x22};
    return cfg;
}

} // namespace

// dir_ holds every file the tests write and is removed with the test object, so the names stay
// fixed from test to test.
class ListExportTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Path(const QString &name) const { return dir_.filePath(name); }

    // Packs a copy into a zeroed image and writes it under the temporary folder. It returns an
    // empty string when the write fails, which is why callers check isEmpty().
    QString WriteConfig(const QString &name, const TerminalConfig &config) {
        TerminalConfig copy = config;
        ParameterImage image{};
        PackImage(copy, image);
        const QString path = Path(name);
        // QFile::encodeName turns the path into the local 8-bit file-name form that the
        // std::string API of WriteConfigFile takes.
        return WriteConfigFile(QFile::encodeName(path).toStdString(), image).ok() ? path
                                                                                  : QString();
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Every command-line case below starts the program that this variable names, so without it
        // they cannot run.
        QVERIFY2(!qEnvironmentVariable("ZRK71_EXE").isEmpty(), "ZRK71_EXE names zrk71");
    }

    void windowAndCommandLineWriteTheSameBytes() {
        const QString config = WriteConfig(QStringLiteral("used.zrk"), UsedConfig());
        QVERIFY(!config.isEmpty());
        ScriptedPrompter prompter;
        TfMain w(&prompter);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The path queued before Otwórz is the file that the open dialog returns. No message may
        // follow, and Clear empties the record so the export's dialog count starts at zero.
        prompter.paths << config;
        w.bbOtworzClick();
        QVERIFY(prompter.shown.isEmpty());
        prompter.Clear();

        const QString fromWindow = Path(QStringLiteral("okno.csv"));
        prompter.paths << fromWindow;
        // A real mouse click goes through the button's connection, not just the slot.
        QTest::mouseClick(w.button(QStringLiteral("bbExport")), Qt::LeftButton);
        QCOMPARE(prompter.dialogs.size(), 1);
        const FileDialogSpec &dialog = prompter.dialogs.first();
        // With a file open, the save dialog starts in that file's folder and proposes no name.
        QCOMPARE(dialog.folder, QFileInfo(config).absolutePath());
        QCOMPARE(dialog.proposedName, QString());
        QCOMPARE(dialog.filter, QStringLiteral("Pliki z danymi *.csv (*.csv)"));
        QCOMPARE(dialog.defaultSuffix, QStringLiteral("csv"));
        QVERIFY(prompter.shown.isEmpty());
        const QByteArray written = ReadAll(fromWindow);
        // The window's bytes must equal BuildListExport on the same settings, so the button adds
        // nothing of its own.
        QCOMPARE(written, QByteArray::fromStdString(BuildListExport(UsedConfig())));
        // Each inner quote is doubled inside a quoted field, VIP 1 is written as TAK, and lines
        // end in CRLF.
        QVERIFY(written.contains("\r\n5;+48511222333;\"Nowak; \"\"Szef\"\" \xA3\xF3\x64\xBC\";TAK;"
                                 "\r\n"));
        // The last section lists each slot used in events, by number, with its 1-based event,
        // ending in CRLF.
        QVERIFY(written.endsWith("zdarze\xF1\r\n600100200;1;\r\n511222333;13;\r\n"));

        const QString fromCli = Path(QStringLiteral("cli.csv"));
        // The command is given the same config file, so both outputs must match byte for byte.
        const RawResult run = RunZrk71Text({QStringLiteral("export"), config, fromCli});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ReadAll(fromCli), written);
        // Exporting changes nothing: closing asks no question.
        QVERIFY(w.close());
        QVERIFY(prompter.shown.isEmpty());
    }

    // No file is open and no path is queued, so the dialog starts in the home folder, gets no path
    // back, and nothing is reported.
    void withoutAFileTheDialogStartsHomeAndCancelWritesNothing() {
        ScriptedPrompter prompter;
        TfMain w(&prompter);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.button(QStringLiteral("bbExport")), Qt::LeftButton);
        QCOMPARE(prompter.dialogs.size(), 1);
        QCOMPARE(prompter.dialogs.first().folder, QDir::homePath());
        QVERIFY(prompter.shown.isEmpty());
    }

    // The subfolder "missing" is never made, so the write fails. The single warning with only OK
    // is checked, and no file may be left at the target.
    void aFailedWriteIsReportedAndLeavesNoFile() {
        ScriptedPrompter prompter;
        TfMain w(&prompter);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString target = Path(QStringLiteral("missing/lista.csv"));
        prompter.paths << target;
        // The slot is called directly here. The first test checks the click.
        w.bbExportClick();
        QCOMPARE(prompter.shown.size(), 1);
        const MessageBoxSpec &box = prompter.shown.first().request;
        QCOMPARE(box.caption, QStringLiteral("Uwaga"));
        QCOMPARE(box.text, QStringLiteral("Zapis pliku nie powiódł sie"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!QFileInfo::exists(target));
    }

    // zeros.zrk is kImageSize zero bytes that fail the file check, none.zrk is never created, and
    // c.csv lies in a folder that does not exist. The exit code is 1 for these failures and 2 when
    // the arguments are wrong.
    void commandLineRefusals_data() {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a ZRK-71 file")
            << "zeros.zrk"
            << "a.csv" << 1 << "Plik nie jest przeznaczony dla ZRK-71/01 !!!";
        QTest::newRow("missing file") << "none.zrk"
                                      << "b.csv" << 1 << "cannot read";
        QTest::newRow("failed write") << "good.zrk"
                                      << "missing/c.csv" << 1 << "Zapis pliku nie powiódł sie";
        QTest::newRow("one argument") << "good.zrk"
                                      << "" << 2 << "export takes two arguments";
    }
    // Both inputs are rewritten for each row. An empty out omits the third argument, giving the
    // one-argument case.
    void commandLineRefusals() {
        QFETCH(QString, config);
        QFETCH(QString, out);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFile zeros(Path(QStringLiteral("zeros.zrk")));
        QVERIFY(zeros.open(QIODevice::WriteOnly));
        zeros.write(QByteArray(kImageSize, '\0'));
        zeros.close();
        QVERIFY(!WriteConfig(QStringLiteral("good.zrk"), DefaultConfig()).isEmpty());

        QStringList args{QStringLiteral("export"), Path(config)};
        if (!out.isEmpty()) {
            args << Path(out);
        }
        const RawResult run = RunZrk71Text(args);
        QCOMPARE(run.exitCode, exitCode);
        // The error output is read as UTF-8 and shown in full if the message is absent.
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
        if (!out.isEmpty()) {
            QVERIFY(!QFileInfo::exists(Path(out)));
            // Neither the target nor a ".part" file beside it may remain after a refusal.
            QVERIFY(!QFileInfo::exists(Path(out) + QStringLiteral(".part")));
        }
    }
};

QTEST_MAIN(ListExportTest)
#include "tst_list_export.moc"
