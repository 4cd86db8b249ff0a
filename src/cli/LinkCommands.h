// The cable commands of the command line: info, send, receive and flash run
// the same transfer, query and update code as the window.
#pragma once

#include "core/link/PortSession.h"

#include <QString>
#include <QStringList>

namespace zrk71 {

// True for "info", "send", "receive" and "flash".
bool IsLinkCommand(const QString &command);

// args: the command and its arguments (args.first() is the command). Returns
// 0 done, 1 failed or refused, 2 wrong usage.
int RunLinkCommand(const QStringList &args, const PortFactory &ports);

} // namespace zrk71
