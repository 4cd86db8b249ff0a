// What the window shows around a transfer, in message boxes: the history
// folder that could not be written (a warning, once) and the result of the
// read-back check after a send.
#pragma once

#include "core/app/TransferSteps.h"

namespace zrk71 {

class Prompter;

class TransferBoxes : public TransferReport {
  public:
    explicit TransferBoxes(Prompter &prompter) : prompter_(prompter) {}

    void HistoryNotKept(const std::filesystem::path &folder, const FileError &error) override;
    // Information when the terminal holds what was sent; an error naming the
    // first differing block, or saying that the image could not be read back.
    void ReadBackChecked(const ReadBackResult &result) override;

  private:
    Prompter &prompter_;
};

} // namespace zrk71
