/*
 * Carries images to and from the terminal over the cable or a GSM data call, and keeps each image
 * that moved in the history through one HistoryKeeper. TransferSteps::Send writes through a
 * TransferLink and keeps what was sent. With verify it then asks the link for its read-back, keeps
 * that image too and reports the comparison; Receive reads and keeps. CableLink reads back with a
 * second receive after the write. GsmCall makes the read-back inside the write's own call and only
 * hands it over in ReadBack, so ReadBack gives nothing useful before a Write.
 */
#include "core/app/TransferSteps.h"

#include "core/gsm/GsmTransfer.h"
#include "core/link/CableTransfer.h"
#include "core/link/LinkUi.h"
#include "core/link/ReadBackCheck.h"

#include <memory>
#include <utility>

namespace zrk71 {

CableLink::CableLink(PortFactory ports, int port, LinkUi &ui)
    : ports_(std::move(ports)), port_(port), ui_(ui) {}

// The readBack flag is not used: the cable's read-back is a separate receive made in ReadBack, so
// kWriteDone is shown before that receive starts.
bool CableLink::Write(const ParameterImage &image, bool /*readBack*/) {
    if (!SendByCable(ports_, port_, image, ui_)) {
        return false;
    }
    ui_.Ask(msg::kWriteDone);
    return true;
}

void CableLink::ReadBack(ReadBackImage &back) {
    back.received = ReceiveByCable(ports_, port_, back.image, ui_);
}

bool CableLink::Read(ParameterImage &image) { return ReceiveByCable(ports_, port_, image, ui_); }

GsmCall::GsmCall(PortFactory ports, Clock &clock, int port, int authDelay, GsmUi &ui,
                 GsmInputs inputs)
    : ports_(std::move(ports)), clock_(clock), port_(port), authDelay_(authDelay), ui_(ui),
      inputs_(std::move(inputs)) {
    // The phone callback is wrapped so that the number it returns at dial time is also noted in
    // dialled_, which module() gives to the history. Without a callback, dialled_ stays empty. The
    // lambda captures this, and copying is deleted (which also suppresses implicit moves), so the
    // pointer stays with this object.
    if (inputs_.phoneAtDial) {
        inputs_.phoneAtDial = [this, ask = std::move(inputs_.phoneAtDial)] {
            dialled_ = ask();
            return dialled_;
        };
    }
}

GsmCall::~GsmCall() = default;

std::string GsmCall::module() { return dialled_; }

bool GsmCall::Write(const ParameterImage &image, bool readBack) {
    // Each Write replaces the last read-back, so ReadBack always reports the latest Write. A write
    // without readBack leaves a null pointer, and ReadBack then reports nothing received.
    readBack_ = readBack ? std::make_unique<GsmReadBack>() : nullptr;
    // The run takes the image by reference; what was sent stays as it is.
    const auto sent = std::make_unique<ParameterImage>(image);
    return RunGsm(ports_, clock_, ui_, GsmMode::Write, port_, authDelay_, inputs_, *sent,
                  readBack_.get());
}

void GsmCall::ReadBack(ReadBackImage &back) {
    back.received = readBack_ != nullptr && readBack_->received;
    if (back.received) {
        back.image = readBack_->image;
    }
}

bool GsmCall::Read(ParameterImage &image) {
    return RunGsm(ports_, clock_, ui_, GsmMode::Read, port_, authDelay_, inputs_, image);
}

TransferSteps::TransferSteps(std::filesystem::path historyFolder, TransferReport &report)
    : keeper_(std::move(historyFolder)), report_(report) {}

void TransferSteps::Keep(TransferDirection direction, TransferLink &link,
                         const ParameterImage &image) {
    // The keeper returns a failure only once, so later failures to keep images raise no second
    // warning, and the transfer itself never fails because of the history.
    if (const auto failure = keeper_.Keep(direction, link.medium(), link.module(), image)) {
        report_.HistoryNotKept(keeper_.folder(), *failure);
    }
}

bool TransferSteps::Send(TransferLink &link, const ParameterImage &image, bool verify) {
    // A failed write keeps nothing and makes no read-back.
    if (!link.Write(image, verify)) {
        return false;
    }
    Keep(TransferDirection::Sent, link, image);
    if (!verify) {
        return true;
    }
    const auto back = std::make_unique<ReadBackImage>();
    link.ReadBack(*back);
    ReadBackResult result;
    result.received = back->received;
    // The block comparison runs only on an image that arrived whole; when nothing came back,
    // result.same() is false.
    if (back->received) {
        Keep(TransferDirection::Received, link, back->image);
        result.firstDifferingBlock = FirstDifferingBlock(image, back->image);
    }
    report_.ReadBackChecked(result);
    return result.same();
}

bool TransferSteps::Receive(TransferLink &link, ParameterImage &image) {
    if (!link.Read(image)) {
        return false;
    }
    Keep(TransferDirection::Received, link, image);
    return true;
}

} // namespace zrk71
