// What the send and receive commands do around a transfer: every image sent
// or received is kept in the history (a folder that cannot be written is one
// warning, never a failed command), and a send's read-back is reported.
#pragma once

#include "core/app/TransferHistory.h"
#include "core/config/ParameterImage.h"
#include "platform/AppData.h"

#include <string_view>

namespace zrk71 {

class CliHistory {
  public:
    void Keep(TransferDirection direction, Medium medium, std::string_view module,
              const ParameterImage &image);

  private:
    HistoryKeeper keeper_{HistoryFolder()};
};

// The read-back check on stderr: the first differing block, or that the
// terminal holds what was sent; received is nullptr when the read-back
// failed. True when the terminal holds what was sent.
bool ReportReadBack(const ParameterImage &sent, const ParameterImage *received);

} // namespace zrk71
