// The frame parsers and the cable exchanges against whatever the serial line
// delivers: the parsers take any received bytes and either accept a frame or
// leave the buffer as it was; the transfers, the query and the firmware update
// run against a port whose answers come from the input, and every one of them
// ends with its progress window closed, its port closed and a failed receive
// leaving the image untouched.
#include "FuzzInput.h"

#include "core/config/ParameterImage.h"
#include "core/link/CableTransfer.h"
#include "core/link/Class_protocol_zrk71.h"
#include "core/link/Clock.h"
#include "core/link/DeviceQuery.h"
#include "core/link/FirmwareUpdate.h"
#include "core/link/LinkUi.h"
#include "core/link/SerialPort.h"

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace zrk71;

namespace {

using fuzz::Input;

// Each read returns, optionally, the programmer's echo of the last request,
// then a chunk of the input whose length is the next input byte.
class FuzzPort : public SerialPort {
  public:
    FuzzPort(Input &in, Clock &clock, bool echo, int &openPorts)
        : in_(in), clock_(clock), echo_(echo), openPorts_(openPorts) {}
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
        if (!open_ || count < 0 || static_cast<std::size_t>(count) > sizeof last_) {
            std::abort(); // the link never writes more than its buffer
        }
        std::memcpy(last_, buf, static_cast<std::size_t>(count));
        lastCount_ = static_cast<std::size_t>(count);
        return 1;
    }
    int Read(std::uint8_t *buf, int capacity, unsigned waitMs) override {
        if (!open_ || capacity <= 0) {
            std::abort();
        }
        Wait(clock_, waitMs);
        const auto cap = static_cast<std::size_t>(capacity);
        std::size_t n = 0;
        if (echo_) {
            n = lastCount_ < cap ? lastCount_ : cap;
            std::memcpy(buf, last_, n);
            lastCount_ = 0;
        }
        const std::size_t chunk = in_.Byte();
        n += in_.Take(buf + n, chunk < cap - n ? chunk : cap - n);
        return static_cast<int>(n);
    }
    int Purge() override { return open_ ? 1 : 0; }
    bool IsOpen() const override { return open_; }

  private:
    Input &in_;
    Clock &clock_;
    bool echo_;
    int &openPorts_;
    bool open_ = false;
    std::uint8_t last_[proto::kLinkBufferSize] = {};
    std::size_t lastCount_ = 0;
};

class FuzzUi : public LinkUi {
  public:
    explicit FuzzUi(Input &in) : in_(in) {}
    Answer Ask(int) override { return in_.Byte() & 1 ? Answer::Yes : Answer::No; }
    void ShowProgress() override {
        if (shown) {
            std::abort(); // shown twice without closing
        }
        shown = true;
    }
    void SetProgress(int position) override {
        if (!shown || position < 0 || position > 100) {
            std::abort();
        }
    }
    void HideCancel() override {}
    void CloseProgress() override {
        if (!shown) {
            std::abort();
        }
        shown = false;
    }
    void PumpEvents() override {}
    bool TakeCancelRequest() override { return (in_.Byte() & 0x0F) == 0x0F; }

    bool shown = false;

  private:
    Input &in_;
};

// A parser either accepts the frame or leaves the buffer as it was.
void CheckParser(std::size_t (*parse)(std::uint8_t *, std::size_t), std::size_t length,
                 const std::uint8_t *data, std::size_t size) {
    std::uint8_t rx[proto::kLinkBufferSize];
    std::memset(rx, 0xA5, sizeof rx);
    const std::size_t received = size < sizeof rx ? size : sizeof rx;
    std::memcpy(rx, data, received);
    std::uint8_t before[sizeof rx];
    std::memcpy(before, rx, sizeof rx);
    const std::size_t got = parse(rx, received);
    if (got != 0 && got != length) {
        std::abort();
    }
    if (got == 0 && std::memcmp(rx, before, sizeof rx) != 0) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    CheckParser(ParseIdentify, proto::kRecordSize, data, size);
    CheckParser(ParseBootQuery, proto::kBootVersionLen, data, size);
    CheckParser(ParseDataAnswer, proto::kBlockSize, data, size);

    Input in(data, size);
    const std::uint8_t mode = in.Byte();
    VirtualClock clock;
    FuzzUi ui(in);
    int openPorts = 0;
    const PortFactory ports = [&]() -> std::unique_ptr<SerialPort> {
        return std::make_unique<FuzzPort>(in, clock, (mode & 0x10) != 0, openPorts);
    };
    static ParameterImage image;
    switch (mode % 4) {
    case 0: {
        image.fill(0x5A);
        if (!ReceiveByCable(ports, 1, image, ui)) {
            for (const std::uint8_t b : image) {
                if (b != 0x5A) {
                    std::abort(); // a failed receive changed the image
                }
            }
        }
        break;
    }
    case 1:
        image = DefaultImage();
        SendByCable(ports, 1, image, ui);
        break;
    case 2: {
        const DeviceInfo info = QueryDevice(ports, 1);
        if (info.hardware.size() > proto::kDeviceTypeLen ||
            info.firmware.size() > proto::kVersionLen ||
            info.bootLoader.size() > proto::kBootVersionLen) {
            std::abort();
        }
        break;
    }
    case 3: {
        static FirmwareImage firmware;
        firmware.size = static_cast<std::size_t>(in.Byte()) * proto::kUpdateBlockSize;
        firmware.destination = (mode & 0x20) != 0 ? "ZRK-71/01 " : "ZRK-71/02 ";
        firmware.version = "V2.04";
        UpdateFirmware(ports, 1, firmware, ui);
        break;
    }
    }
    if (ui.shown || openPorts != 0) {
        std::abort(); // the progress window or the port left open
    }
    return 0;
}
