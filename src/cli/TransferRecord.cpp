#include "cli/TransferRecord.h"

#include "cli/CommandSupport.h"
#include "core/link/ReadBackCheck.h"

namespace zrk71 {

void CliHistory::Keep(TransferDirection direction, Medium medium, std::string_view module,
                      const ParameterImage &image) {
    if (const auto failure = keeper_.Keep(direction, medium, module, image)) {
        const QByteArray folder = keeper_.folder().empty()
                                      ? QByteArray("(no HOME, XDG_DATA_HOME or ZRK71_HISTORY)")
                                      : Bytes(keeper_.folder());
        Emit(stderr, "zrk71: warning: the transferred image is not kept in the history folder " +
                         folder + ": " + FileReason(*failure) + '\n');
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
