// The GSM commands of the zrk71 executable (path in ZRK71_EXE) against
// zrk71-sim's modem and remote terminal on a pseudo-terminal, in real time: a
// send then a receive return the same 8192 bytes; a receive that fails writes
// no file; the module directory printed as JSON and left untouched.
#include "FileBytes.h"
#include "RawProcess.h"
#include "SimProcess.h"

#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using zrk71::test::ReadAll;

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Unlike the batch test, this one sets no ZRK71_HISTORY; the program runs with the test's own
// environment in folder.
Run Zrk71(const QStringList &args, const QString &folder) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QString::fromLocal8Bit(qgetenv("ZRK71_EXE")), args);
    p.waitForFinished(180000); // a whole run takes about 20 s; generous for a busy machine
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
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
        // The simulator keeps its terminal memory in dir, the same folder the program runs in.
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
        // Authorisation with 7305, the new terminal's code, succeeded.
        QVERIFY2(send.err.contains(QStringLiteral("Autoryzacja: OK\n")), qPrintable(send.err));
        QVERIFY2(send.err.endsWith(QStringLiteral("Operacja zakończona powodzeniem !!!\n")),
                 qPrintable(send.err));

        // The directory entry carries 4321, the code the send just wrote, so the receive has to
        // authorise with the new code. The quotes let the description hold a space.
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
        // All 8192 bytes came back and match the file that was sent.
        QCOMPARE(back.size(), 8192);
        QCOMPARE(back, ReadAll(sent));
    }

    void failedReceiveWritesNoFile() {
        // With --corrupt-packet 2, the simulator spoils one packet of the exchange, so the receive
        // must fail without leaving a partial file.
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

    // Ctrl+C during the exchange of a send: the call ends, and the failure
    // says how many packets the terminal acknowledged, which is what the
    // terminal holds of the new configuration.
    void ctrlCDuringASendSaysWhatTheTerminalHolds() {
        const QString memory = dir.filePath("half.bin");
        // The old memory follows the pattern i*7+3 as a byte (0→3, 1→10, 37→262-256=6). It carries
        // 7305 at the access-code offset so the send is authorised, and it differs from the sent
        // image, so untouched packets can be recognised afterwards.
        QByteArray old(8192, '\0');
        for (int i = 0; i < old.size(); ++i) {
            old[i] = static_cast<char>(i * 7 + 3);
        }
        old.replace(static_cast<int>(zrk71::img::kIoCode), 4, "7305");
        {
            // The file is closed at the end of this block, before the simulator opens it.
            QFile file(memory);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        zrk71::TerminalConfig c = zrk71::DefaultConfig();
        c.SetSmsCentre("601000310");
        c.SetPin("1234");
        c.SetPhoneNumber(0, "600100200");
        c.events[0].entries[0] = {0, 0x1F};
        zrk71::ParameterImage image{};
        zrk71::PackImage(c, image);
        const QString sent = dir.filePath("half.zrk");
        QVERIFY(zrk71::WriteConfigFile(QFile::encodeName(sent).toStdString(), image).ok());

        QString err;
        {
            // The simulator lives only inside this block; its destructor stops it before its
            // memory is read below.
            SimProcess sim({"--memory", memory, "--dial-ms", "300"});
            QVERIFY(sim.running());
            QProcess p;
            p.setWorkingDirectory(dir.path());
            p.start(QString::fromLocal8Bit(qgetenv("ZRK71_EXE")),
                    {"send", sent, "--port", "1", "--gsm", "--phone", "600100200", "--code", "7305",
                     "--delay", "1.0"});
            // The progress lines and the question come on stderr.
            p.setReadChannel(QProcess::StandardError);
            QVERIFY(p.waitForStarted());
            // One Ctrl+C (a second ends the program at once) when the progress
            // shows two packets or more.
            const QRegularExpression progress(QStringLiteral("Wymiana danych (\\d+)%"));
            bool interrupted = false;
            // All of stderr gathered so far is scanned again after each read, so a progress line
            // split across two reads is still matched. Sixty seconds of silence end the loop with
            // interrupted still false.
            while (!interrupted && p.waitForReadyRead(60000)) {
                err += QString::fromUtf8(p.readAllStandardError());
                for (auto m = progress.globalMatch(err); m.hasNext() && !interrupted;) {
                    // Percent is packets*100/32 in whole numbers: 1 packet gives 3 and 2 packets
                    // give 6, so 6 or more means at least two packets.
                    if (m.next().captured(1).toInt() >= 6) {
                        // SIGINT is what Ctrl+C delivers; interrupted is set only when kill
                        // succeeds, so the signal is sent once.
                        interrupted = ::kill(static_cast<pid_t>(p.processId()), SIGINT) == 0;
                    }
                }
            }
            QVERIFY2(interrupted, qPrintable(err));
            QVERIFY(p.waitForFinished(60000));
            // The rest of stderr, written after the signal, holds the question and the final
            // message.
            err += QString::fromUtf8(p.readAllStandardError());
            QCOMPARE(p.exitCode(), 1);
        } // the simulator keeps its memory when it ends

        // The confirmation question, printed together with its answer Tak.
        const QString question = QStringLiteral("Czy na pewno chcesz przerwać ? Tak\n");
        QVERIFY2(err.contains(question), qPrintable(err));
        const QRegularExpression end(QStringLiteral(
            "Operacja zakończona niepowodzeniem !!!\nTylko część danych została zapisana: "
            "urządzenie potwierdziło (\\d+) z 32 pakietów\\.\n$"));
        const QRegularExpressionMatch match = end.match(err);
        QVERIFY2(match.hasMatch(), qPrintable(err));
        // written is the number of packets the terminal acknowledged. It is at least the 2 seen
        // before the signal and fewer than all 32.
        const int written = match.captured(1).toInt();
        QVERIFY2(written >= 2 && written < 32, qPrintable(err));
        // The last progress before the question counts the same packets.
        const QString before = err.left(err.indexOf(question));
        QVERIFY2(before.endsWith(QStringLiteral("Wymiana danych %1%\n").arg(written * 100 / 32)),
                 qPrintable(err));
        const QByteArray held = ReadAll(memory);
        QCOMPARE(held.size(), 8192);
        const QByteArray fileBytes = ReadAll(sent);
        // A packet is 8192/32 = 256 bytes. The first written packets hold the sent file, and
        // everything from packet written+1 on still holds the old pattern. Packet written itself
        // may have been in flight and is not checked.
        QCOMPARE(held.left(written * 256), fileBytes.left(written * 256));
        QCOMPARE(held.mid((written + 1) * 256), old.mid((written + 1) * 256));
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
        // This runs in the child before it starts. A 4096-byte file limit is half of the 8192-byte
        // image, so writing the received image fails.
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
        // The exchange itself succeeded; only the write of the file failed.
        QVERIFY2(r.err.contains("Wymiana danych: OK\n"), r.err.constData());
        QVERIFY2(r.err.endsWith("zrk71: cannot write " + target + ": File too large\n"),
                 r.err.constData());
        // No success message and no partial file, even though every byte arrived.
        QVERIFY2(!r.err.contains("Operacja zakończona powodzeniem"), r.err.constData());
        QVERIFY(!QFile::exists(QFile::decodeName(target)));
    }

    void wrongUsageExitsWith2() {
        const QStringList base = {"receive", dir.filePath("x.zrk"), "--port", "1", "--gsm"};
        // The delay 0.5 is refused with usage code 2.
        QCOMPARE(
            Zrk71(base + QStringList{"--phone", "600100200", "--code", "7305", "--delay", "0.5"},
                  dir.path())
                .code,
            2);
        // Eight digits make the phone number invalid; it is refused before any call, with the
        // phone message.
        const Run shortPhone =
            Zrk71(base + QStringList{"--phone", "60010020", "--code", "7305"}, dir.path());
        QCOMPARE(shortPhone.code, 2);
        QVERIFY(shortPhone.err.startsWith(
            QStringLiteral("zrk71: Nr telefonu modułu nie jest prawidłowy !!!\n")));
        // A code with letters is refused on the command line, although the directory listing below
        // accepts q38m.
        QCOMPARE(
            Zrk71(base + QStringList{"--phone", "600100200", "--code", "Q38M"}, dir.path()).code,
            2);
        // --module together with --phone is refused, and so, on the last line, is neither of them.
        QCOMPARE(
            Zrk71(base + QStringList{"--module", "Dom", "--phone", "600100200", "--code", "7305"},
                  dir.path())
                .code,
            2);
        QCOMPARE(Zrk71(base, dir.path()).code, 2);
    }

    void modulesPrintsTheDirectoryAndNeverWritesIt() {
        QTemporaryDir folder;
        // The third line has no line end; it is still read as a module.
        const QByteArray bytes = "Kot\xB3ownia,1234,600100200\r\n"
                                 "Dom Jana,1234,600100201\r\n" // skipped: unquoted two words
                                 "\"Dom \"\"Jana\"\"\",q38m,600100202";
        QFile file(folder.filePath("modules.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Doubled quotes inside a quoted field become one quote, which JSON escapes as \".
        const Run r = Zrk71({"modules"}, folder.path());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.simplified(),
                 QStringLiteral("[ { \"code\": \"1234\", \"description\": \"Kotłownia\", "
                                "\"phone\": \"600100200\" }, { \"code\": \"q38m\", "
                                "\"description\": \"Dom \\\"Jana\\\"\", \"phone\": "
                                "\"600100202\" } ]"));
        // The unquoted two-word line is reported on stderr as skipped and is left out of the list.
        QVERIFY(r.err.contains(QStringLiteral("1 line(s) skipped")));
        // The bytes are unchanged and no .bak file appears, so listing never rewrites the
        // directory.
        QCOMPARE(ReadAll(folder.filePath("modules.txt")), bytes);
        QVERIFY(!QFile::exists(folder.filePath("modules.txt.bak")));

        // A named file that does not exist fails with 1, while a missing default modules.txt lists
        // as empty.
        const Run missing = Zrk71({"modules", "none.txt"}, folder.path());
        QCOMPARE(missing.code, 1);
        // No directory yet in the current folder: an empty one.
        QTemporaryDir empty;
        const Run none = Zrk71({"modules"}, empty.path());
        QCOMPARE(none.code, 0);
        QCOMPARE(none.out.simplified(), QStringLiteral("[ ]"));
    }

    void modulesRefusesAFileLargerThanADirectory() {
        QTemporaryDir folder;
        QFile big(folder.filePath("big.txt")); // 2 GiB, sparse: refused before it is read
        QVERIFY(big.open(QIODevice::WriteOnly));
        // qint64{2} << 30 = 2147483648 bytes, far past the 1 MiB the message names.
        QVERIFY(big.resize(qint64{2} << 30));
        big.close();
        const Run r = Zrk71({"modules", "big.txt"}, folder.path());
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err, QStringLiteral("zrk71: cannot read big.txt: File too large (a module "
                                       "directory holds at most 1 MiB)\n"));
        QCOMPARE(r.out, QString());
    }

    void aUtf8DirectoryWithAByteOrderMarkIsFound() {
        QTemporaryDir folder;
        // As a text editor saves it: UTF-8 with the mark, LF line ends.
        const QByteArray bytes = "\xEF\xBB\xBFKot\xC5\x82ownia,1111,600100200\n"
                                 "\"Dom Jana\",2222,600100201\n";
        QFile file(folder.filePath("modules.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const Run list = Zrk71({"modules"}, folder.path());
        QCOMPARE(list.code, 0);
        // Nothing on stderr: the byte order mark and the LF line ends are read without a warning.
        QCOMPARE(list.err, QString());
        QVERIFY2(list.out.simplified().startsWith(
                     QStringLiteral("[ { \"code\": \"1111\", \"description\": \"Kotłownia\", ")),
                 qPrintable(list.out));

        // The module is found and dialled; the terminal wants another code.
        SimProcess sim({"--dial-ms", "300"});
        QVERIFY(sim.running());
        const Run r = Zrk71({"receive", folder.filePath("x.zrk"), "--port", "1", "--gsm",
                             "--module", "Kotłownia", "--delay", "1.0"},
                            folder.path());
        // Exit 1 after a connection and a failed authorisation shows the module was found by its
        // non-ASCII name and dialled, not refused by name.
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Połączenie z modułem ZRK: OK\n")),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("Autoryzacja: niepowodzenie\n")), qPrintable(r.err));
        // The receive also leaves the directory untouched.
        QCOMPARE(ReadAll(folder.filePath("modules.txt")), bytes);
    }
};

QTEST_GUILESS_MAIN(TestGsmSim)
#include "tst_gsm_sim.moc"
