// The main window's cable commands against the device model on virtual time:
// send and receive with the progress window, savedImage that changes only on
// success, no closing during a transfer, firmware mode, and the information
// window.
#include "ScriptedPrompter.h"
#include "support/EditorHelpers.h"

#include "sim/DeviceModel.h"
#include "sim/SimSerialPort.h"
#include "ui/app/wMain.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/link/FirmwarePage.h"
#include "ui/link/wInfo.h"
#include "ui/link/wProgress.h"

#include "serial/Class_rs232.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace zrk71;
using namespace zrk71::test;

namespace {

// These are the exact prompter texts, compared verbatim, in order, against prompter.Texts().
const QString kSent = QStringLiteral("Zapis parametrów zakończony sukcesem.");
const QString kReceived = QStringLiteral("Odczyt parametrów zakończony sukcesem.");
const QString kFlashed = QStringLiteral("Wymiana firmware zakończona sukcesem.");
const QString kNoPort = QStringLiteral("Wybrany port do komunikacji z modułem nie jest dostępny "
                                       "!!!\nProszę wybrać inny port i spróbować ponownie.");
const QString kBadTransfer = QStringLiteral("Błąd transmisji !!!");
const QString kPartlyWritten =
    QStringLiteral("Tylko część danych została zapisana.\nChcesz kontynuować ?");
const QString kConfirmSend =
    QStringLiteral("Przed zapisem proszę sprawdzić poprawność numerów PIN i centrum SMS."
                   "\n\nChcesz przesłać dane do urządzenia ?");
const QString kFirmwareQuestion =
    QStringLiteral("Czy na pewno chcesz wymienić firmware w urządzeniu ?");

// Presses "Anuluj" of the progress window as soon as the transfer pumps
// events; seen() runs just before, while the transfer is on.
void CancelWhenProgressShows(std::function<void()> seen) {
    // A zero-delay timer fires only when the event loop runs, which here means while the blocking
    // transfer pumps events. If no visible TfProgress exists yet, it re-arms itself and looks
    // again on the next turn. seen() runs before the click, so it observes the window's state
    // mid-transfer.
    QTimer::singleShot(0, [seen] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *p = qobject_cast<TfProgress *>(w); p && p->isVisible()) {
                seen();
                p->cancelButton()->click();
                return;
            }
        }
        CancelWhenProgressShows(seen);
    });
}

} // namespace

class TestLinkWindow : public QObject {
    Q_OBJECT

    ScriptedPrompter prompter;
    // The model, clock and log are rebuilt for every test. The port factory the window receives
    // refers to all three, so they must outlive the window. cleanup resets the window first for
    // this reason.
    std::unique_ptr<sim::DeviceModel> model;
    std::unique_ptr<VirtualClock> clock;
    sim::PortLog log;
    std::unique_ptr<TfMain> window;
    // One temporary directory serves every test. Firmware files with the same name are simply
    // overwritten.
    QTemporaryDir dir;

