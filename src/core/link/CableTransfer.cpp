/*
 * Runs the parameter write and read over the cable. Each one opens the port through a PortSession,
 * wraps it in a CableLink and checks the terminal with IdentifySupported. It then moves the image
 * in 256 blocks of 32 bytes, block b at offset b × 32. Every failure shows its message through ui
 * before false is returned. Between blocks the loop pumps UI events and updates the progress;
 * after a cancel request it asks the user and goes on only on Yes.
 */
#include "core/link/CableTransfer.h"

#include "core/link/Class_protocol_zrk71.h"
#include "core/link/LinkUi.h"

#include <cstring>

namespace zrk71 {

using namespace proto;

namespace {

bool StartsWith(const std::uint8_t *bytes, const char *text, std::size_t n) {
    return std::memcmp(bytes, text, n) == 0;
}

// Identifies the terminal; shows -1 or -8 and returns false when the
// transfer cannot go on.
bool IdentifySupported(CableLink &link, LinkUi &ui, bool forWrite) {
    // Identify returns everything received, the programmer's echo included, so a count no larger
    // than the request length means the terminal itself sent nothing.
    if (link.Identify() <= link.RequestLength()) {
        ui.Ask(msg::kNoCommunication);
        return false;
    }
    // An invalid answer leaves the echo at the start of the buffer, which is
    // no device type, so the check below refuses it.
    ParseIdentify(link.Rx(), link.Received());
    if (!IsSupportedTerminal(link.Rx())) {
        ui.Ask(msg::kDeviceUnsupported);
        return false;
    }
    if (forWrite && LacksVipNumbers(link.Rx())) {
        ui.Ask(msg::kVipNeedsFirmware);
    }
    return true;
}

// Maps blocks 0..255 to a percentage: block 0 gives 0, block 127 gives 49 (12700 / 255), and the
// last block, 255, gives exactly 100.
int ProgressOf(int block) { return block * 100 / 255; }

} // namespace

bool IsSupportedTerminal(const std::uint8_t *rec) {
    const std::uint8_t *version = rec + kVersionOffset;
    if (StartsWith(rec, kDeviceType01, kDeviceTypeLen)) {
        return StartsWith(version, "V1.", 3) || StartsWith(version, "V3.", 3) ||
               StartsWith(version, "V4.", 3);
    }
    if (StartsWith(rec, kDeviceType02, kDeviceTypeLen)) {
        return StartsWith(version, "V2.", 3) || StartsWith(version, "V3.", 3) ||
               StartsWith(version, "V4.", 3);
    }
    return false;
}

bool LacksVipNumbers(const std::uint8_t *rec) {
    // memcmp orders the five version bytes as text: "V2.03" is below "V2.04" and gives true,
    // "V3.00" gives false.
    return StartsWith(rec, kDeviceType02, kDeviceTypeLen) &&
           std::memcmp(rec + kVersionOffset, kFirstVipVersion, kVersionLen) < 0;
}

bool SendByCable(const PortFactory &factory, int portNumber, const ParameterImage &image,
                 LinkUi &ui) {
    PortSession session(factory);
    if (!session.OpenOrTell(portNumber, ui)) {
        return false;
    }
    CableLink link(session.Port());
    if (!IdentifySupported(link, ui, true)) {
        return false;
    }
    ProgressGuard progress(ui);
    progress.Show();
    for (int b = 0; b < static_cast<int>(kBlockCount); ++b) {
        ui.PumpEvents();
        const std::size_t got =
            link.SendDataFrame(static_cast<std::uint8_t>(b), image.data() + kBlockSize * b);
        // The reply starts with the 38-byte echo of the frame, so 38 bytes or fewer means no
        // answer came from the terminal.
        if (got <= kDataFrameLen) {
            ui.Ask(msg::kTransferBroken);
            return false;
        }
        if (!link.Acknowledged()) {
            ui.Ask(msg::kTransmissionError);
            return false;
        }
        ui.SetProgress(ProgressOf(b));
        // Any answer other than Yes ends the write at this block.
        if (ui.TakeCancelRequest() && ui.Ask(msg::kPartlyWritten) != Answer::Yes) {
            return false;
        }
    }
    return true;
}

bool ReceiveByCable(const PortFactory &factory, int portNumber, ParameterImage &savedImage,
                    LinkUi &ui) {
    PortSession session(factory);
    if (!session.OpenOrTell(portNumber, ui)) {
        return false;
    }
    CableLink link(session.Port());
    if (!IdentifySupported(link, ui, false)) {
        return false;
    }
    // Blocks collect in a local image, so savedImage is untouched by a failure or a cancel partway
    // through.
    ParameterImage readBuffer{};
    ProgressGuard progress(ui);
    progress.Show();
    for (int b = 0; b < static_cast<int>(kBlockCount); ++b) {
        ui.PumpEvents();
        if (link.RequestData(static_cast<std::uint8_t>(b)) <= kDataRequestLen) {
            ui.Ask(msg::kTransferBroken);
            return false;
        }
        if (ParseDataAnswer(link.Rx(), link.Received()) != kBlockSize) {
            ui.Ask(msg::kTransmissionError);
            return false;
        }
        // ParseDataAnswer has moved the 32 data bytes to the start of the receive buffer; they are
        // copied from there to this block's place.
        std::memcpy(readBuffer.data() + kBlockSize * b, link.Rx(), kBlockSize);
        ui.SetProgress(ProgressOf(b));
        if (ui.TakeCancelRequest() && ui.Ask(msg::kPartlyRead) != Answer::Yes) {
            return false;
        }
    }
    savedImage = readBuffer;
    return true;
}

} // namespace zrk71
