// The real port over a pseudo-terminal against zrk71-sim, in real time: the
// same transfer, update and query code as the window runs.
#include "../unit/link/ScriptedLinkUi.h"
#include "SimProcess.h"

#include "core/config/ParameterImage.h"
#include "core/link/CableTransfer.h"
#include "core/link/DeviceQuery.h"
#include "core/link/FirmwareUpdate.h"
#include "serial/Class_rs232.h"
#include "serial/RealClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <sys/resource.h>

namespace {
// Ports on the real clock, as the program makes them.
zrk71::PortFactory RealPorts() {
    // A function-local static, so the clock outlives every factory made from it for the whole test
    // run.
    static zrk71::RealClock clock;
    return RS232_v100::RealPortFactory(clock);
}
} // namespace

using zrk71::test::ScriptedLinkUi;

class TestCableSim : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("ZRK71_SIM")) {
            QSKIP("ZRK71_SIM does not name the simulator");
        }
        RunAheadOfOrdinaryPrograms();
    }

    void sendThenReceiveReturnsTheSameBytes() {
        QTemporaryDir dir;
        SimProcess sim({"--memory", dir.filePath("terminal.bin")});
        QVERIFY(sim.running());
        zrk71::ParameterImage sent{};
        for (std::size_t i = 0; i < sent.size(); ++i) {
            // The value i*31+7 is truncated to a byte: 0→7, 8→255, 9→286-256=30. Neighbouring
            // bytes therefore differ, and a shifted or dropped byte shows up in the comparison at
            // the end.
            sent[i] = static_cast<std::uint8_t>(i * 31 + 7);
        }
        ScriptedLinkUi ui;
        // Port 1 is COM 1, which SimProcess pointed at the simulator through ZRK71_COM1. A result
        // of 1 with no question asked is the success this test expects; the silent-link test below
        // expects 0.
        QCOMPARE(zrk71::SendByCable(RealPorts(), 1, sent, ui), 1);
        QVERIFY(ui.asked.empty());
        zrk71::ParameterImage back{};
        QCOMPARE(zrk71::ReceiveByCable(RealPorts(), 1, back, ui), 1);
        QVERIFY(ui.asked.empty());
        QVERIFY(back == sent);
    }

    // The simulator keeps its memory file through the safe writer: past a
    // file-size limit the write fails and the terminal goes on.
    void simulatorPastAFileSizeLimitGoesOn() {
        QTemporaryDir dir;
        const QString memory = dir.filePath("terminal.bin");
        // This runs in the simulator's process before it starts. With SIGXFSZ at its default
        // action, a write past 4096 bytes would end the process, so a simulator that keeps running
        // shows it survived the failed write.
        SimProcess sim({"--memory", memory}, [] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        QVERIFY(sim.running());
        const zrk71::ParameterImage sent = zrk71::DefaultImage();
        ScriptedLinkUi ui;
        QCOMPARE(zrk71::SendByCable(RealPorts(), 1, sent, ui), 1);
        QVERIFY(ui.asked.empty());
        // waitForFinished returning false after a second means that the simulator has not exited.
        QVERIFY(!sim.process().waitForFinished(1000));
        QCOMPARE(sim.process().state(), QProcess::Running);
        // Neither the memory file nor any leftover file, hidden ones included, may remain in the
        // folder.
        QVERIFY(!QFile::exists(memory));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void smallFirmwareUpdate() {
        SimProcess sim;
        QVERIFY(sim.running());
        auto image = std::make_unique<zrk71::FirmwareImage>();
        image->size = 2048;
        for (std::size_t i = 0; i < image->size; ++i) {
            image->bytes[i] = static_cast<std::uint8_t>(i ^ 0x5A);
        }
        // The type and version are placed both in the bytes at 224 and 240 and in the image's
        // fields, so that the two agree.
        std::memcpy(image->bytes.data() + 224, "ZRK-71/02 ", 10);
        std::memcpy(image->bytes.data() + 240, "V2.07", 5);
        image->destination = "ZRK-71/02 ";
        image->version = "V2.07";
        ScriptedLinkUi ui;
        QCOMPARE(zrk71::UpdateFirmware(RealPorts(), 1, *image, ui), 1);
        QVERIFY(ui.asked.empty());
        // The update reports progress 16 times for this 2048-byte image, and the last report is
        // 100.
        QCOMPARE(ui.progress.size(), std::size_t(16));
        QCOMPARE(ui.progress.back(), 100);
    }

    void informationQuery() {
        SimProcess sim({"--type", "ZRK-71/01 ", "--version", "V1.07", "--boot-version", "B2.0"});
        QVERIFY(sim.running());
        const zrk71::DeviceInfo info = zrk71::QueryDevice(RealPorts(), 1);
        QCOMPARE(QString::fromStdString(info.hardware), QStringLiteral("ZRK-71/01 "));
        QCOMPARE(QString::fromStdString(info.firmware), QStringLiteral("V1.07"));
        QCOMPARE(QString::fromStdString(info.bootLoader), QStringLiteral("B2.0"));
    }

    void linkSilentMidTransferEndsWithMinus7AndFreesThePort() {
        SimProcess sim({"--silent-from", "30"});
        QVERIFY(sim.running());
        zrk71::ParameterImage image{};
        ScriptedLinkUi ui;
        // With --silent-from 30, the send gets 30 progress reports and then ends with 0 and a
        // single kTransferBroken question.
        QCOMPARE(zrk71::SendByCable(RealPorts(), 1, image, ui), 0);
        QCOMPARE(ui.asked, std::vector<int>{zrk71::msg::kTransferBroken});
        QCOMPARE(ui.progress.size(), std::size_t(30));
        zrk71::RealClock clock;
        // Opening COM 1 again right after the failure shows that the broken transfer released the
        // port.
        RS232_v100::RS232 port(clock);
        QVERIFY(port.Open(1));
    }
};

QTEST_GUILESS_MAIN(TestCableSim)
#include "tst_cable_sim.moc"