    // Valid PIN and IO codes and a number in slot 0 are entered so that sending passes its checks.
    // The event entry gives the configuration something beyond the defaults to transfer.
    void EnterValidCodesAndAnEvent() {
        window->page<GeneralSettingsTab>()->meCodePIN()->setText(QStringLiteral("1234"));
        window->page<GeneralSettingsTab>()->meCodeIO()->setText(QStringLiteral("7305"));
        window->config().SetPhoneNumber(0, "600100200");
        window->config().events[2].entries[0] = {0, 0x1F};
    }
    // The file is size bytes of 0x33. The 10 bytes at offset 224 take the device type, and "V2.04"
    // goes at 240. For example, with size 300 the type fills bytes 224..233 and the version fills
    // 240..244. type must have at least 10 characters and size must be at least 245. The QFile
    // closes when it goes out of scope, before the path is returned.
    QString WriteFirmware(const QString &name, int size, const char *type) {
        QByteArray bytes(size, '\x33');
        bytes.replace(224, 10, type);
        bytes.replace(240, 5, "V2.04");
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

  private slots:
    // The model and clock are created before the window, so the port factory can refer to them as
    // soon as the window starts using it.
    void init() {
        prompter = ScriptedPrompter();
        model = std::make_unique<sim::DeviceModel>();
        clock = std::make_unique<VirtualClock>();
        log = sim::PortLog();
        window = std::make_unique<TfMain>(&prompter);
        window->SetPortFactory(sim::SimPortFactory(*model, *clock, &log));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // After the window is gone, no simulated port may still be open, and every port that was
    // created must have been destroyed.
    void cleanup() {
        window->hide();
        window.reset();
        QCOMPARE(log.openNow, 0);
        QCOMPARE(log.created, log.destroyed);
    }

    void portItemsShowTheirDevice() {
        QComboBox *ports = window->page<GeneralSettingsTab>()->cbPort();
        // Item i of the list shows the device of port i + 1: item 0 is port 1 and item 15 is port
        // 16.
        QCOMPARE(ports->itemData(0, Qt::ToolTipRole).toString(), RS232_v100::DeviceForPort(1));
        QCOMPARE(ports->itemData(15, Qt::ToolTipRole).toString(), RS232_v100::DeviceForPort(16));
    }

    void sendMakesTheSentConfigurationTheSavedOne() {
        EnterValidCodesAndAnEvent();
        prompter.answers = {QMessageBox::Yes};
        window->bbPrzeslijClick();
        // The single Yes answers the send confirmation, after which only the success message
        // follows. Port 1 is used because the first item of the list is current by default.
        QCOMPARE(prompter.Texts(), (QStringList{kConfirmSend, kSent}));
        QVERIFY(model->params() == window->savedImage());
        QVERIFY(!window->IsModified());
        QVERIFY(window->toolbar()->isEnabled());
        QCOMPARE(log.lastPortNumber, 1);
    }

    void failedSendPutsBackTheSavedImage() {
        EnterValidCodesAndAnEvent();
        const ParameterImage before = window->savedImage();
        window->page<GeneralSettingsTab>()->cbPort()->setCurrentIndex(3); // COM 4 is missing
        prompter.answers = {QMessageBox::Yes};
        window->bbPrzeslijClick();
        QCOMPARE(prompter.Texts(), (QStringList{kConfirmSend, kNoPort}));
        QCOMPARE(log.lastPortNumber, 4);
        QVERIFY(window->savedImage() == before);
        QVERIFY(window->IsModified()); // the edits are still unsaved
        QVERIFY(window->toolbar()->isEnabled());
    }

    void cancelledSendPutsBackTheSavedImage() {
        EnterValidCodesAndAnEvent();
        const ParameterImage before = window->savedImage();
        // Yes confirms the send. No answers the "partly written" question that follows the cancel.
        prompter.answers = {QMessageBox::Yes, QMessageBox::No};
        bool toolbarEnabledDuringTransfer = true;
        CancelWhenProgressShows(
            [&] { toolbarEnabledDuringTransfer = window->toolbar()->isEnabled(); });
        window->bbPrzeslijClick();
        QVERIFY(!toolbarEnabledDuringTransfer);
        QVERIFY(window->toolbar()->isEnabled());
        QCOMPARE(prompter.Texts(), (QStringList{kConfirmSend, kPartlyWritten}));
        QVERIFY(window->savedImage() == before);
        // Between 1 and 255 data frames shows the cancel landed in the middle of the transfer, not
        // before or after it.
        QVERIFY(model->counters().dataFrames >= 1);
        QVERIFY(model->counters().dataFrames < 256);
    }

    void closingTheWindowDuringATransferIsRefused() {
        EnterValidCodesAndAnEvent();
        prompter.answers = {QMessageBox::Yes, QMessageBox::No};
        bool closed = true;
        bool visible = false;
        // close() is tried from inside the transfer, before the cancel. It must return false and
        // leave the window visible.
        CancelWhenProgressShows([&] {
            closed = window->close();
            visible = window->isVisible();
        });
        // This goes through the button itself rather than the slot, as a user would.
        ClickButton(window->button("bbPrzeslij"));
        QVERIFY(!closed);
        QVERIFY(visible);
        QCOMPARE(prompter.Texts(), (QStringList{kConfirmSend, kPartlyWritten}));
        // Once the transfer is over the window closes as before.
        QVERIFY(window->close());
    }

    void receiveReplacesTheSavedImageAndShowsIt() {
        // The defaults with a changed PIN and SMS text are packed into the model. Receiving must
        // bring exactly these back into the window.
        TerminalConfig c = DefaultConfig();
        c.SetPin("4321");
        c.SetSmsText(5, "Pożar");
        PackImage(c, model->params());
        // Page 1 is made current so the test can show that receiving switches back to page 0.
        window->pcMain()->setCurrentIndex(1);
        window->bbOdbierzClick();
        QCOMPARE(prompter.Texts(), QStringList{kReceived});
        QVERIFY(window->savedImage() == model->params());
        QCOMPARE(window->page<GeneralSettingsTab>()->PinText(), QStringLiteral("4321"));
        QCOMPARE(window->config().SmsText(5), c.SmsText(5));
        QCOMPARE(window->pcMain()->currentIndex(), 0);
        QVERIFY(!window->IsModified());
    }

    void receiveWithABadBlockKeepsTheSavedImage() {
        // With block 100 faulted, exactly 101 data requests are made. The transfer ends at the bad
        // block instead of going on.
        model->faults().badCheckAtBlock = 100;
        const ParameterImage before = window->savedImage();
        window->bbOdbierzClick();
        QCOMPARE(prompter.Texts(), QStringList{kBadTransfer});
        QVERIFY(window->savedImage() == before);
        QCOMPARE(model->counters().dataRequests, 101);
    }

    void firmwareModeLoadsAFileAndWritesIt() {
        // No at the firmware question keeps Parameters mode. The question's text, caption and
        // default button are then checked.
        prompter.answers = {QMessageBox::No};
        window->bbOptionClick();
        QCOMPARE(window->mode(), WindowMode::Parameters);
        QCOMPARE(prompter.shown[0].request.text, kFirmwareQuestion);
        QCOMPARE(prompter.shown[0].request.caption, QStringLiteral("Uwaga !!!"));
        QCOMPARE(prompter.shown[0].request.defaultButton, QMessageBox::No);

        prompter.Clear();
        prompter.answers = {QMessageBox::Yes};
        window->bbOptionClick();
        QCOMPARE(window->mode(), WindowMode::Firmware);
        QVERIFY(!window->pcMain()->isVisible());
        QVERIFY(window->firmwarePage()->isVisible());
        QCOMPARE(window->button("bbOption")->text(), QStringLiteral("P&arametry"));
        QVERIFY(!window->button("bbPrzeslij")->isEnabled());
        QVERIFY(!window->button("bbOdbierz")->isEnabled());
        QCOMPARE(window->button("bbPrzeslij")->toolTip(),
                 QStringLiteral("Zapis firmware do urządzenia"));
        QCOMPARE(window->firmwarePage()->label("stFileName")->text(),
                 QStringLiteral("Plik nie wczytany"));
        QCOMPARE(window->firmwarePage()->label("stFileDest")->text(),
                 QStringLiteral("Brak danych"));

        // A file for another device is refused in red; Send stays disabled.
        prompter.paths = {WriteFirmware("other.bin", 512, "ZRK-70/01 ")};
        window->bbOtworzClick();
        QCOMPARE(window->firmwarePage()->label("stFileDest")->text(),
                 QStringLiteral("Plik nie jest przeznaczony dla urządzenia ZRK-71/01 lub "
                                "ZRK-71/02!!!"));
        QVERIFY(window->firmwarePage()->label("stFileDest")->styleSheet().contains("red"));
        QVERIFY(!window->button("bbPrzeslij")->isEnabled());
        QCOMPARE(prompter.dialogs.last().filter, QStringLiteral("Pliki binarne *.bin (*.bin)"));

        prompter.paths = {WriteFirmware("good.bin", 300, "ZRK-71/02 ")};
        window->bbOtworzClick();
        QCOMPARE(window->firmwarePage()->label("stFileName")->text(), QStringLiteral("good.bin"));
        QCOMPARE(window->firmwarePage()->label("stFileSize")->text(), QStringLiteral("300 bajtów"));
        // The device type is shown as stored in the file, trailing space included.
        QCOMPARE(window->firmwarePage()->label("stFileDest")->text(), QStringLiteral("ZRK-71/02 "));
        QCOMPARE(window->firmwarePage()->label("stFileVers")->text(), QStringLiteral("V2.04"));
        QVERIFY(window->button("bbPrzeslij")->isEnabled());

        prompter.Clear();
        window->bbPrzeslijClick();
        QCOMPARE(prompter.Texts(), QStringList{kFlashed});
        // The 300-byte file is written as two update addresses. Byte 255 lies past the version
        // field and keeps the 0x33 filler.
        QCOMPARE(model->counters().updateAddresses.size(), std::size_t(2));
        QCOMPARE(model->firmware()[255], std::uint8_t(0x33));

        // No answer is queued, because leaving firmware mode needs no confirmation.
        window->bbOptionClick();
        QCOMPARE(window->mode(), WindowMode::Parameters);
        QVERIFY(window->pcMain()->isVisible());
        QVERIFY(!window->firmwarePage()->isVisible());
        QVERIFY(window->button("bbPrzeslij")->isEnabled());
        QCOMPARE(window->windowTitle(), QStringLiteral("ZRK-71 v2.04"));
    }

    void refusedFirmwareFileAfterAValidOneLeavesNothingToSend_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("reason");
        // The rows are a file for another device, and a file one byte over the 65536-byte limit.
        QTest::newRow("another device")
            << "other.bin" << 512 << "ZRK-70/01 "
            << "Plik nie jest przeznaczony dla urządzenia ZRK-71/01 lub ZRK-71/02!!!";
        QTest::newRow("too large") << "big.bin" << 65537 << "ZRK-71/02 "
                                   << "Plik jest za duży (więcej niż 65536 bajtów)!!!";
    }
    void refusedFirmwareFileAfterAValidOneLeavesNothingToSend() {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QString, type);
        QFETCH(QString, reason);
        prompter.answers = {QMessageBox::Yes};
        ClickButton(window->button("bbOption"));
        // A valid file is loaded first, so the test shows that a later refused file clears it
        // rather than leaving it ready to send.
        prompter.paths = {WriteFirmware("good.bin", 300, "ZRK-71/02 ")};
        ClickButton(window->button("bbOtworz"));
        QVERIFY(window->button("bbPrzeslij")->isEnabled());

        prompter.paths = {WriteFirmware(name, size, type.toLatin1().constData())};
        ClickButton(window->button("bbOtworz"));
        FirmwarePage *page = window->firmwarePage();
        QCOMPARE(page->label("stFileName")->text(), name);
        QCOMPARE(page->label("stFileSize")->text(), QStringLiteral("%1 bajtów").arg(size));
        QCOMPARE(page->label("stFileVers")->text(), QStringLiteral("Brak danych"));
        QCOMPARE(page->label("stFileDest")->text(), reason);
        QVERIFY(page->label("stFileDest")->styleSheet().contains("red"));
        QVERIFY(!window->button("bbPrzeslij")->isEnabled());
        // Not even a send by program writes the earlier file.
        prompter.Clear();
        // The slot is called directly, bypassing the disabled button. It must still send nothing
        // and show no message.
        window->bbPrzeslijClick();
        QVERIFY(model->counters().updateAddresses.empty());
        QVERIFY(prompter.shown.isEmpty());
    }

