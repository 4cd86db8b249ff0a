#include "cli/TransferRecord.h"

#include "cli/CommandTable.h"
#include "cli/OpenConfig.h"
#include "core/link/ReadBackCheck.h"

namespace zrk71 {

void CliHistory::Keep(TransferDirection direction, Medium medium, std::string_view module,
                      const ParameterImage &image) {
    if (const auto failure = keeper_.Keep(direction, medium, module, image)) {
        const QString folder = keeper_.folder().empty()
                                   ? QStringLiteral("(no HOME, XDG_DATA_HOME or ZRK71_HISTORY)")
                                   : QString::fromLocal8Bit(keeper_.folder().c_str());
        Emit(stderr, QStringLiteral("zrk71: warning: the transferred image is not kept in the "
                                    "history folder %1: %2\n")
                         .arg(folder, FileReason(*failure))
                         .toUtf8());
    }
}

bool ReportReadBack(const ParameterImage &sent, const ParameterImage *received) {
    if (received == nullptr) {
        Emit(stderr, QByteArray::fromStdString(ReadBackFailedMessage() + '\n'));
        return false;
    }
    const std::optional<int> block = FirstDifferingBlock(sent, *received);
    Emit(stderr, QByteArray::fromStdString(ReadBackMessage(block) + '\n'));
    return !block;
}

} // namespace zrk71
