// The zrk71 executable at the edges of its files: names that are not UTF-8
// reach the system byte for byte, an output never replaces the command's own
// input, an argument alone that names a path says why it cannot be opened,
// and stderr holds only the program's own lines.
#include "RawProcess.h"

#include "core/config/Class_zrk71_v100.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cctype>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace zrk71;
using zrk71::test::RawResult;
using zrk71::test::RawRunOptions;
using zrk71::test::RunZrk71;

namespace {

using Args = QList<QByteArray>;

// A configuration that every check of the window passes.
TerminalConfig GoodConfig() {
    TerminalConfig c = DefaultConfig();
    c.SetPin("1234");
    c.SetPhoneNumber(0, "600100200");
    c.SetUserName(0, "Jan");
    c.events[0].entries[0] = {0, 0x1F};
    return c;
}

bool WriteImage(const QByteArray &path, TerminalConfig config) {
    ParameterImage image{};
    PackImage(config, image);
    return WriteConfigFile(path.toStdString(), image).ok();
}

bool WriteBytes(const QByteArray &path, const QByteArray &bytes) {
    FILE *f = std::fopen(path.constData(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(bytes.constData(), 1, bytes.size(), f) ==
                    static_cast<std::size_t>(bytes.size());
    return std::fclose(f) == 0 && ok;
}

QByteArray ReadBytes(const QByteArray &path) {
    QByteArray bytes;
    FILE *f = std::fopen(path.constData(), "rb");
    if (f == nullptr) {
        return bytes;
    }
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    std::fclose(f);
    return bytes;
}

// The names in a folder, as bytes.
QList<QByteArray> Names(const QByteArray &folder) {
    QList<QByteArray> names;
    if (DIR *d = opendir(folder.constData())) {
        while (const dirent *e = readdir(d)) {
            const QByteArray name(e->d_name);
            if (name != "." && name != "..") {
                names << name;
            }
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Changes to the environment of the run: "NAME=value" sets, "NAME" removes.
RawRunOptions Environment(const QList<QByteArray> &changes) {
    RawRunOptions options;
    options.environment = changes;
    return options;
}

RawRunOptions TimeOut(int ms) {
    RawRunOptions options;
    options.timeoutMs = ms;
    return options;
}

QByteArray Show(const RawResult &r) {
    return "exit " + QByteArray::number(r.exitCode) + " signal " + QByteArray::number(r.signal) +
           "\nstdout: " + r.out.left(300) + "\nstderr: " + r.err.left(600);
}

} // namespace

class CliFiles : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir tmp_;
    QByteArray dir_; // a fresh folder for each test function

    QByteArray At(const QByteArray &name) const { return dir_ + '/' + name; }

  private slots:
    void initTestCase() {
        QVERIFY(tmp_.isValid());
        QVERIFY2(!qgetenv("ZRK71_EXE").isEmpty(), "ZRK71_EXE must name the zrk71 executable");
    }

    // QTemporaryDir cannot remove names that are not UTF-8; the standard
    // library takes them as bytes.
    void cleanupTestCase() {
        std::error_code error;
        std::filesystem::remove_all(
            std::filesystem::path(QFile::encodeName(tmp_.path()).toStdString()), error);
        QVERIFY2(!error, error.message().c_str());
    }

    void init() {
        QByteArray tag(QTest::currentDataTag());
        for (char &c : tag) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        dir_ = QFile::encodeName(tmp_.path()) + '/' + QTest::currentTestFunction() + tag;
        QVERIFY(mkdir(dir_.constData(), 0700) == 0);
    }

    // Every command that takes a file finds it under a name that is not
    // UTF-8, and one that writes gives its file exactly the name it was given.
    void namesThatAreNotUtf8ReachTheFileSystemUnchanged() {
        const QByteArray config = At("bad\xff\xfename.zrk");
        QVERIFY(WriteImage(config, GoodConfig()));

        RawResult r = RunZrk71({"dump", config});
        QVERIFY2(r.exitCode == 0 && r.out.contains("\"600100200\""), Show(r));

        QVERIFY(WriteBytes(At("x.json"), r.out));
        const QByteArray built = At("out\xff.zrk");
        r = RunZrk71({"build", At("x.json"), built});
        QVERIFY2(r.exitCode == 0, Show(r));
        QCOMPARE(ReadBytes(built), ReadBytes(config));

        QVERIFY(WriteBytes(At("json\xfe.json"), ReadBytes(At("x.json"))));
        r = RunZrk71({"build", At("json\xfe.json"), At("second.zrk")});
        QVERIFY2(r.exitCode == 0, Show(r));

        r = RunZrk71({"diff", config, built});
        QVERIFY2(r.exitCode == 0 && r.out.isEmpty(), Show(r));

        const QByteArray csv = At("lista\xfe.csv");
        r = RunZrk71({"export", config, csv});
        QVERIFY2(r.exitCode == 0, Show(r));
        QVERIFY(ReadBytes(csv).contains("600100200"));

        r = RunZrk71({"report", config, At("raport\xff.pdf")});
        QVERIFY2(r.exitCode == 0, Show(r));
        QVERIFY(ReadBytes(At("raport\xff.pdf")).startsWith("%PDF"));

        const QByteArray modules = At("moduly\xff.txt");
        QVERIFY(WriteBytes(modules, "Dom,1234,600100200\r\n"));
        r = RunZrk71({"modules", modules});
        QVERIFY2(r.exitCode == 0 && r.out.contains("\"Dom\""), Show(r));

        // Nothing else appeared: no name with U+FFFD in place of the bytes.
        const QList<QByteArray> expected{"bad\xff\xfename.zrk", "json\xfe.json", "lista\xfe.csv",
                                         "moduly\xff.txt",      "out\xff.zrk",   "raport\xff.pdf",
                                         "second.zrk",          "x.json"};
        QCOMPARE(Names(dir_), expected);
    }

    // The history folder and its files are printed as they are named.
    void historyPrintsItsPathsAsTheyAre() {
        const QByteArray folder = At("historia\xff");
        QVERIFY(mkdir(folder.constData(), 0700) == 0);
        const QByteArray kept = folder + "/2024-03-05_08-07-09_wyslano_kabel.zrk";
        QVERIFY(WriteImage(kept, GoodConfig()));
        const RawResult r = RunZrk71({"history"}, Environment({"ZRK71_HISTORY=" + folder}));
        QVERIFY2(r.exitCode == 0, Show(r));
        QCOMPARE(r.out, "2024-03-05 08:07:09  wysłano   kabel             " + kept + '\n');
    }

    void anOutputNeverReplacesItsInput_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("export over itself")
            << QByteArray("export") << QByteArray("y.zrk") << QByteArray("y.zrk");
        QTest::newRow("export through a symbolic link")
            << QByteArray("export") << QByteArray("y.zrk") << QByteArray("link.csv");
        QTest::newRow("export through a hard link")
            << QByteArray("export") << QByteArray("y.zrk") << QByteArray("hard.csv");
        QTest::newRow("build over itself")
            << QByteArray("build") << QByteArray("x.json") << QByteArray("x.json");
        QTest::newRow("build through another path")
            << QByteArray("build") << QByteArray("x.json") << QByteArray("./sub/../x.json");
        QTest::newRow("report over itself")
            << QByteArray("report") << QByteArray("y.zrk") << QByteArray("y.zrk");
    }

    void anOutputNeverReplacesItsInput() {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        QVERIFY(WriteImage(At("y.zrk"), GoodConfig()));
        const RawResult dump = RunZrk71({"dump", At("y.zrk")});
        QVERIFY(WriteBytes(At("x.json"), dump.out));
        QVERIFY(symlink("y.zrk", At("link.csv").constData()) == 0);
        QVERIFY(link(At("y.zrk").constData(), At("hard.csv").constData()) == 0);
        QVERIFY(mkdir(At("sub").constData(), 0700) == 0);
        const QByteArray before = ReadBytes(At(input));

        const RawResult r = RunZrk71({command, At(input), At(output)});
        QVERIFY2(r.exitCode == 2, Show(r));
        QVERIFY2(r.err.startsWith("zrk71: " + command + " would write over its input " + At(input)),
                 Show(r));
        QCOMPARE(ReadBytes(At(input)), before);
    }

    // receive --gsm --module reads modules.txt in the current folder.
    void aGsmReceiveNeverReplacesTheModuleDirectory() {
        const QByteArray directory = "Dom,1234,600100200\r\n";
        QVERIFY(WriteBytes(At("modules.txt"), directory));
        RawRunOptions options;
        options.workingDirectory = dir_;
        const RawResult r = RunZrk71(
            {"receive", "./modules.txt", "--port", "1", "--gsm", "--module", "Dom"}, options);
        QVERIFY2(r.exitCode == 2, Show(r));
        QVERIFY2(r.err.startsWith("zrk71: receive would write over its input modules.txt"),
                 Show(r));
        QCOMPARE(ReadBytes(At("modules.txt")), directory);
    }

    // An argument alone that is no command but names a path that cannot be
    // opened: what it is, instead of "unknown command".
    void aPathAloneSaysWhyItCannotBeOpened_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("FIFO") << QByteArray("kolejka.zrk") << QByteArray("a FIFO");
        QTest::newRow("folder") << QByteArray("folder") << QByteArray("a folder");
        QTest::newRow("missing file")
            << QByteArray("brak.zrk") << QByteArray("No such file or directory");
        QTest::newRow("missing, name not UTF-8")
            << QByteArray("brak\xff.zrk") << QByteArray("No such file or directory");
    }

    void aPathAloneSaysWhyItCannotBeOpened() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, reason);
        QVERIFY(mkfifo(At("kolejka.zrk").constData(), 0600) == 0);
        QVERIFY(mkdir(At("folder").constData(), 0700) == 0);
        const RawResult r = RunZrk71({At(name)}, TimeOut(20000));
        QVERIFY2(r.exited && r.exitCode == 1, Show(r));
        QVERIFY2(r.err.startsWith("zrk71: cannot open " + At(name) + ": " + reason), Show(r));
        QVERIFY2(!r.err.contains("Usage:"), Show(r));
    }

