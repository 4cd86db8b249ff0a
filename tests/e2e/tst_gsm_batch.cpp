// One configuration sent to several modules by the zrk71 executable (path in
// ZRK71_EXE) against zrk71-sim (path in ZRK71_SIM), in real time: each
// module's own terminal behind its number, one of them given a wrong code in
// the directory; and what is refused before any call.
#include "FileBytes.h"
#include "SimProcess.h"

#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using zrk71::test::ReadAll;
using zrk71::test::WriteAll;

namespace {

// code is the exit code, or -1 when the program did not exit normally; out and err are decoded as
// UTF-8.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// The history goes into a folder of the test's own.
Run Zrk71(const QStringList &args, const QString &folder, const QString &history,
          const QStringList &environment = {}) {
    QProcess p;
    // The program looks for modules.txt in its working folder, so each test chooses its directory
    // by choosing this folder.
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZRK71_HISTORY"), history);
    for (const QString &pair : environment) {
        // Each KEY=VALUE pair is split at its first '=': section(0,0) is the name and section(1)
        // is the rest, so "ZRK71_COM2=/tmp/x" gives ZRK71_COM2 and /tmp/x, and a value may itself
        // contain '='.
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    }
    p.setProcessEnvironment(env);
    p.start(QString::fromLocal8Bit(qgetenv("ZRK71_EXE")), args);
    p.waitForFinished(300000); // three calls of about 20 s; generous for a busy machine
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Three modules; the directory holds a wrong code for Sklep (its terminal
// accepts 2222).
const QByteArray kDirectory = "Dom,1111,600000001\r\n"
                              "Sklep,9999,600000002\r\n"
                              "\"Hala \xB3\xF3\x64\x9F\",3333,600000003\r\n";

} // namespace

class TestGsmBatch : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Path of the configuration written once in initTestCase and sent by every test.
    QString sent;

  private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("ZRK71_SIM") || qEnvironmentVariableIsEmpty("ZRK71_EXE")) {
            QSKIP("ZRK71_SIM and ZRK71_EXE must name the simulator and the program");
        }
        RunAheadOfOrdinaryPrograms();
        // One phone number and one event entry, with a valid PIN, so that the program's checks
        // before a send raise no question.
        zrk71::TerminalConfig c = zrk71::DefaultConfig();
        c.SetSmsCentre("601000310");
        c.SetPin("1234");
        c.SetIoCode("7305");
        c.SetPhoneNumber(0, "600100200");
        c.events[0].entries[0] = {0, 0x1F};
        zrk71::ParameterImage image{};
        zrk71::PackImage(c, image);
        sent = dir.filePath("sent.zrk");
        QVERIFY(zrk71::WriteConfigFile(QFile::encodeName(sent).toStdString(), image).ok());
        // The shared directory goes into dir, the working folder of the tests that use kDirectory.
        QVERIFY(WriteAll(dir.filePath("modules.txt"), kDirectory));
    }

    void threeModulesOneWithAWrongCode() {
        const QString memory = dir.filePath("terminal.bin");
        // Each phone number has its own code in the simulator. Sklep's terminal accepts 2222 while
        // the directory gives 9999, so only the second call should fail authorisation.
        SimProcess sim({"--memory", memory, "--dial-ms", "300", "--code-for", "600000001=1111",
                        "--code-for", "600000002=2222", "--code-for", "600000003=3333"});
        QVERIFY(sim.running());
        QTemporaryDir history;
        const Run r = Zrk71({"send", sent, "--port", "1", "--gsm", "--module", "Dom", "--module",
                             "Sklep", "--module", "Hala łódź", "--delay", "1.0"},
                            dir.path(), history.path());
        // Exit code 1 because one module failed, even though two succeeded.
        QVERIFY2(r.code == 1, qPrintable(r.err));
        // Each line is description, phone, message and a number with a decimal comma, separated by
        // tabs. The anchors at both ends let no extra line through, and the summary counts all
        // three modules.
        const QRegularExpression lines(
            QStringLiteral("^Dom\t600000001\tOperacja zakończona powodzeniem !!!\t\\d+,\\d\n"
                           "Sklep\t600000002\tBłędny kod dostępu do urządzenia !!!\t\\d+,\\d\n"
                           "Hala łódź\t600000003\tOperacja zakończona powodzeniem !!!\t\\d+,\\d\n"
                           "3 modules: 2 succeeded, 1 failed, 0 not done\n$"));
        QVERIFY2(lines.match(r.out).hasMatch(), qPrintable(r.out + r.err));
        // The step lines of each call follow the module's line on stderr.
        const qsizetype second =
            r.err.indexOf(QStringLiteral("zrk71: module 2 of 3: Sklep, 600000002\n"));
        QVERIFY2(second > 0, qPrintable(r.err));
        // The search starts at the Sklep header, so the failed authorisation must come after the
        // second call's header.
        QVERIFY2(r.err.indexOf(QStringLiteral("Autoryzacja: niepowodzenie\n"), second) > second,
                 qPrintable(r.err));
        // stderr starts with the first module's header, so nothing is printed before the first
        // call.
        QVERIFY2(r.err.startsWith(QStringLiteral("zrk71: module 1 of 3: Dom, 600000001\n")),
                 qPrintable(r.err));
        // The terminal's memory ends up holding the sent file byte for byte.
        QCOMPARE(ReadAll(memory), ReadAll(sent));
        // Only the two successful sends are kept in the history, one file for each phone number.
        QStringList kept = QDir(history.path()).entryList(QDir::Files);
        QCOMPARE(kept.size(), 2);
        // After sorting, the file for 600000001 is expected first.
        kept.sort();
        QVERIFY2(kept[0].endsWith(QStringLiteral("_wyslano_gsm-600000001.zrk")),
                 qPrintable(kept[0]));
        QVERIFY2(kept[1].endsWith(QStringLiteral("_wyslano_gsm-600000003.zrk")),
                 qPrintable(kept[1]));
    }

    // Every module of the directory in its order; a port that is not there
    // fails the first call, and the rest are not tried.
    void allModulesStopAtAMissingPort() {
        QTemporaryDir history;
        // COM 2 is pointed at a path that does not exist, so the first call fails while opening
        // the port.
        const Run r = Zrk71({"send", sent, "--port", "2", "--gsm", "--all-modules"}, dir.path(),
                            history.path(), {"ZRK71_COM2=" + dir.filePath("no-such-port")});
        QCOMPARE(r.code, 1);
        // Modules that were not tried show "nie wykonano" with an empty last field, and the
        // summary counts them as not done.
        const QRegularExpression lines(QStringLiteral(
            "^Dom\t600000001\tWybrany port do komunikacji z modułem nie jest "
            "dostępny !!! Proszę wybrać inny port i spróbować ponownie\\.\t\\d+,\\d\n"
            "Sklep\t600000002\tnie wykonano\t\n"
            "Hala łódź\t600000003\tnie wykonano\t\n"
            "3 modules: 0 succeeded, 1 failed, 2 not done\n$"));
        QVERIFY2(lines.match(r.out).hasMatch(), qPrintable(r.out + r.err));
        QVERIFY2(r.err.contains(QStringLiteral("zrk71: COM 2 (") + dir.filePath("no-such-port")),
                 qPrintable(r.err));
        // An empty history shows that nothing was sent.
        QVERIFY(QDir(history.path()).entryList(QDir::Files).isEmpty());

        // A directory of one module: the summary counts one module.
        QTemporaryDir single;
        // With a one-module directory, the summary uses the singular "module".
        QVERIFY(WriteAll(single.filePath("modules.txt"), "Dom,1111,600000001\r\n"));
        const Run one =
            Zrk71({"send", sent, "--port", "2", "--gsm", "--all-modules"}, single.path(),
                  history.path(), {"ZRK71_COM2=" + dir.filePath("no-such-port")});
        QCOMPARE(one.code, 1);
        QVERIFY2(
            one.out.endsWith(QStringLiteral("\n1 module: 0 succeeded, 1 failed, 0 not done\n")),
            qPrintable(one.out));
    }

    // The expected codes are 1 when the directory cannot supply the modules and 2 when the options
    // themselves are refused.
    void refusedBeforeAnyCall_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("directory");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("errStart");

        // Every unknown name is reported, not just the first one, and each gets its own line.
        QTest::newRow("unknown modules named")
            << QStringList{"--module", "Dom",   "--module", "Nieznany",
                           "--module", "Sklep", "--module", "Brak"}
            << kDirectory << 1
            << QStringLiteral("zrk71: no module described 'Nieznany' in modules.txt\n"
                              "zrk71: no module described 'Brak' in modules.txt\n");
        // An empty QByteArray writes an empty modules.txt.
        QTest::newRow("all of an empty directory")
            << QStringList{"--all-modules"} << QByteArray() << 1
            << QStringLiteral("zrk71: no module in modules.txt\n");
        QTest::newRow("all and named")
            << QStringList{"--all-modules", "--module", "Dom"} << kDirectory << 2
            << QStringLiteral("zrk71: --all-modules and --module exclude each other\n");
        // A repeated name is refused even when another module stands between the two.
        QTest::newRow("a module named twice")
            << QStringList{"--module", "Dom", "--module", "Sklep", "--module", "Dom"} << kDirectory
            << 2
            << QStringLiteral("zrk71: --module 'Dom' given twice: each module gets one call\n");
        QTest::newRow("a phone without its code")
            << QStringList{"--phone", "600000001"} << kDirectory << 2
            << QStringLiteral("zrk71: send --gsm needs --phone and --code together\n");
        // A trailing --module with no value after it.
        QTest::newRow("a module without its name")
            << QStringList{"--module", "Dom", "--module"} << kDirectory << 2
            << QStringLiteral("zrk71: --module takes the description of a module\n");
    }
    void refusedBeforeAnyCall() {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, directory);
        QFETCH(int, code);
        QFETCH(QString, errStart);
        // Each row gets fresh working and history folders, so the rows cannot affect one another.
        QTemporaryDir folder;
        QTemporaryDir history;
        QVERIFY(WriteAll(folder.filePath("modules.txt"), directory));
        // No port behind COM 3: a call would fail with another message.
        const Run r =
            Zrk71(QStringList{"send", sent, "--port", "3", "--gsm"} + options, folder.path(),
                  history.path(), {"ZRK71_COM3=" + folder.filePath("no-such-port")});
        // No output on stdout and an empty history show that no call was made.
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.startsWith(errStart), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        QVERIFY(QDir(history.path()).entryList(QDir::Files).isEmpty());
    }

    void aReceiveTakesOneModule() {
        QTemporaryDir history;
        const QString target = dir.filePath("r.zrk");
        // Two modules by name and the whole directory are both refused with usage code 2, and
        // neither run may create the target file.
        for (const QStringList &modules :
             {QStringList{"--module", "Dom", "--module", "Sklep"}, QStringList{"--all-modules"}}) {
            const Run r = Zrk71(QStringList{"receive", target, "--port", "1", "--gsm"} + modules,
                                dir.path(), history.path());
            QCOMPARE(r.code, 2);
            QVERIFY2(r.err.startsWith(QStringLiteral(
                         "zrk71: receive takes one module: a file holds one terminal's "
                         "configuration\n")),
                     qPrintable(r.err));
            QVERIFY(!QFile::exists(target));
        }
    }
};

QTEST_GUILESS_MAIN(TestGsmBatch)
#include "tst_gsm_batch.moc"
