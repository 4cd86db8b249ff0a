/*
 * Puts a transfer's report on the console: a history folder that cannot be written becomes a
 * warning on stderr, and the read-back result goes out through SayText.
 */
#include "cli/TransferRecord.h"

#include "cli/CommandSupport.h"
#include "core/link/ReadBackCheck.h"

namespace zrk71 {

void ConsoleTransferReport::HistoryNotKept(const std::filesystem::path &folder,
                                           const FileError &error) {
    // An empty folder path means no history folder could be found, so the warning names the
    // variables it is looked up from.
    const QByteArray shown = folder.empty()
                                 ? QByteArray("(no HOME, XDG_DATA_HOME or ZRK71_HISTORY)")
                                 : PathBytes(folder);
    Emit(stderr, "zrk71: warning: the transferred image is not kept in the history folder " +
                     shown + ": " + FileReason(error) + '\n');
}

void ConsoleTransferReport::ReadBackChecked(const ReadBackResult &result) {
    SayText(result.received ? ReadBackMessage(result.firstDifferingBlock)
                            : ReadBackFailedMessage());
}

} // namespace zrk71
