// Starts the configurator window.
#pragma once

#include "core/link/PortSession.h"

namespace zrk71 {
class Clock;
// Installs Qt's own Polish texts (standard buttons, file dialogs) into the
// running application; false when the translations are not installed.
bool LoadQtTranslations();
// Runs the window until it closes; ports opens the serial ports of the link
// commands, clock is the one real clock; openFile, when given, is a
// configuration file the window opens at start. Returns the exit code.
int RunWindow(int argc, char **argv, const PortFactory &ports, Clock &clock,
              const char *openFile = nullptr);
} // namespace zrk71
