// Where the program keeps data of its own, by the rules of the platform it
// runs on (Qt's QStandardPaths::AppDataLocation under the application name
// "zrk71"): ~/.local/share/zrk71 on Linux ($XDG_DATA_HOME/zrk71 when that is
// set), %APPDATA%\zrk71 on Windows. The window and the command line both
// decide here, and hand what they find to core.
#pragma once

#include <filesystem>

namespace zrk71 {

// Names the application "zrk71", as its executable, desktop entry and package
// are named: the platform files its data under that name. main does it once,
// before either face starts.
void NameApplication();

// The folder that keeps every transferred image: ZRK71_HISTORY when set, else
// "history" in the data folder above; its bytes as the file system takes
// them. Empty when neither is known (the platform gives no absolute folder).
std::filesystem::path HistoryFolder();

// What both executables do first: the application's name, and the file-size
// limit's signal ignored, so that a write past the limit fails with EFBIG and
// the command or the window says so instead of the program ending without a
// word (with a transfer's image neither in its file nor kept).
void PrepareProcess();

} // namespace zrk71