    // A port that cannot be opened: after the program's message, a line
    // that names the device COM 1 stands for and the system's reason.
    void portFailuresNameTheDeviceAndTheReason_data() {
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<QList<QByteArray>>("args");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("reason");
        const QByteArray portMessage =
            "Wybrany port do komunikacji z modułem nie jest dostępny !!!\n"
            "Proszę wybrać inny port i spróbować ponownie.\n";
        const QList<QByteArray> send{"send", "y.zrk", "--port", "1"};
        QTest::newRow("send, /dev/null") << QByteArray("/dev/null") << send << portMessage
                                         << QByteArray("Inappropriate ioctl for device");
        QTest::newRow("send, a regular file") << QByteArray("y.zrk") << send << portMessage
                                              << QByteArray("Inappropriate ioctl for device");
        QTest::newRow("send, a folder")
            << QByteArray("folder") << send << portMessage << QByteArray("Is a directory");
        QTest::newRow("send, a missing path") << QByteArray("ttyBRAK") << send << portMessage
                                              << QByteArray("No such file or directory");
        QTest::newRow("receive, /dev/null")
            << QByteArray("/dev/null") << QList<QByteArray>{"receive", "odczyt.zrk", "--port", "1"}
            << portMessage << QByteArray("Inappropriate ioctl for device");
        QTest::newRow("receive over GSM, a missing path")
            << QByteArray("ttyBRAK")
            << QList<QByteArray>{"receive", "odczyt.zrk", "--port", "1",   "--gsm",
                                 "--phone", "600100200",  "--code", "7305"}
            << portMessage << QByteArray("No such file or directory");
        QTest::newRow("info, a folder")
            << QByteArray("folder") << QList<QByteArray>{"info", "--port", "1"} << QByteArray()
            << QByteArray("Is a directory");
    }

