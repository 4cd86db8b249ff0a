// Starting the program with a configuration file, as a file manager does:
// `zrk71 FILE` opens the window with FILE opened by the checks of Otwórz,
// while a command name keeps meaning the command.
#include "ScriptedPrompter.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "support/EditorHelpers.h"
#include "ui/app/wMain.h"
#include "ui/editor/PhoneBookPanel.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace zrk71;
using namespace zrk71::test;

class StartWithFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString used_, zeros_;

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        TerminalConfig cfg = DefaultConfig();
        cfg.SetPhoneNumber(3, "600100203");
        ParameterImage image{};
        PackImage(cfg, image);
        used_ = dir_.filePath(QStringLiteral("used.zrk"));
        QVERIFY(WriteConfigFile(QFile::encodeName(used_).toStdString(), image).ok());
        zeros_ = dir_.filePath(QStringLiteral("zeros.zrk"));
        QFile zeros(zeros_);
        QVERIFY(zeros.open(QIODevice::WriteOnly));
        zeros.write(QByteArray(kImageSize, '\0'));
    }

    void theWindowOpensTheFileAsOtworzDoes() {
        ScriptedPrompter prompter;
        TfMain w(&prompter);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // A path relative to the current folder, as a shell passes it.
        QVERIFY(QDir::setCurrent(dir_.path()));
        QVERIFY(w.OpenConfigFile(QStringLiteral("used.zrk")));
        QCOMPARE(w.fileName(), used_);
        QCOMPARE(w.windowTitle(), QStringLiteral("ZRK-71 v2.04 [used.zrk]"));
        QCOMPARE(CellText(w.page<PhoneBookPanel>()->sgTelefony(), 3, 1),
                 QStringLiteral("+48600100203"));
        QVERIFY(prompter.shown.isEmpty());
        QVERIFY(w.close());
        QVERIFY(prompter.shown.isEmpty());
    }

    void aRefusedFileLeavesTheNewConfiguration() {
        ScriptedPrompter prompter;
        TfMain w(&prompter);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(!w.OpenConfigFile(zeros_));
        QCOMPARE(prompter.Texts(),
                 QStringList{QStringLiteral("Plik nie jest przeznaczony dla ZRK-71/01 !!!")});
        QVERIFY(w.fileName().isEmpty());
        QCOMPARE(w.windowTitle(), QStringLiteral("ZRK-71 v2.04"));
        QVERIFY(!w.IsModified());
    }

    void theExecutableStartsTheWindowForAFileAndRunsCommands() {
        const QString exe = qEnvironmentVariable("ZRK71_EXE");
        QVERIFY2(!exe.isEmpty(), "ZRK71_EXE names zrk71");
        QProcess window;
        window.setWorkingDirectory(dir_.path());
        window.start(exe, {QStringLiteral("used.zrk")});
        QVERIFY(window.waitForStarted());
        // The command line would have ended at once with "unknown command".
        QVERIFY(!window.waitForFinished(1500));
        window.kill();
        window.waitForFinished();

        // A file that happens to bear a command's name: the command wins.
        QVERIFY(QFile::copy(used_, dir_.filePath(QStringLiteral("dump"))));
        QProcess command;
        command.setWorkingDirectory(dir_.path());
        command.start(exe, {QStringLiteral("dump")});
        QVERIFY(command.waitForFinished(30000));
        QCOMPARE(command.exitCode(), 2);
        QVERIFY(command.readAllStandardError().contains("dump takes one argument"));
        // No such file: the name of a file that cannot be opened, not a command.
        command.start(exe, {QStringLiteral("missing.zrk")});
        QVERIFY(command.waitForFinished(30000));
        QCOMPARE(command.exitCode(), 1);
        QCOMPARE(command.readAllStandardError(),
                 QByteArray("zrk71: cannot open missing.zrk: No such file or directory\n"));
    }
};

QTEST_MAIN(StartWithFile)
#include "tst_start_with_file.moc"
