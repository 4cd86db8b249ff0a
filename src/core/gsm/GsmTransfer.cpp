/*
 * Drives one remote programming run over a GSM modem on a serial port: AT commands check the
 * modem, the SIM PIN and the network registration, then a data call is dialled. Over that call the
 * remote terminal is identified, its firmware version is checked and the access code is sent
 * before the image moves in packets of eight blocks. RunGsm opens the port, builds a GsmLink on it
 * and calls ConnectAndAuthorise before WriteImage or ReadImage, and then EndCall. GsmLink's
 * methods share one transmit and one receive buffer. rxCount_ holds the byte count of the latest
 * read, which Received searches and the failure messages consult, while answer_ collects several
 * reads for the authorisation and the exchange.
 */
#include "core/gsm/GsmTransfer.h"

#include "core/link/Class_protocol_zrk71.h"
#include "core/link/Clock.h"
#include "core/link/SerialPort.h"

#include <cstring>

namespace zrk71 {

namespace {

// Only exactly four characters, each an ASCII digit, pass; an empty PIN fails the size test.
bool FourDigits(const std::string &text) {
    if (text.size() != 4) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The five characters from the first occurrence of family, compared byte by
// byte with the lowest accepted version; a shorter text compares lower.
bool FromFamilyOn(std::string_view answer, std::string_view family, std::string_view lowest) {
    // Only the first occurrence counts: a higher version later in the same answer is not seen.
    const std::size_t at = answer.find(family);
    if (at == std::string_view::npos) {
        return false;
    }
    // Takes at most five characters, fewer when the answer ends sooner: for the answer "xV1.0" the
    // version is "V1.0".
    const std::string_view version = answer.substr(at, 5);
    const int c = std::memcmp(version.data(), lowest.data(), version.size());
    // Example: "V1.05" against "V1.03" differs at the last byte, '5' above '3', so it is accepted;
    // "V1.0" equals all four compared bytes but is shorter than five, so it is refused.
    return c > 0 || (c == 0 && version.size() == lowest.size());
}

} // namespace

// Type 1 takes V1.03 and later within the V1 family; type 2 takes any version from .00 in the V2,
// V3 or V4 family; any other type, including 0, accepts nothing.
bool IsRemoteVersionAccepted(int deviceType, std::string_view answer) {
    if (deviceType == 1) {
        return FromFamilyOn(answer, "V1.", "V1.03");
    }
    if (deviceType == 2) {
        return FromFamilyOn(answer, "V2.", "V2.00") || FromFamilyOn(answer, "V3.", "V3.00") ||
               FromFamilyOn(answer, "V4.", "V4.00");
    }
    return false;
}

GsmLink::GsmLink(SerialPort &port, Clock &clock, GsmUi &ui, int authDelay, const GsmInputs &inputs)
    : port_(port), clock_(clock), ui_(ui), authDelay_(authDelay), inputs_(inputs) {
    answer_.reserve(50 * kBufferSize); // 50 polls of a full read: no allocation later
}

// From the dial on, every exit restores the two captions and, while the call
// stands and the procedure has not succeeded, ends the call.
class GsmLink::CallCleanup {
  public:
    explicit CallCleanup(GsmLink &link) : link_(link) {}
    ~CallCleanup() {
        link_.PlainCaption(GsmStep::Call);
        link_.PlainCaption(GsmStep::Authorisation);
        // connected_ is set only when Dial saw "CONNECT 9600", so a dial that never connected is
        // not hung up here; "+++" brings the modem back to command mode before "ATH" hangs up.
        if (needed_ && link_.connected_) {
            link_.Send("+++");
            link_.Read(1500);
            link_.Send("ATH\r");
            link_.Read(500);
        }
    }
    CallCleanup(const CallCleanup &) = delete;
    CallCleanup &operator=(const CallCleanup &) = delete;
    void Succeeded() { needed_ = false; }

