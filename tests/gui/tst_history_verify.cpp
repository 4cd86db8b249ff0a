// The command line's send and receive around the transfer, in process against
// the device model on virtual time: every image kept in the history, a
// history folder that cannot be written (one warning, the transfer still
// done), the read-back of --verify over the cable and over GSM with a
// terminal that keeps one block wrong, and "history" listing newest first.
#include "cli/Cli.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "sim/DeviceModel.h"
#include "sim/SimSerialPort.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace zrk71;

namespace {

// Written to stderr once the parameters are in the terminal; the tests look for it with a trailing
// newline, so it must stand as a whole line, ahead of any read-back result.
const QString kWriteDone = QStringLiteral("Zapis parametrów zakończony sukcesem.");
const QString kMatch =
    QStringLiteral("Odczyt kontrolny: terminal ma dokładnie wysłaną konfigurację.");

// One run of the command line: its exit code and both streams, decoded from UTF-8. The exit code
// starts at -1 and RunBytes always overwrites it with RunCli's result.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the command line in this process with its stdout and stderr caught.
class Capture {
  public:
    // Flushes every C stream first, so text already buffered is not caught. It then keeps a
    // duplicate of the original descriptor and points fd at a temporary file, so everything
    // written to that descriptor lands in the file until Take.
    explicit Capture(int fd) : fd_(fd) {
        std::fflush(nullptr);
        file_ = std::tmpfile();
        saved_ = ::dup(fd_);
        ::dup2(::fileno(file_), fd_);
    }
    // Restores the descriptor if Take was never called. Take sets file_ to null, so the descriptor
    // is put back only once.
    ~Capture() {
        if (file_ != nullptr) {
            Take();
        }
    }
    // Flushes again so that buffered stdio output reaches the file before the original descriptor
    // returns. It then reads the whole file in 4096-byte chunks and closes it. Call it at most
    // once for each Capture.
    QString Take() {
        std::fflush(nullptr);
        ::dup2(saved_, fd_);
        ::close(saved_);
        // The write position sits at the end of what was caught, so reading must start again from
        // the beginning.
        std::rewind(file_);
        QByteArray bytes;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) {
            bytes.append(buffer, static_cast<qsizetype>(n));
        }
        std::fclose(file_);
        file_ = nullptr;
        return QString::fromUtf8(bytes);
    }

  private:
    int fd_;
    int saved_ = -1;
    std::FILE *file_ = nullptr;
};

} // namespace

class HistoryVerifyTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    QString history_;
    std::unique_ptr<sim::DeviceModel> model_;
    VirtualClock clock_;

    // Each argument is encoded with toLocal8Bit, the form a shell in the process's locale would
    // put in argv.
    CliRun Run(const QStringList &args) {
        QList<QByteArray> bytes;
        for (const QString &a : args) {
            bytes.push_back(a.toLocal8Bit());
        }
        return RunBytes(bytes);
    }

    // The arguments exactly as given, as argv holds them.
    CliRun RunBytes(const QList<QByteArray> &args) {
        // argv[0] is the program name, so argc is one more than the number of arguments. The
        // QByteArrays in bytes own the characters argv points to, so bytes is not changed after
        // the pointers are taken.
        std::vector<QByteArray> bytes{QByteArray("zrk71")};
        bytes.insert(bytes.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (QByteArray &b : bytes) {
            argv.push_back(b.data());
        }
        // A C argv ends with a null pointer after the last argument.
        argv.push_back(nullptr);
        // Each Capture swaps only its own descriptor, so the stdout and stderr texts never mix.
        // Both captures are taken right after RunCli returns.
        Capture out(STDOUT_FILENO);
        Capture err(STDERR_FILENO);
        CliRun run;
        // The factory builds the serial port on model_ and clock_, so the transfer runs in this
        // process against the simulated terminal. The model keeps its faults and parameters after
        // the run, so the test can check them.
        run.exitCode = RunCli(static_cast<int>(bytes.size()), argv.data(),
                              sim::SimPortFactory(*model_, clock_), clock_);
        run.err = err.Take();
        run.out = out.Take();
        return run;
    }

    // Starts from the defaults and sets the PIN, phone number and user name in slot 17 and one
    // event entry. The result is packed into an image and written to obiekt.zrk. Every call
    // rewrites the same file. If the write fails the result is an empty path.
    QString ConfigFile() {
        TerminalConfig c = DefaultConfig();
        c.SetPin("1234");
        c.SetPhoneNumber(17, "600100200");
        c.SetUserName(17, "Dyżurny");
        c.events[0].entries[0] = {17, 0x1F};
        ParameterImage image{};
        PackImage(c, image);
        const QString path = dir_.filePath(QStringLiteral("obiekt.zrk"));
        return WriteConfigFile(QFile::encodeName(path).toStdString(), image).ok() ? path
                                                                                  : QString();
    }

    // Sorted by name. A history folder that does not exist yields an empty list.
    QStringList Kept() const { return QDir(history_).entryList(QDir::Files, QDir::Name); }

  private slots:
    // The history folder is named after the test function and the data tag, so each row starts
    // with an empty folder and the counts of two hold. ZRK71_HISTORY tells the command line where
    // to keep the images. A new model clears the faults set by the previous row.
    void init() {
        QVERIFY(dir_.isValid());
        history_ = dir_.filePath(QStringLiteral("historia-%1").arg(QTest::currentTestFunction()) +
                                 QString::fromLatin1(QTest::currentDataTag()));
        qputenv("ZRK71_HISTORY", QFile::encodeName(history_));
        model_ = std::make_unique<sim::DeviceModel>();
    }

    // A corruptBlock of -1 sets no fault. When the read-back differs, the exit code is 1 and the
    // message names the first block that differs.
    void cableSendWithVerify_data() {
        QTest::addColumn<int>("corruptBlock");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("result");
        QTest::newRow("terminal keeps it all") << -1 << 0 << kMatch;
        QTest::newRow("phone slot 18 kept wrong")
            << 17 << 1
            << QStringLiteral("Odczyt kontrolny: konfiguracja w terminalu różni się od wysłanej. "
                              "Pierwszy różny blok: 17 (pozycja 18 książki telefonicznej).");
        QTest::newRow("SMS text 4 kept wrong")
            << 230 << 1
            << QStringLiteral("Odczyt kontrolny: konfiguracja w terminalu różni się od wysłanej. "
                              "Pierwszy różny blok: 230 (treść SMS 4).");
    }
    void cableSendWithVerify() {
        QFETCH(int, corruptBlock);
        QFETCH(int, exitCode);
        QFETCH(QString, result);
        // The model keeps this block wrong, so the image read back differs from the one sent at
        // exactly this block.
        model_->faults().corruptBlock = corruptBlock;
        const CliRun run = Run({QStringLiteral("send"), ConfigFile(), QStringLiteral("--port"),
                                QStringLiteral("1"), QStringLiteral("--verify")});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(kWriteDone + QLatin1Char('\n')), qPrintable(run.err));
        // The read-back result must be the last line on stderr, after the write report.
        QVERIFY2(run.err.endsWith(result + QLatin1Char('\n')), qPrintable(run.err));
        // What was sent and what came back, both kept.
        const QStringList kept = Kept();
        // One image for the send and one for the read-back; the name suffix tells the direction
        // and the medium.
        QCOMPARE(kept.size(), 2);
        QVERIFY(kept.filter(QStringLiteral("_wyslano_kabel.zrk")).size() == 1);
        QVERIFY(kept.filter(QStringLiteral("_odebrano_kabel.zrk")).size() == 1);
        // The image that was read back must match the model's parameters byte for byte over
        // kImageSize bytes. In the fault rows this is what the terminal holds, including the wrong
        // block, not what was sent.
        QFile back(QDir(history_).filePath(kept.filter(QStringLiteral("odebrano")).first()));
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray(reinterpret_cast<const char *>(model_->params().data()),
                                            static_cast<qsizetype>(kImageSize)));
    }

    // The link commands find and write their files under names that are not
    // UTF-8, byte for byte.
    void linkCommandsTakeNamesThatAreNotUtf8() {
        const QByteArray folder = QFile::encodeName(dir_.path());
        // The name is built from raw bytes that are not valid UTF-8. ::rename moves the file there
        // without going through QString.
        const QByteArray config = folder + "/obiekt\xff\xfe.zrk";
        QVERIFY(::rename(QFile::encodeName(ConfigFile()).constData(), config.constData()) == 0);
        // RunBytes hands these bytes to argv unchanged.
        CliRun run = RunBytes({"send", config, "--port", "1"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains(kWriteDone), qPrintable(run.err));

        const QByteArray received = folder + "/odczyt\xfe.zrk";
        run = RunBytes({"receive", received, "--port", "1"});
        QCOMPARE(run.exitCode, 0);
        ParameterImage back{};
        QVERIFY(ReadConfigFile(received.toStdString(), back).ok());
        QCOMPARE(back, model_->params());
        // The file must not be found under the name Qt decodes from these bytes, so it is reached
        // only through the raw bytes.
        QVERIFY(!QFile::exists(QFile::decodeName(received)));

        // A 300-byte file of one filler byte, with two text fields written over it at offsets 224
        // and 240.
        QByteArray firmware(300, '\x5a');
        firmware.replace(224, 10, "ZRK-71/01 ");
        firmware.replace(240, 5, "V1.02");
        const QByteArray firmwareName = folder + "/program\xff.bin";
        // It is written with fopen so that the raw bytes of the name are used as they are.
        std::FILE *f = std::fopen(firmwareName.constData(), "wb");
        QVERIFY(f != nullptr);
        QCOMPARE(std::fwrite(firmware.constData(), 1, 300, f), std::size_t{300});
        QCOMPARE(std::fclose(f), 0);
        // The model's bootMode fault is set before flash runs.
        model_->faults().bootMode = true;
        run = RunBytes({"flash", firmwareName, "--port", "1", "--yes"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("Wymiana firmware zakończona sukcesem.")),
                 qPrintable(run.err));
        // QTemporaryDir cannot remove names it cannot decode.
        for (const QByteArray &name : {config, received, firmwareName}) {
            // Each name is removed with ::unlink, using the raw bytes.
            QCOMPARE(::unlink(name.constData()), 0);
        }
    }

    void gsmSendReadsBackInTheSameCall() {
        // Over GSM the send and the read-back happen in one call, and block 130 is kept wrong.
        model_->faults().corruptBlock = 130;
        const CliRun run =
            Run({QStringLiteral("send"), ConfigFile(), QStringLiteral("--port"),
                 QStringLiteral("1"), QStringLiteral("--gsm"), QStringLiteral("--phone"),
                 QStringLiteral("600100200"), QStringLiteral("--code"), QStringLiteral("7305"),
                 QStringLiteral("--delay"), QStringLiteral("1.0"), QStringLiteral("--verify")});
        QCOMPARE(run.exitCode, 1);
        // Block 130 is reported as the entries of an event, with the event's position, name and
        // range of entries.
        QVERIFY2(run.err.endsWith(QStringLiteral(
                     "Pierwszy różny blok: 130 (zdarzenie 1.  Pager pożarowy (Bank 3), wpisy "
                     "33-48).\n")),
                 qPrintable(run.err));
        const QStringList kept = Kept();
        QCOMPARE(kept.size(), 2);
        // For GSM the medium part of the name carries the phone number that was dialled.
        QCOMPARE(kept.filter(QStringLiteral("_wyslano_gsm-600100200.zrk")).size(), 1);
        QCOMPARE(kept.filter(QStringLiteral("_odebrano_gsm-600100200.zrk")).size(), 1);
    }

    void historyThatCannotBeWrittenWarnsOnceAndTheSendSucceeds() {
        // A regular file stands where the history folder's parent should be, so the folder under
        // it cannot be created. The new ZRK71_HISTORY replaces the value set in init.
        QFile blocker(dir_.filePath(QStringLiteral("plik")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("ZRK71_HISTORY", QFile::encodeName(blocker.fileName() + "/historia"));
        const CliRun run = Run({QStringLiteral("send"), ConfigFile(), QStringLiteral("--port"),
                                QStringLiteral("1"), QStringLiteral("--verify")});
        QCOMPARE(run.exitCode, 0);
        // Two images would be kept, the sent one and the read-back, yet stderr holds exactly one
        // warning.
        QCOMPARE(run.err.count(QStringLiteral("warning")), 1);
        QVERIFY2(
            run.err.contains(
                kWriteDone +
                QStringLiteral(
                    "\nzrk71: warning: the transferred image is not kept in the history folder ")),
            qPrintable(run.err));
        // The read-back still runs and matches even though nothing could be kept.
        QVERIFY(run.err.endsWith(kMatch + QLatin1Char('\n')));
        ParameterImage file{};
        // ConfigFile() rewrites the same file. Reading it back and comparing it with the model
        // shows that the send completed.
        QVERIFY(ReadConfigFile(QFile::encodeName(ConfigFile()).toStdString(), file).ok());
        QCOMPARE(model_->params(), file);
    }

    // A send followed by a receive gives two entries; the receive is newer, so it must come first.
    void historyListsNewestFirst() {
        QCOMPARE(Run({QStringLiteral("send"), ConfigFile(), QStringLiteral("--port"),
                      QStringLiteral("1")})
                     .exitCode,
                 0);
        const QString received = dir_.filePath(QStringLiteral("odczyt.zrk"));
        QCOMPARE(Run({QStringLiteral("receive"), received, QStringLiteral("--port"),
                      QStringLiteral("1")})
                     .exitCode,
                 0);
        const CliRun list = Run({QStringLiteral("history")});
        QCOMPARE(list.exitCode, 0);
        // SkipEmptyParts drops the empty piece after the final newline.
        const QStringList lines = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains(QStringLiteral("  odebrano  kabel")), qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QStringLiteral("  wysłano   kabel")), qPrintable(lines[1]));
        QVERIFY(lines[0].endsWith(QStringLiteral("_odebrano_kabel.zrk")));
        // Each entry shows its path inside the history folder.
        QVERIFY(lines[0].contains(history_));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(HistoryVerifyTest)
#include "tst_history_verify.moc"
