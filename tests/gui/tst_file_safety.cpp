// A FIFO, a device or a folder where a file is expected is refused at once by
// the command line and by the window, never by blocking; a refused save keeps
// what was there.
#include "ScriptedPrompter.h"
#include "cli/ConfigJson.h"
#include "core/config/ConfigFile.h"
#include "ui/app/wMain.h"
#include "ui/editor/GeneralSettingsTab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zrk71;

namespace {

struct Run {
    bool finished = false;
    int exitCode = -1;
    QString err;
};

Run Zrk71(const QStringList &args) {
    QProcess process;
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
