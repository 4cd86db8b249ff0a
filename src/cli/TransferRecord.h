// What the send and receive commands print around a transfer: a history
// folder that cannot be written is one warning, never a failed command, and
// a send's read-back result is a line on stderr.
#pragma once

#include "core/app/TransferSteps.h"

namespace zrk71 {

class ConsoleTransferReport : public TransferReport {
  public:
    void HistoryNotKept(const std::filesystem::path &folder, const FileError &error) override;
    void ReadBackChecked(const ReadBackResult &result) override;
};

} // namespace zrk71