  private:
    GsmLink &link_;
    bool needed_ = true;
};

bool GsmLink::ConnectAndAuthorise() {
    // Both flags are read by later steps, so each attempt clears them: pinEntered_ lengthens the
    // waits after the PIN, and connected_ decides whether the cleanup hangs up.
    pinEntered_ = false;
    connected_ = false;
    // The short-circuit order is the procedure's order; a failing step has already shown its
    // message, while a confirmed cancel between steps returns with none.
    if (!CheckModem() || CancelConfirmed() || !CheckSim() || !Register() || CancelConfirmed()) {
        return false;
    }
    // Created only once the modem is registered, so its caption reset and hang-up cover just the
    // dial and the authorisation.
    CallCleanup cleanup(*this);
    if (!Dial() || !Authorise()) {
        return false;
    }
    cleanup.Succeeded();
    return true;
}

bool GsmLink::CheckModem() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        ModemCommand("AT\r", 500);
        if (Received("OK")) {
            ui_.SetStep(GsmStep::Programmer, StepState::Done);
            return true;
        }
    }
    // rxCount_ comes from the third attempt: bytes without "OK" mean a faulty answer, and silence
    // means no programmer.
    return Fail(GsmStep::Programmer,
                rxCount_ > 0 ? GsmMessage::ProgrammerError : GsmMessage::NoProgrammer);
}

bool GsmLink::CheckSim() {
    if (ModemCommand("AT+CPIN?\r", 1000) == 0) {
        return Fail(GsmStep::Pin, GsmMessage::NoProgrammer);
    }
    // "SIM PIN2" and "PH_SIM PIN" both contain "SIM PIN", hence the exclusions; only a plain SIM
    // PIN request is answered with the user's PIN.
    if (Received("SIM PIN") && !Received("SIM PIN2") && !Received("PH_SIM PIN")) {
        const std::string &pin = inputs_.pin;
        if (!FourDigits(pin)) {
            Fail(GsmStep::Pin, GsmMessage::PinMissing);
            ui_.FocusPin();
            return false;
        }
        if (ModemCommand("AT+CPIN=" + pin + "\r", 2000) == 0) {
            return Fail(GsmStep::Pin, GsmMessage::NoProgrammer);
        }
        if (!Received("OK")) {
            return Fail(GsmStep::Pin, GsmMessage::WrongPin);
        }
        pinEntered_ = true;
    } else if (Received("SIM PUK") || Received("SIM PIN2")) {
        return Fail(GsmStep::Pin, GsmMessage::SimLocked);
    } else if (!Received("READY")) {
        // An answer with neither a PIN request nor READY is reported as a wrong PIN.
        return Fail(GsmStep::Pin, GsmMessage::WrongPin);
    }
    ui_.SetStep(GsmStep::Pin, StepState::Done);
    if (pinEntered_) {
        // After a PIN was just entered, the modem gets 3.3 s more before registration is polled.
        WaitPumping(3300);
    }
    WaitPumping(500);
    return true;
}

bool GsmLink::Register() {
    // A freshly entered PIN gets 10 polls instead of 3; each takes up to 1.5 s (two 500 ms waits
    // and a 500 ms read), so up to 15 s against 4.5 s.
    const int polls = pinEntered_ ? 10 : 3;
    int counter = 0;
    bool registered = false;
    for (int poll = 0; poll < polls && !registered; ++poll) {
        WaitPumping(500);
        Spinner(GsmStep::Network, ++counter);
        WaitPumping(500);
        Spinner(GsmStep::Network, ++counter);
        ModemCommand("AT+CREG?\r", 500);
        // Registered at home or roaming.
        registered = Received("CREG: 0,1") || Received("CREG: 1,1") || Received("CREG: 0,5") ||
                     Received("CREG: 1,5");
        if (!registered) {
            Spinner(GsmStep::Network, ++counter);
        }
    }
    PlainCaption(GsmStep::Network);
    // rxCount_ is from the last AT+CREG? read; no bytes at all blames the programmer, not the
    // network.
    if (rxCount_ == 0) {
        return Fail(GsmStep::Programmer, GsmMessage::NoProgrammer);
    }
    if (!registered) {
        ui_.SetStep(GsmStep::Programmer, StepState::Failed);
        return Fail(GsmStep::Pin, GsmMessage::NotRegistered);
    }
    ui_.SetStep(GsmStep::Network, StepState::Done);
    if (pinEntered_) {
        WaitPumping(4000);
    }
    WaitPumping(500);
    return true;
}

