// A FIFO, a device or a folder where a file is expected is refused at once by
// the command line and by the window, never by blocking; a refused save keeps
// what was there, a replaced file keeps its owner and mode; a file-size limit
// ends a write with a message.
#include "ScriptedPrompter.h"
#include "cli/ConfigJson.h"
#include "core/config/ConfigFile.h"
#include "ui/app/wMain.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/link/FirmwarePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace zrk71;

namespace {

struct Run {
    bool finished = false;
    int exitCode = -1;
    QString err;
};

// limitBytes: the largest file the command may write (RLIMIT_FSIZE), 0 for
// no limit; the signal that limit sends has its default action, as in a
// shell.
Run Zrk71(const QStringList &args, rlim_t limitBytes = 0) {
    QProcess process;
    // A session's own runtime folder, as a desktop login has it: Qt's
    // complaint about a missing one is no concern of these cases.
    static const QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(env);
    if (limitBytes != 0) {
        process.setChildProcessModifier([limitBytes] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{limitBytes, limitBytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(QString::fromLocal8Bit(qgetenv("ZRK71_EXE")), args);
    Run run;
    // A command that blocks on the FIFO is stopped and fails the test.
    run.finished = process.waitForFinished(20000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Opens the FIFO's writing end after a while when something still blocks on
// it, so that a reader stuck in its open gets an end of file and the test
// goes on to fail instead of hanging.
class FifoWatchdog {
  public:
    explicit FifoWatchdog(QString fifo) : fifo_(std::move(fifo)) {
        thread_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!done_.wait_for(lock, std::chrono::seconds(15), [this] { return stop_; })) {
                const int fd = ::open(QFile::encodeName(fifo_).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                }
                unblocked = true;
            }
        });
    }
    ~FifoWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        done_.notify_one();
        thread_.join();
    }
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    std::atomic<bool> unblocked{false};

  private:
    QString fifo_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool stop_ = false;
    std::thread thread_;
};

struct stat Lstat(const QString &path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

} // namespace

class TestFileSafety : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString Path(const QString &name) const { return dir.filePath(name); }

  private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QCOMPARE(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0644), 0);
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.zrk")));
        ParameterImage image{};
        TerminalConfig config = DefaultConfig();
        PackImage(config, image);
        QVERIFY(WriteConfigFile(QFile::encodeName(Path("good.zrk")).toStdString(), image).ok());
        QFile json(Path("config.json"));
        QVERIFY(json.open(QIODevice::WriteOnly));
        // A configuration that build takes: a new one with its PIN filled in.
        TerminalConfig filled = DefaultConfig();
        filled.SetPin("1234");
        json.write(QJsonDocument(ConfigToJson(filled)).toJson());
        // A device node of our own where root may make one (the null device,
        // harmless if written), else a link to the system's.
        const QByteArray device = QFile::encodeName(Path("device.pdf"));
        if (::geteuid() != 0 || ::mknod(device.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            QCOMPARE(::symlink("/dev/null", device.constData()), 0);
        }
        QCOMPARE(::symlink("loop.pdf", QFile::encodeName(Path("loop.pdf")).constData()), 0);
    }

