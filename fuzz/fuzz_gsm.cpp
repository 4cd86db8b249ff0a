// The GSM run against whatever the programmer's modem and the remote terminal
// answer: the AT dialogue, the dial, the authorisation and the exchange of 32
// packets take any bytes. Every run ends with its port closed, the buttons
// ready for the next run, the spinners back to their plain captions, at most
// one message (the success message exactly when it succeeded, none only
// after a confirmed cancel), within the time its polls allow; a write leaves
// the image as it was, and a read that succeeded holds exactly the blocks the
// terminal's answers carried.
//
// Input: four bytes of settings, then the line: each read of the port takes
// a length byte and that many bytes.
//   [0] bit 0 read (else write), bit 1 read back after a write, bit 2 the
//       cancel question answered Yes, bit 3 a valid PIN in the field
//   [1] [2] the call of the cancel check at which Połącz/Przerwij is pressed
//       (big-endian; 0 never)
//   [3] the authorisation delay, 10 + [3] % 21 tenths of a second
#include "FuzzInput.h"

#include "core/config/ParameterImage.h"
#include "core/gsm/GsmTransfer.h"
#include "core/gsm/GsmUi.h"
#include "core/link/Class_protocol_zrk71.h"
#include "core/link/Clock.h"
#include "core/link/SerialPort.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace zrk71;

namespace {

using fuzz::Input;

// The modem's line: what each read returns comes from the input; the bytes
// delivered after each write are kept with it.
class FuzzPort : public SerialPort {
  public:
    struct Exchange {
        std::string written;
        std::string delivered;
    };

    FuzzPort(Input &in, Clock &clock, int &openPorts, std::vector<Exchange> &exchanges)
        : in_(in), clock_(clock), openPorts_(openPorts), exchanges_(exchanges) {}
    ~FuzzPort() override { Close(); }
    bool Open(int) override {
        if (open_) {
            return false;
        }
        open_ = true;
        ++openPorts_;
        return true;
    }
    void Close() override {
        if (open_) {
            open_ = false;
            --openPorts_;
        }
    }
    int Write(const std::uint8_t *buf, int count) override {
        if (!open_ || count < 0 || static_cast<std::size_t>(count) > GsmLink::kBufferSize) {
            std::abort(); // the link never writes more than its buffer
        }
        exchanges_.push_back(
            {std::string(reinterpret_cast<const char *>(buf), static_cast<std::size_t>(count)),
             {}});
        return 1;
    }
    int Read(std::uint8_t *buf, int capacity, unsigned waitMs) override {
        if (!open_ || capacity <= 0) {
            std::abort();
        }
        Wait(clock_, waitMs);
        const std::size_t chunk = in_.Byte();
        const auto cap = static_cast<std::size_t>(capacity);
        const std::size_t n = in_.Take(buf, chunk < cap ? chunk : cap);
        if (!exchanges_.empty()) {
            exchanges_.back().delivered.append(reinterpret_cast<const char *>(buf), n);
        }
        return static_cast<int>(n);
    }
    int Purge() override { return open_ ? 1 : 0; }
    bool IsOpen() const override { return open_; }

  private:
    Input &in_;
    Clock &clock_;
    int &openPorts_;
    std::vector<Exchange> &exchanges_;
    bool open_ = false;
};

class FuzzGsmUi : public GsmUi {
  public:
    FuzzGsmUi(unsigned pressAt, bool confirm, bool validPin)
        : pressAt_(pressAt), confirm_(confirm), pin_(validPin ? "1234" : "12a") {}

    void SetStep(GsmStep step, StepState) override { Check(step); }
    void SetStepCaption(GsmStep step, const std::string &caption) override {
        captions[Check(step)] = caption;
    }
    void SetPhase(GsmPhase p) override { phases.push_back(p); }
    void ShowMessage(GsmMessage m, const std::string & /*note*/) override { messages.push_back(m); }
    bool ConfirmCancel() override {
        if (!requestTaken_) {
            std::abort(); // asked without a press of the button
        }
        requestTaken_ = false;
        cancelled = cancelled || confirm_;
        return confirm_;
    }
    bool TakeCancelRequest() override {
        requestTaken_ = ++checks_ == pressAt_;
        return requestTaken_;
    }
    void PumpEvents() override {}
    void FocusPin() override {}
    const std::string &pin() const { return pin_; }

