// The port list shows the ports present when it is opened: a USB adapter
// plugged in after the start appears with its description and is chosen by
// its device; one unplugged leaves the list; COM n keeps its device.
#include "serial/Class_rs232.h"
#include "serial/PortList.h"
#include "ui/app/wMain.h"
#include "ui/editor/GeneralSettingsTab.h"

#include "EditorHelpers.h"
#include "ScriptedPrompter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest>

using namespace zrk71;
using namespace zrk71::test;
using RS232_v100::PortInfo;

class PortListTest : public QObject {
    Q_OBJECT

    QList<PortInfo> present_;

    // Opens the list with a click, as the user does.
    static void Open(QComboBox *list) {
        ClickButton(list);
        QTRY_VERIFY(list->view()->isVisible());
    }
    static void Close(QComboBox *list) {
        QTest::keyClick(list->view(), Qt::Key_Escape);
        QTRY_VERIFY(!list->view()->isVisible());
    }

  private slots:
    void initTestCase() {
        RS232_v100::SetPortLister([this] { return present_; });
        qunsetenv("ZRK71_COM1");
        qunsetenv("ZRK71_COM3");
    }
    void cleanupTestCase() { RS232_v100::SetPortLister({}); }

    void adapterPluggedInAfterTheStartIsOfferedAndChosenByDevice() {
        present_ = {{QStringLiteral("/dev/ttyS0"), QString(), QString()}};
        ScriptedPrompter prompter;
        TfMain window(&prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *general = window.page<GeneralSettingsTab>();
        QComboBox *list = general->cbPort();
        QVERIFY(list->isVisible());

        Open(list);
        QCOMPARE(list->count(), 16);
        Close(list);

        // Plugged in now: two adapters and a modem port, in no order.
        present_ << PortInfo{QStringLiteral("/dev/ttyACM0"), QStringLiteral("Modem GSM"), QString(),
                             0x1e2d, 0x0053}
                 << PortInfo{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"),
                             QStringLiteral("FTDI"), 0x0403, 0x6001}
                 << PortInfo{QStringLiteral("/dev/ttyS2"), QStringLiteral("16550A"), QString()};
        Open(list);
        QCOMPARE(list->count(), 18);
        QCOMPARE(list->itemText(0), QStringLiteral("COM 1"));
        QCOMPARE(list->itemText(16), QStringLiteral("Modem GSM (/dev/ttyACM0)"));
        QCOMPARE(list->itemText(17), QStringLiteral("FT232R USB UART (/dev/ttyUSB0)"));
        QCOMPARE(list->itemData(17, Qt::ToolTipRole).toString(),
                 QStringLiteral("/dev/ttyUSB0\nFT232R USB UART, FTDI, USB 0403:6001"));
        // COM 3 is /dev/ttyS2 as before, now with what it tells of itself.
        QCOMPARE(list->itemData(2, Qt::ToolTipRole).toString(),
                 QStringLiteral("/dev/ttyS2\n16550A"));
        QVERIFY(ChooseInPopup(list, QStringLiteral("FT232R USB UART (/dev/ttyUSB0)")));
        QTRY_VERIFY(!list->view()->isVisible());
        const int chosen = general->PortNumber();
        QVERIFY(chosen > 16);
        QCOMPARE(RS232_v100::DeviceForPort(chosen), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(RS232_v100::DeviceForPort(1), QStringLiteral("/dev/ttyS0"));
        QCOMPARE(RS232_v100::DeviceForPort(3), QStringLiteral("/dev/ttyS2"));

        // The modem is unplugged: the chosen adapter stays chosen under its
        // new number.
        present_.removeAt(1);
        Open(list);
        QCOMPARE(list->count(), 17);
        QCOMPARE(list->currentText(), QStringLiteral("FT232R USB UART (/dev/ttyUSB0)"));
        Close(list);
        QCOMPARE(RS232_v100::DeviceForPort(general->PortNumber()), QStringLiteral("/dev/ttyUSB0"));

        // The chosen adapter is unplugged: COM 1 again.
        present_.removeAt(1);
        Open(list);
        QCOMPARE(list->count(), 16);
        Close(list);
        QCOMPARE(general->PortNumber(), 1);
        QVERIFY(RS232_v100::AdapterDevice(17).isEmpty());
    }
};

QTEST_MAIN(PortListTest)
#include "tst_port_list.moc"
