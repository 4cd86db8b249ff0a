// The window's transfers against the device model on virtual time: the
// read-back check box of "Ustawienia główne" (off at start, not stored), a
// send over the cable and over GSM that reads the configuration back and
// names the first differing block, every image kept in the history, one
// warning for a history folder that cannot be written, and the history
// folder in the side bar of Otwórz.
#include "ScriptedPrompter.h"

#include "core/config/ParameterImage.h"
#include "core/link/Clock.h"
#include "sim/DeviceModel.h"
#include "sim/SimSerialPort.h"
#include "support/EditorHelpers.h"
#include "ui/app/wMain.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/gsm/wGSM.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace zrk71;
using zrk71::test::ClickTabsTo;

namespace {

// The texts below are compared with the prompter's dialogs in the order they appear.
const QString kSent = QStringLiteral("Zapis parametrów zakończony sukcesem.");
const QString kConfirmSend =
    QStringLiteral("Przed zapisem proszę sprawdzić poprawność numerów PIN i centrum SMS."
                   "\n\nChcesz przesłać dane do urządzenia ?");
const QString kMatch =
    QStringLiteral("Odczyt kontrolny: terminal ma dokładnie wysłaną konfigurację.");
const QString kGsmDone = QStringLiteral("Operacja zakończona powodzeniem !!!");

void Click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

// Once a top-level widget of type W is on the screen, does what act says.
template <class W> void WhenShown(std::function<void(W *)> act) {
    // A zero-delay single shot runs once control is back in an event loop, such as the loop of a
    // modal window opened by the click that follows. If no visible W is found, the check is queued
    // again on the next pass. act runs once, on the first match.
    QTimer::singleShot(0, [act] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<W *>(w); found && found->isVisible()) {
                act(found);
                return;
            }
        }
        WhenShown<W>(act);
    });
}

} // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT

    ScriptedPrompter prompter;
    // init rebuilds every one of these members, so no test sees another's model, clock, log or
    // history.
    std::unique_ptr<sim::DeviceModel> model;
    std::unique_ptr<VirtualClock> clock;
    sim::PortLog log;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<TfMain> window;
    QString history;

    GeneralSettingsTab *General() const { return window->page<GeneralSettingsTab>(); }
    // The PIN and IO code go through the General tab's fields. The phone number and event entry
    // are set on the window's configuration directly. The code and number are the same as the line
    // in modules.txt.
    void EnterAConfiguration() {
        General()->meCodePIN()->setText(QStringLiteral("1234"));
        General()->meCodeIO()->setText(QStringLiteral("7305"));
        window->config().SetPhoneNumber(0, "600100200");
        window->config().events[2].entries[0] = {0, 0x1F};
    }
    // ClickTabsTo brings the page that holds the check box to the front so the click reaches it. A
    // click toggles the box, so it is called once per test, from the unticked start.
    void TickVerify() {
        ClickTabsTo(General()->cbOdczytKontrolny());
        Click(General()->cbOdczytKontrolny());
        QVERIFY(General()->VerifyAfterSend());
    }
    QStringList Kept() const { return QDir(history).entryList(QDir::Files, QDir::Name); }
    // The full mismatch message: the fixed text followed by the block number and its description.
    QString Mismatch(const char *block) const {
        return QStringLiteral("Odczyt kontrolny: konfiguracja w terminalu różni się od "
                              "wysłanej. Pierwszy różny blok: ") +
               QString::fromUtf8(block);
    }

  private slots:
    void init() {
        prompter = ScriptedPrompter();
        model = std::make_unique<sim::DeviceModel>();
        // The modem answers a dial after 500 ms of virtual time.
        model->modem().faults().dialMs = 500;
        clock = std::make_unique<VirtualClock>();
        log = sim::PortLog();
        folder = std::make_unique<QTemporaryDir>();
        history = folder->filePath(QStringLiteral("historia"));
        qputenv("ZRK71_HISTORY", QFile::encodeName(history));
        // modules.txt holds one CRLF-ended line with a name, the code 7305 and the number
        // 600100200.
        QFile modules(folder->filePath(QStringLiteral("modules.txt")));
        QVERIFY(modules.open(QIODevice::WriteOnly));
        modules.write("Kot\xB3ownia,7305,600100200\r\n");
        modules.close();
        window = std::make_unique<TfMain>(&prompter);
        // The log records every write to the simulated port, and the GSM test counts its dials
        // there.
        window->SetPortFactory(sim::SimPortFactory(*model, *clock, &log));
        window->SetClock(*clock);
        window->SetModulesFolder(folder->path());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // The window is closed and destroyed before the next init, and ZRK71_HISTORY is removed so it
    // does not reach later tests.
    void cleanup() {
        window->hide();
        window.reset();
        qunsetenv("ZRK71_HISTORY");
    }

    void checkBoxIsOffAtStartAndNotStored() {
        QVERIFY(!General()->VerifyAfterSend());
        TickVerify();
        // Ticking the box does not mark the configuration modified, so the setting is not part of
        // the file.
        QVERIFY(!window->IsModified());
        // A new configuration keeps the program's setting, as it keeps the port.
        Click(window->button(QStringLiteral("bbNowy")));
        QVERIFY(General()->VerifyAfterSend());
    }

    void cableSendReadsBack_data() {
        QTest::addColumn<int>("corruptBlock");
        QTest::addColumn<QString>("result");
        QTest::newRow("the terminal keeps it all") << -1 << kMatch;
        QTest::newRow("phone slot 18 kept wrong")
            << 17 << Mismatch("17 (pozycja 18 książki telefonicznej).");
    }
    void cableSendReadsBack() {
        QFETCH(int, corruptBlock);
        QFETCH(QString, result);
        model->faults().corruptBlock = corruptBlock;
        EnterAConfiguration();
        TickVerify();
        // One Yes answers the send confirmation. After it, the prompter records the write report
        // and then the read-back result.
        prompter.answers = {QMessageBox::Yes};
        Click(window->button(QStringLiteral("bbPrzeslij")));
        QCOMPARE(prompter.Texts(), (QStringList{kConfirmSend, kSent, result}));
        // Information when the terminal holds the sent image, Critical when a block differs.
        QCOMPARE(prompter.shown.last().request.icon,
                 corruptBlock < 0 ? QMessageBox::Information : QMessageBox::Critical);
        // Only a send that the terminal holds makes the configuration the saved one.
        QCOMPARE(window->IsModified(), corruptBlock >= 0);
        const QStringList kept = Kept();
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.filter(QStringLiteral("_wyslano_kabel.zrk")).size(), 1);
        QCOMPARE(kept.filter(QStringLiteral("_odebrano_kabel.zrk")).size(), 1);
    }

    void gsmSendReadsBackInTheSameCall() {
        model->faults().corruptBlock = 240;
        EnterAConfiguration();
        ClickTabsTo(General()->gsmMedium());
        Click(General()->gsmMedium());
        // Home moves the delay combo box to its first item.
        General()->cbGSMDelay()->setFocus();
        QTest::keyClick(General()->cbGSMDelay(), Qt::Key_Home);
        TickVerify();
        prompter.answers = {QMessageBox::Yes};
        bool verifying = false;
        // Registered before the click, because the GSM window opens during it. The lambda records
        // the window's verify flag, connects and closes. The click returns only after this, so
        // capturing by reference is enough.
        WhenShown<TfGSM>([&](TfGSM *gsm) {
            verifying = gsm->verify;
            Click(gsm->connectButton());
            Click(gsm->closeButton());
        });
        Click(window->button(QStringLiteral("bbPrzeslij")));
        QVERIFY(verifying);
        // Written and read back in one call: one dial.
        int dials = 0;
        for (const auto &w : log.writes) {
            // rfind with position 0 only matches at the start, so this counts writes that begin
            // with ATD.
            dials += w.bytes.rfind("ATD", 0) == 0 ? 1 : 0;
        }
        QCOMPARE(dials, 1);
        QCOMPARE(prompter.Texts(),
                 (QStringList{kConfirmSend, kGsmDone, Mismatch("240 (treść SMS 9).")}));
        // A block differs, so the configuration stays modified.
        QVERIFY(window->IsModified());
        const QStringList kept = Kept();
        QCOMPARE(kept.filter(QStringLiteral("_wyslano_gsm-600100200.zrk")).size(), 1);
        QCOMPARE(kept.filter(QStringLiteral("_odebrano_gsm-600100200.zrk")).size(), 1);
    }

    void historyThatCannotBeWrittenWarnsOnceAndTheSendSucceeds() {
        QFile blocker(folder->filePath(QStringLiteral("plik")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // As in the command line test, the history folder would sit under a regular file, so it
        // cannot be created.
        qputenv("ZRK71_HISTORY", QFile::encodeName(blocker.fileName() + "/historia"));
        EnterAConfiguration();
        TickVerify();
        prompter.answers = {QMessageBox::Yes};
        Click(window->button(QStringLiteral("bbPrzeslij")));
        const QStringList texts = prompter.Texts();
        // Four dialogs: the confirmation, the write report, the history warning and the read-back
        // result, in that order.
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts.mid(0, 2), (QStringList{kConfirmSend, kSent}));
        QVERIFY2(texts[2].startsWith(QStringLiteral("Kopia przesłanej konfiguracji nie została "
                                                    "zachowana w historii przesłań")),
                 qPrintable(texts[2]));
        QCOMPARE(prompter.shown[2].request.icon, QMessageBox::Warning);
        QCOMPARE(texts[3], kMatch);
        // The send succeeded and the read-back matched, so the sent image becomes the saved one
        // even though nothing was kept.
        QVERIFY(!window->IsModified());
        QVERIFY(model->params() == window->savedImage());
    }

    void otworzOffersTheHistoryFolder() {
        // No side bar entry before anything was kept.
        Click(window->button(QStringLiteral("bbOtworz")));
        // The scripted prompter records each file dialog request; while the history folder does
        // not exist, its side bar is empty.
        QVERIFY(prompter.dialogs.last().sidebar.isEmpty());
        QVERIFY(QDir().mkpath(history));
        Click(window->button(QStringLiteral("bbOtworz")));
        // Once the folder exists, it is the only side bar entry in the request.
        QCOMPARE(prompter.dialogs.last().sidebar, QList<QUrl>{QUrl::fromLocalFile(history)});

        // Qt's own dialog shows it, next to its usual places.
        QtPrompter qt(window.get());
        QList<QUrl> offered;
        WhenShown<QFileDialog>([&](QFileDialog *dialog) {
            offered = dialog->sidebarUrls();
            dialog->reject();
        });
        FileDialogSpec request = prompter.dialogs.last();
        QVERIFY(qt.OpenFile(request).isEmpty());
        QVERIFY(offered.contains(QUrl::fromLocalFile(history)));
        // More than one entry shows that the dialog's usual places stay alongside the history
        // folder.
        QVERIFY(offered.size() > 1);
    }
};

// QTEST_MAIN creates the application that the window and dialogs need.
QTEST_MAIN(HistoryWindowTest)
#include "tst_history_window.moc"