    std::string captions[kGsmStepCount];
    std::vector<GsmPhase> phases;
    std::vector<GsmMessage> messages;
    bool cancelled = false;

  private:
    static int Check(GsmStep step) {
        const int s = static_cast<int>(step);
        if (s < 0 || s >= kGsmStepCount) {
            std::abort();
        }
        return s;
    }

    unsigned pressAt_;
    unsigned checks_ = 0;
    bool confirm_;
    bool requestTaken_ = false;
    std::string pin_;
};

// A read that succeeded holds, for each data request, the 32 bytes of each of
// the eight answers that followed it.
void CheckReceivedImage(const std::vector<FuzzPort::Exchange> &exchanges,
                        const ParameterImage &image) {
    int packet = 0;
    for (const FuzzPort::Exchange &e : exchanges) {
        if (e.written.size() != proto::kDataRequestLen || e.written.compare(0, 4, "?DAT") != 0) {
            continue;
        }
        if (static_cast<std::uint8_t>(e.written[4]) != GsmLink::kBlocksPerPacket * packet ||
            e.delivered.size() < GsmLink::kPacketAnswerLen) {
            std::abort();
        }
        for (int k = 0; k < GsmLink::kBlocksPerPacket; ++k) {
            const std::size_t block =
                static_cast<std::size_t>(GsmLink::kBlocksPerPacket * packet + k);
            const char *answer =
                e.delivered.data() + proto::kDataAnswerLen * static_cast<std::size_t>(k);
            if (std::memcmp(image.data() + proto::kBlockSize * block, answer + 4,
                            proto::kBlockSize) != 0) {
                std::abort();
            }
        }
        ++packet;
    }
    if (packet != GsmLink::kPacketCount) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t flags = in.Byte();
    const unsigned pressAt = static_cast<unsigned>(in.Byte()) << 8 | in.Byte();
    const int authDelay = kMinAuthDelay + in.Byte() % (kMaxAuthDelay - kMinAuthDelay + 1);
    const GsmMode mode = (flags & 1) != 0 ? GsmMode::Read : GsmMode::Write;
    const bool readBack = mode == GsmMode::Write && (flags & 2) != 0;

    VirtualClock clock;
    FuzzGsmUi ui(pressAt, (flags & 4) != 0, (flags & 8) != 0);
    int openPorts = 0;
    std::vector<FuzzPort::Exchange> exchanges;
    const PortFactory ports = [&]() -> std::unique_ptr<SerialPort> {
        return std::make_unique<FuzzPort>(in, clock, openPorts, exchanges);
    };
    static ParameterImage image;
    static const ParameterImage original = DefaultImage();
    image = original;
    GsmReadBack back;
    const GsmInputs inputs{ui.pin(), [] { return std::string("600100200"); },
                           [] { return std::string("7305"); }};
    const bool result =
        RunGsm(ports, clock, ui, mode, 1, authDelay, inputs, image, readBack ? &back : nullptr);

    if (openPorts != 0 || ui.phases.empty() || ui.phases.front() != GsmPhase::Opening ||
        ui.phases.back() != GsmPhase::Finished) {
        std::abort(); // the port left open or the run not finished
    }
    for (const GsmStep s :
         {GsmStep::Network, GsmStep::Call, GsmStep::Authorisation, GsmStep::Exchange}) {
        if (!ui.captions[static_cast<int>(s)].empty() &&
            ui.captions[static_cast<int>(s)] != StepCaption(s)) {
            std::abort(); // a spinner left behind
        }
    }
    if (ui.messages.size() > 1 ||
        result != (ui.messages.size() == 1 && ui.messages[0] == GsmMessage::Succeeded) ||
        (ui.messages.empty() && !ui.cancelled)) {
        std::abort();
    }
    // Start pause, PIN and registration, 300 dial polls, the authorisation,
    // 32 packets of at most 50 polls each way and the end of the call take far
    // less than ten minutes.
    if (clock.Tick() > 600000) {
        std::abort();
    }
    if (mode == GsmMode::Write && image != original) {
        std::abort();
    }
    if (mode == GsmMode::Read && result) {
        CheckReceivedImage(exchanges, image);
    }
    return 0;
}
