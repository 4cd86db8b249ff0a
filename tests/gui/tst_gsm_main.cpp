// The main window's Send and Receive with the medium "Sieć GSM", against the
// in-process device model on virtual time: the GSM window opens with the
// window's port and delay, a receive hands its image over only when it
// succeeded, a GSM send that fails leaves savedImage as it was (a send to
// several modules counts as sent only when every one succeeded), and the main
// window adds no message of its own.
#include "ScriptedPrompter.h"

#include "core/config/ParameterImage.h"
#include "core/link/Clock.h"
#include "sim/DeviceModel.h"
#include "sim/SimSerialPort.h"
#include "support/EditorHelpers.h"
#include "ui/app/wMain.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/gsm/ModulePicker.h"
#include "ui/gsm/wGSM.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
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
#include <utility>

using namespace zrk71;
using zrk71::test::ClickTabsTo;

namespace {

const QString kSucceeded = QStringLiteral("Operacja zakończona powodzeniem !!!");
const QString kFailed = QStringLiteral("Operacja zakończona niepowodzeniem !!!");
const QString kConfirmSend =
    QStringLiteral("Przed zapisem proszę sprawdzić poprawność numerów PIN i centrum SMS."
                   "\n\nChcesz przesłać dane do urządzenia ?");

// Once the GSM window is on the screen, does what act says with it.
void WhenGsmWindowShows(std::function<void(TfGSM *)> act) {
    QTimer::singleShot(0, [act] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *gsm = qobject_cast<TfGSM *>(w); gsm && gsm->isVisible()) {
                act(gsm);
                return;
            }
        }
        WhenGsmWindowShows(act);
    });
}

void Click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

} // namespace

class TestGsmMain : public QObject {
    Q_OBJECT

    ScriptedPrompter prompter;
    std::unique_ptr<sim::DeviceModel> model;
    std::unique_ptr<VirtualClock> clock;
    sim::PortLog log;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<TfMain> window;
    int windowsOpened = 0;
    // What the GSM window was opened with, compared once it has closed: a
    // compare that failed inside the hook would leave the modal window open.
    struct Opened {
        GsmMode mode{};
        int portNumber = 0;
        int authDelay = 0;
        QString module;
        bool closedByButton = false;
    } opened;

    GeneralSettingsTab *General() const { return window->page<GeneralSettingsTab>(); }
    // Connect, then close the window, as the technician does.
    void ConnectAndClose() {
        WhenGsmWindowShows([this](TfGSM *gsm) {
            ++windowsOpened;
            opened = {gsm->mode, gsm->portNumber, gsm->authDelay,
                      gsm->picker()->list()->currentItem()->text(), false};
            Click(gsm->connectButton());
            Click(gsm->closeButton());
            opened.closedByButton = !gsm->isVisible();
            if (gsm->isVisible()) {
                gsm->reject(); // so that a failing test ends at once
            }
        });
    }
    // The window opened once more, with the main window's port and delay.
    void CheckOpenedFor(GsmMode mode, int windows) {
        QCOMPARE(windowsOpened, windows);
        QCOMPARE(opened.mode, mode);
        QCOMPARE(opened.portNumber, 1);
        QCOMPARE(opened.authDelay, 10);
        QCOMPARE(opened.module, QStringLiteral("Kotłownia"));
        QVERIFY(opened.closedByButton);
    }
    static ParameterImage TerminalImage() {
        TerminalConfig c = DefaultConfig();
        c.SetPhoneNumber(5, "600700800");
        ParameterImage image{};
        PackImage(c, image);
        return image;
    }

  private slots:
    void init() {
        prompter = ScriptedPrompter();
        model = std::make_unique<sim::DeviceModel>();
        model->modem().faults().dialMs = 500;
        clock = std::make_unique<VirtualClock>();
        log = sim::PortLog();
        folder = std::make_unique<QTemporaryDir>();
        QFile modules(folder->filePath(QStringLiteral("modules.txt")));
        QVERIFY(modules.open(QIODevice::WriteOnly));
        modules.write("Kot\xB3ownia,7305,600100200\r\n");
        modules.close();
        windowsOpened = 0;
        opened = {};
        window = std::make_unique<TfMain>(&prompter);
        window->SetPortFactory(sim::SimPortFactory(*model, *clock, &log));
        window->SetClock(*clock);
        window->SetModulesFolder(folder->path());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The medium "Sieć GSM" and the delay "1,0 sek", chosen with the mouse and keys.
        ClickTabsTo(General()->gsmMedium());
        Click(General()->gsmMedium());
        QCOMPARE(General()->TransferMedium(), Medium::Gsm);
        General()->cbGSMDelay()->setFocus();
        QTest::keyClick(General()->cbGSMDelay(), Qt::Key_Home);
        QCOMPARE(General()->GsmDelay(), 10);
    }
    void cleanup() {
        window->hide();
        window.reset();
        QCOMPARE(log.openNow, 0);
        QCOMPARE(log.created, log.destroyed);
    }

    void receiveHandsTheTerminalsImageOver() {
        model->params() = TerminalImage();
        ConnectAndClose();
        Click(window->button(QStringLiteral("bbOdbierz")));
        CheckOpenedFor(GsmMode::Read, 1);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(prompter.Texts(), QStringList{kSucceeded}); // the GSM window's only
        QVERIFY(window->savedImage() == TerminalImage());
        QCOMPARE(QString::fromLatin1(window->config().PhoneNumber(5)), QStringLiteral("600700800"));
        QVERIFY(!window->IsModified());
    }

