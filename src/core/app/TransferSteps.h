// The steps around a transfer, the same for the window and the command line
// and for either medium: every image that moved is kept in the history, and
// a send can be read back, that image kept too, and compared block by block
// with what was sent. The faces only choose, show and print: the medium's
// own messages go through its UI, the history warning and the read-back
// result through TransferReport.
#pragma once

#include "core/app/Medium.h"
#include "core/app/TransferHistory.h"
#include "core/config/ParameterImage.h"
#include "core/gsm/GsmTransfer.h"
#include "core/link/PortSession.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace zrk71 {

class Clock;
class GsmUi;
class LinkUi;

// What the read-back check found.
struct ReadBackResult {
    bool received = false; // the image came back whole
    // With received: the first block that differs, nullopt when the terminal
    // holds what was sent.
    std::optional<int> firstDifferingBlock;

    bool same() const { return received && !firstDifferingBlock; }
};

// What the steps tell the face besides the medium's messages.
class TransferReport {
  public:
    virtual ~TransferReport() = default;
    // An image could not be kept in folder (empty when none is known); said
    // once for all the transfers of one TransferSteps.
    virtual void HistoryNotKept(const std::filesystem::path &folder, const FileError &error) = 0;
    // The read-back check after a send.
    virtual void ReadBackChecked(const ReadBackResult &result) = 0;
};

// An image read back after a send.
struct ReadBackImage {
    ParameterImage image{};
    bool received = false;
};

// One way to the terminal.
class TransferLink {
  public:
    virtual ~TransferLink() = default;
    virtual Medium medium() const = 0;
    // The module's number for the history; empty for the cable.
    virtual std::string module() = 0;
    // True when all of image is in the terminal. With readBack the image is
    // to be read again after it: a medium that can do so in the same call
    // does it now, another in ReadBack.
    virtual bool Write(const ParameterImage &image, bool readBack) = 0;
    // After a Write with readBack: the terminal's image as it is now.
    virtual void ReadBack(ReadBackImage &back) = 0;
    // True when the whole image arrived into image.
    virtual bool Read(ParameterImage &image) = 0;
};

// The TEKO-8 cable programmer on COM port. A write that succeeded says so
// through ui (kWriteDone) before any read-back.
class CableLink : public TransferLink {
  public:
    CableLink(PortFactory ports, int port, LinkUi &ui);
    Medium medium() const override { return Medium::Cable; }
    std::string module() override { return {}; }
    bool Write(const ParameterImage &image, bool readBack) override;
    void ReadBack(ReadBackImage &back) override;
    bool Read(ParameterImage &image) override;

  private:
    PortFactory ports_;
    int port_;
    LinkUi &ui_;
};

// One data call of the programmer's modem per transfer; a read-back is made
// in the same call as the write. The history names the module dialled.
class GsmCall : public TransferLink {
  public:
    GsmCall(PortFactory ports, Clock &clock, int port, int authDelay, GsmUi &ui, GsmInputs inputs);
    ~GsmCall() override;
    GsmCall(const GsmCall &) = delete;
    GsmCall &operator=(const GsmCall &) = delete;
    Medium medium() const override { return Medium::Gsm; }
    std::string module() override;
    bool Write(const ParameterImage &image, bool readBack) override;
    void ReadBack(ReadBackImage &back) override;
    bool Read(ParameterImage &image) override;

  private:
    PortFactory ports_;
    Clock &clock_;
    int port_;
    int authDelay_;
    GsmUi &ui_;
    GsmInputs inputs_; // the phone asked for is noted as dialled_
    std::string dialled_;
    std::unique_ptr<GsmReadBack> readBack_; // what the last write's call read back
};

// The transfers of one command or one GSM window, with their history.
class TransferSteps {
  public:
    TransferSteps(std::filesystem::path historyFolder, TransferReport &report);

    // Writes image and keeps it; with verify reads it back, keeps that and
    // reports the comparison. True when the image is in the terminal and,
    // with verify, read back the same.
    bool Send(TransferLink &link, const ParameterImage &image, bool verify);
    // Reads the terminal's image into image and keeps it. True when the whole
    // image arrived.
    bool Receive(TransferLink &link, ParameterImage &image);

    const HistoryKeeper &history() const { return keeper_; }

  private:
    void Keep(TransferDirection direction, TransferLink &link, const ParameterImage &image);

    HistoryKeeper keeper_;
    TransferReport &report_;
};

} // namespace zrk71
