// Which device a COM port number opens: on Windows "\\.\COMn"; elsewhere the
// device named by the environment variable ZRK71_COM<n>, else /dev/ttyS<n-1>.
#pragma once

#include <QString>

namespace zrk71 {

QString PortDeviceName(int portNumber);

} // namespace zrk71
