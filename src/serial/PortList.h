// The serial ports as they are now, for the port list: listed when the list
// is opened, so that an adapter plugged in after the start appears. USB
// adapters are opened by their device through the numbers above COM 16.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace RS232_v100 {

inline constexpr int kComPorts = 16;

struct PortInfo {
    QString device; // what opens it: /dev/ttyUSB0, COM3
    QString description;
    QString manufacturer;
    int vendorId = -1; // USB vendor and product, -1 when not known
    int productId = -1;
};

// What lists the ports; the program's lists them with QSerialPortInfo, a
// test gives its own.
using PortLister = std::function<QList<PortInfo>()>;

// The ports present now, through the lister set last (the system's by
// default).
QList<PortInfo> ListPorts();
// Sets the lister; an empty one restores the system's.
void SetPortLister(PortLister lister);

// A USB serial adapter that has no COM number of its own: /dev/ttyUSB*,
// /dev/ttyACM*.
bool IsUsbAdapter(const QString &device);

// The details of a port for the list: description, manufacturer, USB vendor
// and product ("USB 0403:6001"), those that are known, joined by ", ".
QString PortDetails(const PortInfo &port);

// The adapters offered in the last list shown: port number kComPorts + 1 + k
// opens devices[k] (DeviceForPort). Not stored.
void SetAdapterDevices(const QStringList &devices);
// The device of an adapter's port number; empty when it names none.
QString AdapterDevice(int portNumber);

} // namespace RS232_v100
