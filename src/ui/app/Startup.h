// Starts the configurator window.
#pragma once

#include "core/link/PortSession.h"

namespace zrk71 {
class Clock;
// Installs Qt's own Polish texts (standard buttons, file dialogs) into the
// running application; false when the translations are not installed.
bool LoadQtTranslations();
// The window's language: ZRK71_LANG, else the one chosen in the window, else
// Polish. English installs the program's translation and translates each
// window as it is first shown (Qt's own texts stay English); Polish installs
// Qt's Polish texts. True when the window speaks English.
bool StartWindowLanguage();
// Runs the window until it closes; ports opens the serial ports of the link
// commands, clock is the one real clock; openFile, when given, is a
// configuration file the window opens at start. Returns the exit code.
int RunWindow(int argc, char **argv, const PortFactory &ports, Clock &clock,
              const char *openFile = nullptr);
} // namespace zrk71
