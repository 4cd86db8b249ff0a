// The GSM commands of the zrk71 executable (path in ZRK71_EXE) against
// zrk71-sim's modem and remote terminal on a pseudo-terminal, in real time: a
// send then a receive return the same 8192 bytes; a receive that fails writes
// no file; the module directory printed as JSON and left untouched.
#include "RawProcess.h"
#include "SimProcess.h"

#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run Zrk71(const QStringList &args, const QString &folder) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QString::fromLocal8Bit(qgetenv("ZRK71_EXE")), args);
    p.waitForFinished(180000); // a whole run takes about 20 s; generous for a busy machine
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QByteArray ReadAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestGsmSim : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

  private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("ZRK71_SIM") || qEnvironmentVariableIsEmpty("ZRK71_EXE")) {
            QSKIP("ZRK71_SIM and ZRK71_EXE must name the simulator and the program");
        }
        RunAheadOfOrdinaryPrograms();
    }

    void sendThenReceiveReturnTheSameBytes() {
        SimProcess sim({"--memory", dir.filePath("terminal.bin"), "--dial-ms", "300"});
        QVERIFY(sim.running());

        zrk71::TerminalConfig c = zrk71::DefaultConfig();
        c.SetSmsCentre("601000310");
        c.SetPin("1234");
        c.SetIoCode("4321"); // the code the terminal asks for after this send
        c.SetPhoneNumber(0, "600100200");
        c.events[0].entries[0] = {0, 0x1F};
        zrk71::ParameterImage image{};
        zrk71::PackImage(c, image);
        const QString sent = dir.filePath("sent.zrk");
        QVERIFY(zrk71::WriteConfigFile(QFile::encodeName(sent).toStdString(), image).ok());

        // The terminal still holds a new configuration: its code is 7305.
        const Run send = Zrk71({"send", sent, "--port", "1", "--gsm", "--phone", "600100200",
                                "--code", "7305", "--delay", "1,0"},
                               dir.path());
        QVERIFY2(send.code == 0, qPrintable(send.err));
        QVERIFY2(send.err.contains(QStringLiteral("Autoryzacja: OK\n")), qPrintable(send.err));
        QVERIFY2(send.err.endsWith(QStringLiteral("Operacja zakończona powodzeniem !!!\n")),
                 qPrintable(send.err));

        QFile modules(dir.filePath("modules.txt"));
        QVERIFY(modules.open(QIODevice::WriteOnly));
        modules.write("\"Dom Jana\",4321,600100200\r\n");
        modules.close();
        const QString received = dir.filePath("received.zrk");
        const Run receive = Zrk71(
            {"receive", received, "--port", "1", "--gsm", "--module", "Dom Jana", "--delay", "1.0"},
            dir.path());
        QVERIFY2(receive.code == 0, qPrintable(receive.err));
        const QByteArray back = ReadAll(received);
        QCOMPARE(back.size(), 8192);
        QCOMPARE(back, ReadAll(sent));
    }

    void failedReceiveWritesNoFile() {
        SimProcess sim({"--dial-ms", "300", "--corrupt-packet", "2"});
        QVERIFY(sim.running());
        const QString target = dir.filePath("broken.zrk");
        const Run r = Zrk71({"receive", target, "--port", "1", "--gsm", "--phone", "600100200",
                             "--code", "7305", "--delay", "1.0"},
                            dir.path());
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.endsWith(QStringLiteral("Operacja zakończona niepowodzeniem !!!\n")),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(target));
    }

    // The success message comes only once the received file is written: a
    // file-size limit makes that write fail after the whole image arrived.
    void aReceiveWhoseFileCannotBeWrittenReportsNoSuccess() {
        SimProcess sim({"--dial-ms", "300"});
        QVERIFY(sim.running());
        const QByteArray target = QFile::encodeName(dir.filePath("limited.zrk"));
        zrk71::test::RawRunOptions options;
        options.workingDirectory = QFile::encodeName(dir.path());
        options.timeoutMs = 180000;
        options.inChild = [] {
            std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
        };
        const zrk71::test::RawResult r =
            zrk71::test::RunZrk71({"receive", target, "--port", "1", "--gsm", "--phone",
                                   "600100200", "--code", "7305", "--delay", "1.0"},
                                  options);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("Wymiana danych: OK\n"), r.err.constData());
        QVERIFY2(r.err.endsWith("zrk71: cannot write " + target + ": File too large\n"),
                 r.err.constData());
        QVERIFY2(!r.err.contains("Operacja zakończona powodzeniem"), r.err.constData());
        QVERIFY(!QFile::exists(QFile::decodeName(target)));
    }

    void wrongUsageExitsWith2() {
        const QStringList base = {"receive", dir.filePath("x.zrk"), "--port", "1", "--gsm"};
        QCOMPARE(
            Zrk71(base + QStringList{"--phone", "600100200", "--code", "7305", "--delay", "0.5"},
                  dir.path())
                .code,
            2);
        const Run shortPhone =
            Zrk71(base + QStringList{"--phone", "60010020", "--code", "7305"}, dir.path());
        QCOMPARE(shortPhone.code, 2);
        QVERIFY(shortPhone.err.startsWith(
            QStringLiteral("zrk71: Nr telefonu modułu nie jest prawidłowy !!!\n")));
        QCOMPARE(
            Zrk71(base + QStringList{"--phone", "600100200", "--code", "Q38M"}, dir.path()).code,
            2);
        QCOMPARE(
            Zrk71(base + QStringList{"--module", "Dom", "--phone", "600100200", "--code", "7305"},
                  dir.path())
                .code,
            2);
        QCOMPARE(Zrk71(base, dir.path()).code, 2);
    }

    void modulesPrintsTheDirectoryAndNeverWritesIt() {
        QTemporaryDir folder;
        const QByteArray bytes = "Kot\xB3ownia,1234,600100200\r\n"
                                 "Dom Jana,1234,600100201\r\n" // skipped: unquoted two words
                                 "\"Dom \"\"Jana\"\"\",q38m,600100202";
        QFile file(folder.filePath("modules.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const Run r = Zrk71({"modules"}, folder.path());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.simplified(),
                 QStringLiteral("[ { \"code\": \"1234\", \"description\": \"Kotłownia\", "
                                "\"phone\": \"600100200\" }, { \"code\": \"q38m\", "
                                "\"description\": \"Dom \\\"Jana\\\"\", \"phone\": "
                                "\"600100202\" } ]"));
        QVERIFY(r.err.contains(QStringLiteral("1 line(s) skipped")));
        QCOMPARE(ReadAll(folder.filePath("modules.txt")), bytes);
        QVERIFY(!QFile::exists(folder.filePath("modules.txt.bak")));

        const Run missing = Zrk71({"modules", "none.txt"}, folder.path());
        QCOMPARE(missing.code, 1);
        // No directory yet in the current folder: an empty one.
        QTemporaryDir empty;
        const Run none = Zrk71({"modules"}, empty.path());
        QCOMPARE(none.code, 0);
        QCOMPARE(none.out.simplified(), QStringLiteral("[ ]"));
    }
};

QTEST_GUILESS_MAIN(TestGsmSim)
#include "tst_gsm_sim.moc"