    // The page names a path that is no regular file for what it is.
    void firmwareFileThatIsNoRegularFileIsNamedForWhatItIs() {
        // A directory and a FIFO are given the .bin ending, so only their file type can cause them
        // to be refused. mkfifo is the POSIX call, with mode 0600.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.bin")));
        const QString fifo = dir.filePath(QStringLiteral("pipe.bin"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        prompter.answers = {QMessageBox::Yes};
        ClickButton(window->button("bbOption"));
        const QLabel *dest = window->firmwarePage()->label("stFileDest");
        prompter.paths = {dir.filePath(QStringLiteral("folder.bin"))};
        ClickButton(window->button("bbOtworz"));
        QCOMPARE(dest->text(), QStringLiteral("To nie jest plik, tylko folder"));
        QVERIFY(dest->styleSheet().contains("red"));
        prompter.paths = {fifo};
        ClickButton(window->button("bbOtworz"));
        QCOMPARE(dest->text(), QStringLiteral("To nie jest zwykły plik, tylko kolejka FIFO"));
        QVERIFY(!window->button("bbPrzeslij")->isEnabled());
    }

    void infoShowsWhatTheTerminalReported() {
        // bootMode makes the model report only its boot loader. Hardware and firmware therefore
        // read "Brak informacji" while BootLoader reads "B1.3".
        model->faults().bootMode = true;
        QStringList texts;
        // The hook runs while the dialog is shown. accept() closes it, which lets
        // bbOprogramieClick return.
        window->onInfoShown = [&texts](QDialog *d) {
            auto *info = static_cast<TfInfo *>(d);
            texts << info->lHardware->text() << info->lFirmware->text() << info->lBootLoader->text()
                  << info->lSoftNameVer->text();
            // An author's address given to the window is shown and opened.
            QUrl opened;
            info->openUrl = [&opened](const QUrl &u) { opened = u; };
            info->authorMail = QStringLiteral("serwis@zrk71.test");
            // FillLabels runs again after authorMail is set, so the address label picks the
            // address up and becomes visible.
            info->FillLabels();
            texts << (info->stAMail->isVisible() ? info->stAMail->text() : QString());
            info->stAMailClick();
            texts << opened.toString();
            info->accept();
        };
        window->bbOprogramieClick();
        QCOMPARE(texts, (QStringList{"Hardware: Brak informacji", "Firmware: Brak informacji",
                                     "BootLoader: B1.3", "ZRK-71 v2.04", "serwis@zrk71.test",
                                     "mailto:serwis@zrk71.test"}));
        QVERIFY(prompter.shown.isEmpty());
    }
};

QTEST_MAIN(TestLinkWindow)
#include "tst_link_window.moc"
