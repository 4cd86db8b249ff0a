/*
 * Turns a COM port number into the device path to open, with an environment variable able to
 * override it outside Windows.
 */
#include "PortNames.h"

#include <QtGlobal>

namespace zrk71 {

QString PortDeviceName(int portNumber) {
#ifdef Q_OS_WIN
    return QStringLiteral("\\\\.\\COM%1").arg(portNumber);
#else
    const QByteArray name = "ZRK71_COM" + QByteArray::number(portNumber);
    const QString fromEnv = qEnvironmentVariable(name.constData());
    if (!fromEnv.isEmpty()) {
        return fromEnv;
    }
    // COM numbers count from 1 and ttyS devices from 0, so port 3 opens /dev/ttyS2.
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
#endif
}

} // namespace zrk71