    void portFailuresNameTheDeviceAndTheReason() {
        QFETCH(QByteArray, device);
        QFETCH(QList<QByteArray>, args);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, reason);
        QVERIFY(WriteImage(At("y.zrk"), GoodConfig()));
        QVERIFY(mkdir(At("folder").constData(), 0700) == 0);
        const QByteArray path = device.startsWith('/') ? device : At(device);
        for (QByteArray &a : args) {
            if (a.endsWith(".zrk")) {
                a = At(a);
            }
        }
        const RawResult r = RunZrk71(args, Environment({"ZRK71_COM1=" + path}));
        QVERIFY2(r.exitCode == 1, Show(r));
        QCOMPARE(r.err, before + "zrk71: COM 1 (" + path + "): " + reason + '\n');
        QVERIFY(!QFileInfo::exists(QFile::decodeName(At("odczyt.zrk"))));
    }

    // A '%1' in a path is part of the name, never a place for a number.
    void aPercentInANameIsNoFormat() {
        const QByteArray modules = At("a%1b%2.txt");
        QVERIFY(WriteBytes(modules, "Dom,1234,600100200\r\nDom Jana,1234,600100201\r\n"));
        const RawResult r = RunZrk71({"modules", modules});
        QVERIFY2(r.exitCode == 0, Show(r));
        QCOMPARE(r.err, "zrk71: " + modules + ": 1 line(s) skipped, not a module\n");
    }

    // A failed allocation ends the command with a line of its own and exit
    // status 1, not with an abort. The sanitizer's allocator is told to fail
    // big allocations instead of ending the program, so that the one in Qt's
    // JSON reader throws.
    void runningOutOfMemoryEndsWithALine() {
#ifndef __SANITIZE_ADDRESS__
        QSKIP("allocations are made to fail through the address sanitizer's options");
#endif
        QByteArray json = "{\"pin\": \"";
        json += QByteArray(20'000'000, 'x');
        json += "\"}";
        QVERIFY(WriteBytes(At("big.json"), json));
        const RawResult r =
            RunZrk71({"build", At("big.json"), At("big.zrk")},
                     Environment({"ASAN_OPTIONS=" + qgetenv("ASAN_OPTIONS") +
                                  ":allocator_may_return_null=1:max_allocation_size_mb=24"}));
        QVERIFY2(r.exited && r.exitCode == 1, Show(r));
        QVERIFY2(r.err.endsWith("zrk71: out of memory\n"), Show(r));
        QVERIFY(Names(dir_) == QList<QByteArray>{"big.json"});
    }

    // report runs on Qt's offscreen platform, which complains on stderr when
    // XDG_RUNTIME_DIR is not set; that is not the program's to say.
    void reportKeepsStderrToItsOwnMessages() {
        QVERIFY(WriteImage(At("y.zrk"), GoodConfig()));
        const RawResult r =
            RunZrk71({"report", At("y.zrk"), At("y.pdf")}, Environment({"XDG_RUNTIME_DIR"}));
        QVERIFY2(r.exitCode == 0, Show(r));
        QCOMPARE(r.err, QByteArray());
    }
};

QTEST_GUILESS_MAIN(CliFiles)
#include "tst_cli_files.moc"
