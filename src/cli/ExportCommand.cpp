// export FILE OUT: the lists of a configuration file, as the window's
// "Eksportuj" writes them.
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "core/editor/ListExport.h"
#include "core/text/MessageCatalogue.h"

#include <memory>

namespace zrk71 {

// The configuration is opened with the checks of Otwórz; on a refusal or a
// failed write the message goes to stderr and no file is left behind.
int RunExport(const CliArgs &args, const CliContext & /*context*/) {
    const QByteArray &configPath = args.at(0);
    const QByteArray &outPath = args.at(1);
    if (IsSameFile(configPath, outPath)) {
        return UsageError(WritesOverInput("export", configPath));
    }
    const auto config = std::make_unique<TerminalConfig>();
    if (!OpenConfigFile(configPath, *config)) {
        return kExitFailed;
    }
    const FileResult written = WriteExportFile(NativePath(outPath), BuildListExport(*config));
    if (!written.ok()) {
        return Fail(outPath + ": Zapis pliku nie powiódł sie (" + FileReason(written.error) + ")");
    }
    return kExitOk;
}

} // namespace zrk71
