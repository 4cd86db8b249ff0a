// The cable commands of the zrk71 executable (path in ZRK71_EXE) against
// zrk71-sim: the window's checks before a send, a receive that writes its
// file only when the whole image arrived, the query, and the exit codes.
#include "SimProcess.h"

#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>

#include <sys/resource.h>

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

// limitBytes: the largest file the command may write, 0 for no limit; the
// limit's signal has its default action, as in a shell. history: the history
// folder, empty for the test's own.
Run Zrk71(const QStringList &args, rlim_t limitBytes = 0, const QString &history = {}) {
    QProcess p;
    if (limitBytes != 0) {
        p.setChildProcessModifier([limitBytes] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{limitBytes, limitBytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    if (!history.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZRK71_HISTORY"), history);
        p.setProcessEnvironment(env);
    }
    p.start(QString::fromLocal8Bit(qgetenv("ZRK71_EXE")), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TestCliLink : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString WriteConfig(const QString &name, const char *pin, bool withEvent) {
        zrk71::TerminalConfig c = zrk71::DefaultConfig();
        c.SetSmsCentre("601000310");
        c.SetPin(pin);
        c.SetIoCode("7305");
        if (withEvent) {
            c.SetPhoneNumber(0, "600100200");
            c.events[0].entries[0] = {0, 0x1F};
        }
        zrk71::ParameterImage image{};
        zrk71::PackImage(c, image);
        const QString path = dir.filePath(name);
        zrk71::WriteConfigFile(QFile::encodeName(path).toStdString(), image);
        return path;
    }

  private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("ZRK71_SIM") || qEnvironmentVariableIsEmpty("ZRK71_EXE")) {
            QSKIP("ZRK71_SIM and ZRK71_EXE must name the simulator and the program");
        }
        RunAheadOfOrdinaryPrograms();
    }

    void usageErrorsExitWith2() {
        QCOMPARE(Zrk71({"send", "--port", "1"}).code, 2);
        QCOMPARE(Zrk71({"info", "--port", "17"}).code, 2);
        QCOMPARE(Zrk71({"receive", "x.zrk"}).code, 2);
    }

    void sendRunsTheWindowsChecksBeforeTouchingThePort() {
        SimProcess sim;
        QVERIFY(sim.running());
        const Run badPin = Zrk71({"send", WriteConfig("pin.zrk", "12a4", true), "--port", "1"});
        QCOMPARE(badPin.code, 1);
        QCOMPARE(badPin.err.trimmed(), QStringLiteral("Nieprawidłowy kod PIN !!!"));

        const Run noEvents =
            Zrk71({"send", WriteConfig("empty.zrk", "1234", false), "--port", "1"});
        QCOMPARE(noEvents.code, 1);
        QVERIFY2(noEvents.err.startsWith(QStringLiteral(
                     "Nie przypisano danych do żadnego zdarzenia.\nChcesz kontynuować ? Nie")),
                 qPrintable(noEvents.err));
    }

    void brokenReceiveWritesNoFile() {
        SimProcess sim({"--silent-from", "5"});
        QVERIFY(sim.running());
        const QString target = dir.filePath("odczyt.zrk");
        const Run r = Zrk71({"receive", target, "--port", "1"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Transmisja zerwana !!!")), qPrintable(r.err));
        QVERIFY(!QFile::exists(target));
    }

    void receiveIntoAMissingFolderFailsBeforeTheTransfer() {
        SimProcess sim;
        QVERIFY(sim.running());
        const QString target = dir.filePath("no-such-folder/odczyt.zrk");
        // The port writes its trace from the moment it opens.
        const QString trace = dir.filePath("receive-trace.log");
        qputenv("ZRK71_TRACE", QFile::encodeName(trace));
        QElapsedTimer timer;
        timer.start();
        const Run r = Zrk71({"receive", target, "--port", "1"});
        const qint64 elapsed = timer.elapsed();
        qunsetenv("ZRK71_TRACE");
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.startsWith(QStringLiteral("zrk71: cannot write %1: ").arg(target)),
                 qPrintable(r.err));
        QVERIFY2(!QFile::exists(trace), "the port was opened");
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
    }

    // Past a file-size limit the receive says that its file cannot be
    // written, the old file stays, and the image is not lost: the history,
    // where it fits, keeps it.
    void receivePastAFileSizeLimitSaysSoAndKeepsTheImage() {
        SimProcess sim;
        QVERIFY(sim.running());
        // An older, longer file keeps its tail past the image: its 10000
        // bytes do not fit under the limit, the history's 8192 do.
        const QString target = dir.filePath("longer.zrk");
        const QByteArray old(10000, 'x');
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
        file.close();
        const QString history = dir.filePath("history-limited");
        const Run r = Zrk71({"receive", target, "--port", "1"}, 8192, history);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.endsWith(QStringLiteral("zrk71: cannot write %1: %2\n")
                                    .arg(target, QString::fromLocal8Bit(std::strerror(EFBIG)))),
                 qPrintable(r.err));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        file.close();
        const QStringList kept = QDir(history).entryList(QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(QFileInfo(QDir(history).filePath(kept[0])).size(), qint64(8192));
    }

    // Another program holds the port: the program's own message and then
    // the device with the reason.
    void aPortHeldByAnotherProgramIsNamed() {
        SimProcess sim;
        QVERIFY(sim.running());
        QSerialPort holder(sim.device());
        QVERIFY(holder.open(QIODevice::ReadWrite));
        const Run info = Zrk71({"info", "--port", "1"});
        QCOMPARE(info.code, 1);
        QCOMPARE(info.err, QStringLiteral("zrk71: COM 1 (%1): Permission error while locking the "
                                          "device\n")
                               .arg(sim.device()));
        const Run send = Zrk71({"send", WriteConfig("held.zrk", "1234", true), "--port", "1"});
        QCOMPARE(send.code, 1);
        QVERIFY2(send.err.endsWith(QStringLiteral("spróbować ponownie.\nzrk71: COM 1 (%1): "
                                                  "Permission error while locking the device\n")
                                       .arg(sim.device())),
                 qPrintable(send.err));
    }

    void infoPrintsTheTerminal() {
        SimProcess sim({"--boot-mode"});
        QVERIFY(sim.running());
        const Run r = Zrk71({"info", "--port", "1"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("Hardware: Brak informacji\nFirmware: Brak informacji\n"
                                       "BootLoader: B1.3\n"));
        qputenv("ZRK71_COM1", "/dev/zrk71-no-such-port");
        const Run none = Zrk71({"info", "--port", "1"});
        QCOMPARE(none.code, 1);
    }
};

QTEST_GUILESS_MAIN(TestCliLink)
#include "tst_cli_link.moc"