    void commandLineRefusesWhatIsNoRegularFile_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("reason");
        const QString fifo = Path("fifo");
        const QString folder = Path("folder.zrk");
        const QString fifoReason = QStringLiteral("a FIFO, not a regular file");
        QTest::newRow("dump FIFO") << QStringList{"dump", fifo} << fifo << fifoReason;
        QTest::newRow("send FIFO")
            << QStringList{"send", fifo, "--port", "1"} << fifo << fifoReason;
        QTest::newRow("flash FIFO")
            << QStringList{"flash", fifo, "--port", "1"} << fifo << fifoReason;
        QTest::newRow("build from FIFO")
            << QStringList{"build", fifo, Path("out.zrk")} << fifo << fifoReason;
        QTest::newRow("build into FIFO")
            << QStringList{"build", Path("config.json"), fifo} << fifo << fifoReason;
        QTest::newRow("build into folder") << QStringList{"build", Path("config.json"), folder}
                                           << folder << QStringLiteral("a folder, not a file");
        QTest::newRow("receive into folder") << QStringList{"receive", folder, "--port", "1"}
                                             << folder << QStringLiteral("a folder, not a file");
        QTest::newRow("receive over GSM into folder")
            << QStringList{"receive", folder,      "--port", "1",   "--gsm",
                           "--phone", "600100200", "--code", "1234"}
            << folder << QStringLiteral("a folder, not a file");
        QTest::newRow("modules FIFO") << QStringList{"modules", fifo} << fifo << fifoReason;
        QTest::newRow("export into FIFO")
            << QStringList{"export", Path("good.zrk"), fifo} << fifo << fifoReason;
        QTest::newRow("dump device") << QStringList{"dump", "/dev/zero"} << "/dev/zero"
                                     << QStringLiteral("a device, not a regular file");
        const QString good = Path("good.zrk");
        QTest::newRow("report into FIFO")
            << QStringList{"report", good, fifo} << fifo << fifoReason;
        QTest::newRow("report into device")
            << QStringList{"report", good, Path("device.pdf")} << Path("device.pdf")
            << QStringLiteral("a device, not a regular file");
        QTest::newRow("report into a loop of links")
            << QStringList{"report", good, Path("loop.pdf")} << Path("loop.pdf")
            << QString::fromLocal8Bit(std::strerror(ELOOP));
    }

    void commandLineRefusesWhatIsNoRegularFile() {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        QFETCH(QString, reason);
        const Run run = Zrk71(args);
        QVERIFY2(run.finished, "the command blocked");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(QStringLiteral("zrk71: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(named) && run.err.contains(reason), qPrintable(run.err));
        QVERIFY(QFileInfo(Path("fifo")).exists() && !QFileInfo(Path("fifo")).isFile());
        QVERIFY(QFileInfo(Path("folder.zrk")).isDir());
        QVERIFY(!QFileInfo::exists(Path("out.zrk")));
        const mode_t device = Lstat(Path("device.pdf")).st_mode;
        QVERIFY(S_ISCHR(device) || S_ISLNK(device));
        QVERIFY(S_ISLNK(Lstat(Path("loop.pdf")).st_mode));
    }

    // A report over an existing file goes through the one safe writer: a
    // read-only file stays as it was, another keeps its owner and mode.
    void reportKeepsAReadOnlyFileAndTheOwnerAndModeOfAnother() {
        const QString readOnly = Path("read-only.pdf");
        QFile old(readOnly);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QCOMPARE(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
        Run run = Zrk71({"report", Path("good.zrk"), readOnly});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(
            run.err.startsWith(QStringLiteral("zrk71: cannot write %1: %2")
                                   .arg(readOnly, QString::fromLocal8Bit(std::strerror(EACCES)))),
            qPrintable(run.err));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        old.close();
        QCOMPARE(Lstat(readOnly).st_mode & 07777, mode_t(0444));

        // Someone else's file in a shared folder, where root writes it.
        const QString shared = Path("shared.pdf");
        QFile other(shared);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("old");
        other.close();
        const QByteArray name = QFile::encodeName(shared);
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        if (::geteuid() == 0) {
            QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        }
        const struct stat before = Lstat(shared);
        run = Zrk71({"report", Path("good.zrk"), shared});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QVERIFY(other.readAll().startsWith("%PDF"));
        const struct stat after = Lstat(shared);
        QCOMPARE(after.st_mode & 07777, mode_t(0640));
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
    }

    // Past a file-size limit the write fails and says so: the program is not
    // ended by the limit's signal, and nothing is left half-written.
    void aFileSizeLimitEndsTheWriteWithAMessage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("target");
        const QString zrk = Path("limited.zrk");
        const QString pdf = Path("limited.pdf");
        QTest::newRow("build") << QStringList{"build", Path("config.json"), zrk} << zrk;
        QTest::newRow("report") << QStringList{"report", Path("good.zrk"), pdf} << pdf;
    }

    void aFileSizeLimitEndsTheWriteWithAMessage() {
        QFETCH(QStringList, args);
        QFETCH(QString, target);
        const Run run = Zrk71(args, 4096);
        QVERIFY2(run.finished, "the command blocked");
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QStringLiteral("zrk71: cannot write %1: %2\n")
                              .arg(target, QString::fromLocal8Bit(std::strerror(EFBIG))));
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(".tmp"),
                 QStringList());
    }

    void windowRefusesToOpenAFifo() {
        ScriptedPrompter prompter;
        TfMain window(&prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const ParameterImage before = window.savedImage();
        prompter.paths = {Path("fifo")};
        FifoWatchdog watchdog(Path("fifo"));
        QTest::mouseClick(window.button(QStringLiteral("bbOtworz")), Qt::LeftButton);
        QVERIFY2(!watchdog.unblocked, "Otwórz blocked on the FIFO");
        QCOMPARE(
            prompter.Texts(),
            QStringList{QStringLiteral("Nie można odczytać pliku %1:\nTo nie jest zwykły plik, "
                                       "tylko kolejka FIFO")
                            .arg(QDir::toNativeSeparators(Path("fifo")))});
        QCOMPARE(prompter.shown[0].request.icon, QMessageBox::Critical);
        QCOMPARE(window.savedImage(), before);
        QCOMPARE(window.windowTitle(), QStringLiteral("ZRK-71 v2.04"));
    }

    // The dialogs give names as text, with U+FFFD for bytes the locale
    // cannot decode: Otwórz, Zapisz, Eksportuj and the firmware file find the
    // very file the dialog showed, and no file named with U+FFFD appears.
    void windowKeepsTheFilesOfNamesThatAreNotUtf8() {
        const QByteArray folder = QFile::encodeName(Path("nazwy"));
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        const QByteArray config = folder + "/okno\xff\xfe.zrk";
        TerminalConfig c = DefaultConfig();
        c.SetPin("1234");
        c.SetPhoneNumber(0, "600100200");
        c.events[0].entries[0] = {0, 0x1F};
        ParameterImage image{};
        PackImage(c, image);
        QVERIFY(WriteConfigFile(config.toStdString(), image).ok());
        const QString shown = QFile::decodeName(config); // what the dialog returns
        QVERIFY(shown.contains(QChar::ReplacementCharacter));

        ScriptedPrompter prompter;
        TfMain window(&prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        prompter.paths = {shown};
        QTest::mouseClick(window.button(QStringLiteral("bbOtworz")), Qt::LeftButton);
        QCOMPARE(prompter.Texts(), QStringList());
        QCOMPARE(window.savedImage(), image);

        // Zapisz replaces that file: another configuration put there since
        // becomes the window's again.
        TerminalConfig other = DefaultConfig();
        ParameterImage otherImage{};
        PackImage(other, otherImage);
        QVERIFY(WriteConfigFile(config.toStdString(), otherImage).ok());
        prompter.paths = {shown};
        QTest::mouseClick(window.button(QStringLiteral("bbZapisz")), Qt::LeftButton);
        QCOMPARE(prompter.Texts(), QStringList());
        ParameterImage saved{};
        QVERIFY(ReadConfigFile(config.toStdString(), saved).ok());
        QCOMPARE(saved, image);

        const QByteArray csv = folder + "/lista\xfe.csv";
        QVERIFY(WriteConfigFile(csv.toStdString(), otherImage).ok()); // any old content
        prompter.paths = {QFile::decodeName(csv)};
        QTest::mouseClick(window.button(QStringLiteral("bbExport")), Qt::LeftButton);
        QCOMPARE(prompter.Texts(), QStringList());
        std::FILE *f = std::fopen(csv.constData(), "rb");
        QVERIFY(f != nullptr);
        char head[64] = {};
        const std::size_t got = std::fread(head, 1, sizeof head - 1, f);
        std::fclose(f);
        QVERIFY2(got > 0 && QByteArray(head).contains("600100200"), head);

        // The firmware file of the firmware mode.
        const QByteArray firmware = folder + "/program\xff.bin";
        QByteArray bytes(300, '\x5a');
        bytes.replace(224, 10, "ZRK-71/01 ");
        bytes.replace(240, 5, "V1.02");
        f = std::fopen(firmware.constData(), "wb");
        QVERIFY(f != nullptr);
        QCOMPARE(std::fwrite(bytes.constData(), 1, 300, f), std::size_t{300});
        QCOMPARE(std::fclose(f), 0);
        prompter.answers = {QMessageBox::Yes}; // "Czy na pewno chcesz wymienić firmware ...?"
        QTest::mouseClick(window.button(QStringLiteral("bbOption")), Qt::LeftButton);
        prompter.paths = {QFile::decodeName(firmware)};
        QTest::mouseClick(window.button(QStringLiteral("bbOtworz")), Qt::LeftButton);
        QCOMPARE(window.firmwarePage()->label(QStringLiteral("stFileSize"))->text(),
                 QStringLiteral("300 bajtów"));
        QVERIFY(window.button(QStringLiteral("bbPrzeslij"))->isEnabled());

        // Nothing else in the folder, and the names are removed by their bytes
        // (QTemporaryDir cannot remove them).
        QList<QByteArray> names;
        if (DIR *d = ::opendir(folder.constData())) {
            while (const dirent *e = ::readdir(d)) {
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
                    names << QByteArray(e->d_name);
                }
            }
            ::closedir(d);
        }
        std::sort(names.begin(), names.end());
        QCOMPARE(names,
                 (QList<QByteArray>{"lista\xfe.csv", "okno\xff\xfe.zrk", "program\xff.bin"}));
        for (const QByteArray &name : names) {
            QCOMPARE(::unlink((folder + '/' + name).constData()), 0);
        }
    }

    // A name from the command line reaches the window decoded the same way.
    void windowOpensAStartFileNamedNotInUtf8() {
        const QByteArray config = QFile::encodeName(dir.path()) + "/start\xff.zrk";
        TerminalConfig c = DefaultConfig();
        c.SetPhoneNumber(3, "501222333");
        ParameterImage image{};
        PackImage(c, image);
        QVERIFY(WriteConfigFile(config.toStdString(), image).ok());
        ScriptedPrompter prompter;
        TfMain window(&prompter);
        QVERIFY(window.OpenConfigFile(QFile::decodeName(config))); // as the start-up does
        QCOMPARE(window.savedImage(), image);
        QCOMPARE(::unlink(config.constData()), 0);
    }

    void windowRefusesToSaveIntoAFifo() {
        ScriptedPrompter prompter;
        TfMain window(&prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.page<GeneralSettingsTab>()->meCodePIN()->setText(QStringLiteral("1234"));
        window.page<GeneralSettingsTab>()->meCodeIO()->setText(QStringLiteral("7305"));
        const ParameterImage before = window.savedImage();
        prompter.answers = {QMessageBox::Yes}; // no event assigned: save all the same
        prompter.paths = {Path("fifo")};
        QTest::mouseClick(window.button(QStringLiteral("bbZapisz")), Qt::LeftButton);
        QCOMPARE(prompter.shown.size(), 2);
        QCOMPARE(prompter.shown[1].request.text,
                 QStringLiteral("Nie można zapisać pliku %1:\nTo nie jest zwykły plik, "
                                "tylko kolejka FIFO")
                     .arg(QDir::toNativeSeparators(Path("fifo"))));
        QCOMPARE(window.savedImage(), before);
        QVERIFY(window.fileName().isEmpty());
    }
};

QTEST_MAIN(TestFileSafety)
#include "tst_file_safety.moc"