bool GsmLink::Dial() {
    // The number is asked for at this moment; without a callback the dial string is "ATD+48"
    // alone.
    Send("ATD+48" + (inputs_.phoneAtDial ? inputs_.phoneAtDial() : std::string()) + "\r");
    // The modem's answer comes whenever the call is set up, so a poll may end
    // in the middle of it: each poll judges its own bytes together with the
    // end of the previous poll's, enough to hold all but the last byte of the
    // longest answer.
    constexpr std::size_t kCarried = sizeof "CONNECT 9600" - 2;
    std::string seen;
    const auto heard = [&seen](std::string_view text) {
        return seen.find(text) != std::string::npos;
    };
    // At most 300 reads of up to 100 ms each, about 30 s, for the call to come up.
    for (int poll = 0; poll < 300; ++poll) {
        Read(100);
        // kCarried is 13 - 2 = 11: if a poll ends with "CONNECT 960" and the next brings "0\r\n",
        // the joined text still holds "CONNECT 9600".
        if (seen.size() > kCarried) {
            seen.erase(0, seen.size() - kCarried);
        }
        seen.append(reinterpret_cast<const char *>(rx_), static_cast<std::size_t>(rxCount_));
        // A poll that brought no bytes is not judged again on the carried bytes alone.
        if (rxCount_ > 0 &&
            (heard("NO DIALTONE") || heard("NO CARRIER") || heard("BUSY") || heard("ERROR"))) {
            break;
        }
        if (rxCount_ > 0 && heard("CONNECT 9600")) {
            ui_.SetStep(GsmStep::Call, StepState::Done);
            connected_ = true;
            break;
        }
        Spinner(GsmStep::Call, poll);
        if (CancelConfirmed()) {
            ModemCommand("ATH\r", 500); // the modem may still be dialling
            return false;
        }
        ui_.PumpEvents();
    }
    PlainCaption(GsmStep::Call);
    if (!connected_) {
        return Fail(GsmStep::Call, GsmMessage::CannotConnect);
    }
    return true;
}

bool GsmLink::Authorise() {
    // authDelay_ counts 100 ms steps: 20 gives a 2 s pause, with a cancel check at each step.
    for (int step = 0; step < authDelay_; ++step) {
        WaitPumping(100);
        Spinner(GsmStep::Authorisation, step);
        if (CancelConfirmed()) {
            return false;
        }
    }

    deviceType_ = 0;
    Send("?DEV");
    // 9 is the length of "ZRK-71/01" and "ZRK-71/02".
    Poll polled = PollAnswer(9);
    if (polled == Poll::Cancelled) {
        return false;
    }
    if (polled == Poll::Arrived) {
        if (Answered("ZRK-71/01")) {
            deviceType_ = 1;
        }
        // Should both appear, type 2 wins.
        if (Answered("ZRK-71/02")) {
            deviceType_ = 2;
        }
    }
    if (deviceType_ == 0) {
        // rxCount_ here is the last single read of the poll, not the whole answer.
        return Fail(GsmStep::Authorisation,
                    rxCount_ > 0 ? GsmMessage::UnsupportedType : GsmMessage::NoRemote);
    }

    Send("?VER");
    // 5 bytes is the length of a version such as "V1.03".
    polled = PollAnswer(5);
    if (polled == Poll::Cancelled) {
        return false;
    }
    if (polled == Poll::TimedOut || !IsRemoteVersionAccepted(deviceType_, answer_)) {
        return Fail(GsmStep::Authorisation,
                    rxCount_ > 0 ? GsmMessage::BadVersion : GsmMessage::NoRemote);
    }

    // The access code is asked for at this moment and sent with no line end.
    Send("IO=" + (inputs_.codeAtAuthorisation ? inputs_.codeAtAuthorisation() : std::string()));
    polled = PollAnswer(3);
    if (polled == Poll::Cancelled) {
        return false;
    }
    // "ACK" may appear anywhere in the answer, unlike the exact match WriteImage requires.
    if (polled == Poll::TimedOut || !Answered("ACK")) {
        return Fail(GsmStep::Authorisation,
                    rxCount_ > 0 ? GsmMessage::WrongCode : GsmMessage::NoRemote);
    }
    ui_.SetStep(GsmStep::Authorisation, StepState::Done);
    return true;
}

GsmLink::Poll GsmLink::PollAnswer(std::size_t threshold) {
    rxCount_ = 0;
    answer_.clear();
    // The read comes before the cancel check, so an answer that completes in this poll is taken
    // even while a cancel is pending.
    for (int poll = 0; poll < 50; ++poll) {
        Read(100);
        answer_.append(reinterpret_cast<const char *>(rx_), static_cast<std::size_t>(rxCount_));
        if (answer_.size() >= threshold) {
            return Poll::Arrived;
        }
        Spinner(GsmStep::Authorisation, poll);
        if (CancelConfirmed()) {
            return Poll::Cancelled;
        }
        ui_.PumpEvents();
    }
    return Poll::TimedOut;
}

