/*
 * Lists serial ports through a lister a test may set, else through QSerialPortInfo, and keeps the
 * adapter devices of the last shown list so that port numbers above kComPorts map to them. Both
 * live in function-local statics shared by every call; AdapterDevice stays empty until
 * SetAdapterDevices is called.
 */
#include "serial/PortList.h"

#include <QSerialPortInfo>

namespace RS232_v100 {

namespace {

QList<PortInfo> SystemPorts() {
    QList<PortInfo> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        PortInfo port;
        port.device = info.systemLocation();
        port.description = info.description();
        port.manufacturer = info.manufacturer();
        // Vendor and product stay -1 when unknown, which PortDetails uses to omit the USB part.
        if (info.hasVendorIdentifier()) {
            port.vendorId = info.vendorIdentifier();
        }
        if (info.hasProductIdentifier()) {
            port.productId = info.productIdentifier();
        }
        ports << port;
    }
    return ports;
}

PortLister &Lister() {
    static PortLister lister;
    return lister;
}

QStringList &Adapters() {
    static QStringList devices;
    return devices;
}

} // namespace

QList<PortInfo> ListPorts() { return Lister() ? Lister()() : SystemPorts(); }

void SetPortLister(PortLister lister) { Lister() = std::move(lister); }

bool IsUsbAdapter(const QString &device) {
    return device.startsWith(QStringLiteral("/dev/ttyUSB")) ||
           device.startsWith(QStringLiteral("/dev/ttyACM"));
}

QString PortDetails(const PortInfo &port) {
    QStringList parts;
    if (!port.description.isEmpty()) {
        parts << port.description;
    }
    if (!port.manufacturer.isEmpty()) {
        parts << port.manufacturer;
    }
    // Both ids are needed; 0x403 and 0x6001 give "USB 0403:6001", padded to four hex digits.
    if (port.vendorId >= 0 && port.productId >= 0) {
        parts << QStringLiteral("USB ") +
                     QStringLiteral("%1").arg(port.vendorId, 4, 16, QLatin1Char('0')) +
                     QLatin1Char(':') +
                     QStringLiteral("%1").arg(port.productId, 4, 16, QLatin1Char('0'));
    }
    return parts.join(QStringLiteral(", "));
}

void SetAdapterDevices(const QStringList &devices) { Adapters() = devices; }

QString AdapterDevice(int portNumber) {
    // COM 17 gives k = 0, the first adapter; COM 16 or lower gives a negative k and an empty name.
    const int k = portNumber - kComPorts - 1;
    return k >= 0 && k < Adapters().size() ? Adapters().at(k) : QString();
}

} // namespace RS232_v100