    void receiveThatFailsKeepsTheWindowsImage() {
        model->params() = TerminalImage();
        model->modem().faults().corruptPacket = 0;
        model->modem().faults().corruptPiece = 4; // the fifth piece of the first packet
        const ParameterImage before = window->savedImage();
        ConnectAndClose();
        Click(window->button(QStringLiteral("bbOdbierz")));
        CheckOpenedFor(GsmMode::Read, 1);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(prompter.Texts(), QStringList{kFailed});
        QVERIFY(window->savedImage() == before);
        QCOMPARE(QString::fromLatin1(window->config().PhoneNumber(5)), QString());
    }

    void sendMakesTheSentImageSavedOnlyWhenItSucceeded() {
        General()->meCodePIN()->setText(QStringLiteral("1234"));
        General()->meCodeIO()->setText(QStringLiteral("7305"));
        window->config().SetPhoneNumber(0, "600100200");
        window->config().events[2].entries[0] = {0, 0x1F};
        const ParameterImage before = window->savedImage();

        model->modem().faults().silent = true;
        prompter.answers = {QMessageBox::Yes};
        ConnectAndClose();
        Click(window->button(QStringLiteral("bbPrzeslij")));
        CheckOpenedFor(GsmMode::Write, 1);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(prompter.Texts(),
                 (QStringList{kConfirmSend, QStringLiteral("Brak komunikacji z "
                                                           "programatorem !!!")}));
        QVERIFY(window->savedImage() == before);
        QVERIFY(window->IsModified());

        model->modem().faults().silent = false;
        prompter.Clear();
        prompter.answers = {QMessageBox::Yes};
        ConnectAndClose();
        Click(window->button(QStringLiteral("bbPrzeslij")));
        CheckOpenedFor(GsmMode::Write, 2);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(prompter.Texts(), (QStringList{kConfirmSend, kSucceeded}));
        QVERIFY(!window->IsModified());
        QVERIFY(model->params() == window->savedImage());
    }

    // Every module selected with Ctrl+A and one Połącz: the configuration
    // counts as sent only when it reached every one of them.
    void sendToSeveralModulesIsSentOnlyWhenEveryOneSucceeded_data() {
        QTest::addColumn<QByteArray>("secondCode");
        QTest::addColumn<bool>("sent");
        QTest::newRow("both succeed") << QByteArray("2222") << true;
        QTest::newRow("one wrong code") << QByteArray("9999") << false;
    }
    void sendToSeveralModulesIsSentOnlyWhenEveryOneSucceeded() {
        QFETCH(QByteArray, secondCode);
        QFETCH(bool, sent);
        QFile modules(folder->filePath(QStringLiteral("modules.txt")));
        QVERIFY(modules.open(QIODevice::WriteOnly | QIODevice::Truncate));
        modules.write("Kot\xB3ownia,1111,600000001\r\nHala," + secondCode + ",600000002\r\n");
        modules.close();
        model->modem().faults().codeForNumber = {{"600000001", "1111"}, {"600000002", "2222"}};
        General()->meCodePIN()->setText(QStringLiteral("1234"));
        General()->meCodeIO()->setText(QStringLiteral("7305"));
        window->config().SetPhoneNumber(0, "600100200");
        window->config().events[2].entries[0] = {0, 0x1F};
        const ParameterImage before = window->savedImage();

        prompter.answers = {QMessageBox::Yes};
        WhenGsmWindowShows([this](TfGSM *gsm) {
            ++windowsOpened;
            QListWidget *list = gsm->picker()->list();
            list->setFocus();
            QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
            Click(gsm->connectButton());
            Click(gsm->closeButton());
            if (gsm->isVisible()) {
                gsm->reject();
            }
        });
        Click(window->button(QStringLiteral("bbPrzeslij")));
        QCOMPARE(windowsOpened, 1);
        QCOMPARE(model->modem().log().dialled,
                 (std::vector<std::string>{"+48600000001", "+48600000002"}));
        QCOMPARE(prompter.shown.size(), 2); // the question, then the summary only
        QCOMPARE(prompter.shown[1].request.text.section(QLatin1Char('\n'), 0, 0),
                 sent ? kSucceeded : kFailed);
        QCOMPARE(window->IsModified(), !sent);
        if (sent) {
            QVERIFY(window->savedImage() == model->params());
        } else {
            QVERIFY(window->savedImage() == before);
        }
    }

    void closingTheGsmWindowUnchangedLeavesTheDirectoryAndTheUsersCopy() {
        // LF line ends, a line that is no module, and a copy of the user's own.
        const QByteArray modules = "Kot\xB3ownia,7305,600100200\nDom Jana,7305,600100201\n";
        const QByteArray copy = "the user's own copy\r\n";
        const QString path = folder->filePath(QStringLiteral("modules.txt"));
        for (const auto &[name, bytes] : {std::pair{path, modules}, {path + ".bak", copy}}) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        QString shown;
        WhenGsmWindowShows([&](TfGSM *gsm) {
            ++windowsOpened;
            shown = gsm->picker()->list()->currentItem()->text();
            Click(gsm->closeButton()); // Zamknij, nothing else
        });
        Click(window->button(QStringLiteral("bbOdbierz")));
        QCOMPARE(windowsOpened, 1);
        QCOMPARE(shown, QStringLiteral("Kotłownia"));
        QCOMPARE(prompter.Texts(), QStringList());
        for (const auto &[name, bytes] : {std::pair{path, modules}, {path + ".bak", copy}}) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
        }
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
};

QTEST_MAIN(TestGsmMain)
#include "tst_gsm_main.moc"