std::size_t GsmLink::BuildPacket(const ParameterImage &image, int p) {
    for (int k = 0; k < kBlocksPerPacket; ++k) {
        // Blocks run from 8p to 8p + 7: packet 3 carries blocks 24 to 31, and packet 31 ends at
        // block 255, so the number fits the uint8_t passed on.
        const int block = kBlocksPerPacket * p + k;
        BuildDataFrame(image.data() + proto::kBlockSize * static_cast<std::size_t>(block),
                       static_cast<std::uint8_t>(block),
                       tx_ + proto::kDataFrameLen * static_cast<std::size_t>(k));
    }
    return kPacketLen;
}

bool GsmLink::PollPacket(std::size_t threshold) {
    answer_.clear();
    // Here the cancel check comes before each read.
    for (int poll = 0; poll < 50; ++poll) {
        ui_.PumpEvents();
        if (CancelConfirmed()) {
            return false;
        }
        Read(100);
        answer_.append(reinterpret_cast<const char *>(rx_), static_cast<std::size_t>(rxCount_));
        if (answer_.size() >= threshold) {
            return true;
        }
    }
    return false;
}

bool GsmLink::WriteImage(const ParameterImage &image) {
    packetsWritten_ = 0;
    for (int p = 0; p < kPacketCount; ++p) {
        // The 304-byte packet fits the 512-byte transmit buffer.
        port_.Write(tx_, static_cast<int>(BuildPacket(image, p)));
        // Exactly "ACK" and nothing else; no packet is sent twice.
        if (!PollPacket(3) || answer_ != "ACK") {
            return false;
        }
        // Raised only after an ACK, so it counts exactly the acknowledged packets.
        packetsWritten_ = p + 1;
        ShowProgress(p + 1);
    }
    return true;
}

bool GsmLink::ReadImage(ParameterImage &image) {
    for (int p = 0; p < kPacketCount; ++p) {
        // The request names the packet's first block and is built in the same transmit buffer.
        const auto first = static_cast<std::uint8_t>(kBlocksPerPacket * p);
        port_.Write(tx_, static_cast<int>(BuildDataRequest(first, tx_)));
        if (!PollPacket(kPacketAnswerLen)) {
            return false;
        }
        // Eight answers of 37 bytes; their block numbers are not compared and
        // bytes beyond the eighth are ignored.
        for (int k = 0; k < kBlocksPerPacket; ++k) {
            const auto *piece = reinterpret_cast<const std::uint8_t *>(answer_.data()) +
                                proto::kDataAnswerLen * static_cast<std::size_t>(k);
            if (!CheckDataAnswer(piece)) {
                return false;
            }
            const std::size_t block = static_cast<std::size_t>(kBlocksPerPacket * p + k);
            // Each answer's block data begins 4 bytes in; packets copied earlier stay in image
            // when a later check fails.
            std::memcpy(image.data() + proto::kBlockSize * block, piece + 4, proto::kBlockSize);
        }
        ShowProgress(p + 1);
    }
    return true;
}

void GsmLink::EndCall() {
    // EndingCall is set first so no cancel is offered while the call ends; the pauses around "+++"
    // keep the line silent, as the escape sequence needs.
    ui_.SetPhase(GsmPhase::EndingCall);
    WaitPumping(500);
    Send("+++");
    Read(500);
    WaitPumping(500);
    Send("ATH\r");
    Read(500);
}

void GsmLink::Send(std::string_view bytes) {
    // Anything beyond 512 bytes is cut off.
    const std::size_t n = bytes.size() < kBufferSize ? bytes.size() : kBufferSize;
    std::memcpy(tx_, bytes.data(), n);
    port_.Write(tx_, static_cast<int>(n));
}

int GsmLink::Read(unsigned waitMs) {
    const int n = port_.Read(rx_, static_cast<int>(kBufferSize), waitMs);
    // A negative result from the port counts as no bytes, so rxCount_ is never below zero.
    rxCount_ = n > 0 ? n : 0;
    return rxCount_;
}

int GsmLink::ModemCommand(std::string_view command, unsigned waitMs) {
    Send(command);
    return Read(waitMs);
}

