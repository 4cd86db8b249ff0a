// Where the window and the command line keep the history of transfers:
// ZRK71_HISTORY, else "history" in the platform's data folder of "zrk71",
// which on Linux is the folder earlier versions kept it in.
#include "platform/AppData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace zrk71;

namespace {

// The indices in this array match saved_, which restores the variables in the same order.
const char *const kVariables[] = {"ZRK71_HISTORY", "XDG_DATA_HOME", "HOME"};

// A null value unsets the variable.
void SetVariable(const char *name, const QByteArray &value) {
    // Only a null array unsets the variable. An empty but non-null one such as QByteArray("") sets
    // it to empty, and the "empty ZRK71_HISTORY" row depends on that difference.
    if (value.isNull()) {
        qunsetenv(name);
    } else {
        qputenv(name, value);
    }
}

} // namespace

class AppDataTest : public QObject {
    Q_OBJECT

    QByteArray saved_[3];

  private slots:
    // The application is named as main does it, so the data folder name matches the real
    // program's.
    void initTestCase() {
        NameApplication(); // as main does
        for (int i = 0; i < 3; ++i) {
            saved_[i] = qgetenv(kVariables[i]);
            // qgetenv returns empty both when a variable is unset and when it is set to empty.
            // Turning the unset case into a null array makes cleanup unset the variable instead of
            // setting it empty.
            if (!qEnvironmentVariableIsSet(kVariables[i])) {
                saved_[i] = QByteArray();
            }
        }
    }
    void cleanup() {
        for (int i = 0; i < 3; ++i) {
            SetVariable(kVariables[i], saved_[i]);
        }
    }

    void historyFolder_data() {
        QTest::addColumn<QByteArray>("zrk71History");
        QTest::addColumn<QByteArray>("xdgDataHome");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QByteArray>("folder");
        // A default-constructed QByteArray is null, so SetVariable unsets the variable.
        const QByteArray unset;
        QTest::newRow("ZRK71_HISTORY wins") << QByteArray("/srv/h") << QByteArray("/x/data")
                                            << QByteArray("/home/jan") << QByteArray("/srv/h");
        QTest::newRow("ZRK71_HISTORY's bytes unchanged")
            << QByteArray("/srv/historia-\xB3\xF3") << unset << QByteArray("/home/jan")
            << QByteArray("/srv/historia-\xB3\xF3");
        QTest::newRow("XDG_DATA_HOME") << unset << QByteArray("/x/data") << QByteArray("/home/jan")
                                       << QByteArray("/x/data/zrk71/history");
        // An empty ZRK71_HISTORY counts as unset, and the lookup falls through to XDG_DATA_HOME.
        QTest::newRow("empty ZRK71_HISTORY")
            << QByteArray("") << QByteArray("/x/data") << QByteArray("/home/jan")
            << QByteArray("/x/data/zrk71/history");
        QTest::newRow("home") << unset << unset << QByteArray("/home/jan")
                              << QByteArray("/home/jan/.local/share/zrk71/history");
        // The XDG rules say a relative XDG_DATA_HOME is not to be used.
        QTest::newRow("relative XDG_DATA_HOME")
            << unset << QByteArray("dane") << QByteArray("/home/jan") << QByteArray();
    }
    void historyFolder() {
        QFETCH(QByteArray, zrk71History);
        QFETCH(QByteArray, xdgDataHome);
        QFETCH(QByteArray, home);
        QFETCH(QByteArray, folder);
        SetVariable("ZRK71_HISTORY", zrk71History);
        SetVariable("XDG_DATA_HOME", xdgDataHome);
        SetVariable("HOME", home);
        // The result is compared as raw bytes, so the non-UTF-8 bytes in the second row must pass
        // through unchanged.
        QCOMPARE(QByteArray::fromStdString(HistoryFolder()), folder);
    }

    // Both executables name the application as the tests above do, whatever
    // their own file is called.
    void commandLineListsTheFolderEarlierVersionsKept_data() {
        QTest::addColumn<QString>("executable");
        QTest::newRow("zrk71") << QStringLiteral("zrk71");
        QTest::newRow("zrk71-cli") << QStringLiteral("zrk71-cli");
    }
    void commandLineListsTheFolderEarlierVersionsKept() {
        QFETCH(QString, executable);
        const QString zrk71Exe = qEnvironmentVariable("ZRK71_EXE");
        QVERIFY2(!zrk71Exe.isEmpty(), "ZRK71_EXE must name the zrk71 executable");
        // zrk71-cli is expected in the same folder as the executable ZRK71_EXE names.
        const QString exe = QFileInfo(zrk71Exe).dir().filePath(executable);
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("zrk71/history")));
        const QString kept =
            data.filePath(QStringLiteral("zrk71/history/2024-03-05_08-07-09_wyslano_kabel.zrk"));
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing ZRK71_HISTORY keeps a value inherited from the test environment from overriding
        // XDG_DATA_HOME.
        env.remove(QStringLiteral("ZRK71_HISTORY"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        QProcess zrk71;
        zrk71.setProcessEnvironment(env);
        zrk71.start(exe, {QStringLiteral("history")});
        QVERIFY(zrk71.waitForFinished(30000));
        QCOMPARE(zrk71.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(zrk71.readAllStandardOutput()),
                 QStringLiteral("2024-03-05 08:07:09  wysłano   kabel             ") + kept +
                     QLatin1Char('\n'));
    }
};

// No QApplication window is needed, since HistoryFolder and child processes are all this test
// uses.
QTEST_GUILESS_MAIN(AppDataTest)
#include "tst_app_data.moc"