// Only the latest read is searched, so a text split across two reads is not found.
bool GsmLink::Received(std::string_view text) const {
    const std::string_view got(reinterpret_cast<const char *>(rx_),
                               static_cast<std::size_t>(rxCount_));
    return got.find(text) != std::string_view::npos;
}

bool GsmLink::Answered(std::string_view text) const {
    return answer_.find(text) != std::string::npos;
}

// The question is asked only when a request is pending; taking the request clears it, so answering
// No lets the run go on until the button is pressed again.
bool GsmLink::CancelConfirmed() { return ui_.TakeCancelRequest() && ui_.ConfirmCancel(); }

void GsmLink::WaitPumping(unsigned ms) {
    zrk71::WaitPumping(clock_, ms,
                       [this](std::uint32_t maxMs) { return ui_.WaitForEvents(maxMs); });
}

void GsmLink::Spinner(GsmStep step, int counter) {
    ui_.SetStepCaption(step, SpinnerCaption(step, counter));
}

void GsmLink::PlainCaption(GsmStep step) { ui_.SetStepCaption(step, StepCaption(step)); }

// Always returns false, so a step can return Fail(...) directly.
bool GsmLink::Fail(GsmStep step, GsmMessage message) {
    ui_.SetStep(step, StepState::Failed);
    ui_.ShowMessage(message, {});
    return false;
}

void GsmLink::ShowProgress(int done) {
    // Example: 8 of 32 packets shows 25%.
    ui_.SetStepCaption(GsmStep::Exchange, ExchangeCaption(done, kPacketCount));
}

namespace {

// The end of every run: the exchange caption back, the run finished; declared after the port, so
// the port closes last.
class RunEnd {
  public:
    explicit RunEnd(GsmUi &ui) : ui_(ui) {}
    ~RunEnd() {
        ui_.SetStepCaption(GsmStep::Exchange, StepCaption(GsmStep::Exchange));
        ui_.SetPhase(GsmPhase::Finished);
    }
    RunEnd(const RunEnd &) = delete;
    RunEnd &operator=(const RunEnd &) = delete;

  private:
    GsmUi &ui_;
};

} // namespace

bool RunGsm(const PortFactory &factory, Clock &clock, GsmUi &ui, GsmMode mode, int portNumber,
            int authDelay, const GsmInputs &inputs, ParameterImage &image, GsmReadBack *readBack) {
    ui.SetPhase(GsmPhase::Opening);
    // Every step box starts out neutral before the port opens.
    for (int s = 0; s < kGsmStepCount; ++s) {
        ui.SetStep(static_cast<GsmStep>(s), StepState::Neutral);
    }
    PortSession session(factory);
    RunEnd end(ui);
    if (!session.Open(portNumber)) {
        ui.ShowMessage(GsmMessage::PortUnavailable, {});
        return false;
    }
    // Stale bytes are dropped, then a 1 s pause lets the window handle events before the modem is
    // addressed.
    session.Port().Purge();
    WaitPumping(clock, 1000, [&ui](std::uint32_t maxMs) { return ui.WaitForEvents(maxMs); });
    ui.SetPhase(GsmPhase::Running);

    GsmLink link(session.Port(), clock, ui, authDelay, inputs);
    if (!link.ConnectAndAuthorise()) {
        // ConnectAndAuthorise has already shown its message and, if a call connected, hung up.
        return false;
    }
    // ok reflects the main exchange only; the read-back's outcome goes into readBack->received and
    // does not change the result.
    const bool ok = mode == GsmMode::Write ? link.WriteImage(image) : link.ReadImage(image);
    if (ok && mode == GsmMode::Write && readBack != nullptr) {
        readBack->received = link.ReadImage(readBack->image);
    }
    // The call is ended after success and failure alike, since ConnectAndAuthorise left it up.
    link.EndCall();
    if (!ok) {
        // The packets acknowledged are in the terminal: its configuration is
        // now partly the new one.
        const int written = mode == GsmMode::Write ? link.packetsWritten() : 0;
        ui.SetStep(GsmStep::Exchange, StepState::Failed);
        // The note appears only when a write had at least one packet acknowledged; a read never
        // adds one.
        ui.ShowMessage(GsmMessage::Failed, written > 0
                                               ? PartlyWrittenNote(written, GsmLink::kPacketCount)
                                               : std::string());
        return false;
    }
    ui.SetStep(GsmStep::Exchange, StepState::Done);
    ui.ShowMessage(GsmMessage::Succeeded, {});
    return true;
}

} // namespace zrk71
