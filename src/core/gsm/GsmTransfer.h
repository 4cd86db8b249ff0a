// Remote programming over GSM: the AT dialogue that brings the programmer's
// modem onto the network, the dial and the authorisation with the remote
// terminal, the exchange of the image in 32 packets of eight blocks over the
// data call, and the end of the call.
#pragma once

#include "core/config/ParameterImage.h"
#include "core/gsm/GsmUi.h"
#include "core/link/PortSession.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zrk71 {

class Clock;
class SerialPort;

enum class GsmMode { Write = 1, Read = 2 };

// The pause before the authorisation, in tenths of a second.
inline constexpr int kMinAuthDelay = 10;
inline constexpr int kMaxAuthDelay = 30;

// Whether the "?VER" answer is a firmware the given device type (1 or 2) may
// be programmed with.
bool IsRemoteVersionAccepted(int deviceType, std::string_view answer);

// What a run is given when it starts: the SIM PIN, and where the module's
// phone number (9 digits, without +48) and access code come from, each asked
// once at the step that sends it (the window sends the module it shows at
// that moment).
struct GsmInputs {
    std::string pin;
    std::function<std::string()> phoneAtDial;
    std::function<std::string()> codeAtAuthorisation;
};

// One data call on an open port: the connection procedure, the exchange and
// the end of the call, with their fixed buffers.
class GsmLink {
  public:
    static constexpr std::size_t kBufferSize = 512;
    static constexpr int kPacketCount = 32;
    static constexpr int kBlocksPerPacket = 8;
    static constexpr std::size_t kPacketLen = 304;       // 8 data frames
    static constexpr std::size_t kPacketAnswerLen = 296; // 8 data answers

    GsmLink(SerialPort &port, Clock &clock, GsmUi &ui, int authDelay, const GsmInputs &inputs);

    // True when the terminal accepted the access code: the call is up, in data
    // mode. False otherwise, after the failure's message (none after a confirmed
    // cancel); a call that had connected has been ended.
    bool ConnectAndAuthorise();
    // True when all 32 packets were acknowledged.
    bool WriteImage(const ParameterImage &image);
    // The packets the terminal acknowledged in the last WriteImage: on a
    // failure they are in the terminal, the rest is not.
    int packetsWritten() const { return packetsWritten_; }
    // True when all 32 packets arrived valid; the packets received so far are in
    // image either way.
    bool ReadImage(ParameterImage &image);
    // Back to command mode with "+++" and hang up with "ATH"; the answers are
    // not examined.
    void EndCall();

    // The data frames of packet p back to back in the transmit buffer; 304.
    std::size_t BuildPacket(const ParameterImage &image, int p);
    const std::uint8_t *Tx() const { return tx_; }
    // 0 not identified, 1 "ZRK-71/01", 2 "ZRK-71/02".
    int deviceType() const { return deviceType_; }

  private:
    class CallCleanup;

    bool CheckModem();
    bool CheckSim();
    bool Register();
    bool Dial();
    bool Authorise();
    // Polls of the authorisation: Arrived once threshold bytes arrived,
    // TimedOut after 50 polls, Cancelled on a confirmed cancel.
    enum class Poll { Arrived, TimedOut, Cancelled };
    Poll PollAnswer(std::size_t threshold);
    // Polls of the exchange: true once threshold bytes arrived, false after 50
    // polls or a confirmed cancel.
    bool PollPacket(std::size_t threshold);

    void Send(std::string_view bytes);
    int Read(unsigned waitMs);
    int ModemCommand(std::string_view command, unsigned waitMs);
    bool Received(std::string_view text) const;
    bool Answered(std::string_view text) const;
    bool CancelConfirmed();
    void WaitPumping(unsigned ms);
    void Spinner(GsmStep step, int counter);
    void PlainCaption(GsmStep step);
    bool Fail(GsmStep step, GsmMessage message);
    void ShowProgress(int done);

    SerialPort &port_;
    Clock &clock_;
    GsmUi &ui_;
    int authDelay_;
    const GsmInputs &inputs_;
    std::uint8_t tx_[kBufferSize] = {};
    std::uint8_t rx_[kBufferSize] = {};
    int rxCount_ = 0;
    std::string answer_; // bytes of successive reads, any values
    int deviceType_ = 0;
    int packetsWritten_ = 0;
    bool pinEntered_ = false;
    bool connected_ = false;
};

// The read-back of a send in the same call: once all 32 packets were written,
// the image is read again; received tells whether all of it arrived.
struct GsmReadBack {
    ParameterImage image{};
    bool received = false;
};

// One run of the Connect button: open the port, the start pause, connect and
// authorise, the exchange of mode, the end of the call and its message, and
// the port closed on every path. In read mode the packets received land in
// image. A write that fails after the terminal acknowledged some packets says
// how many after its failure message. With readBack, a successful write is followed by a read into
// it before the call ends. True when the exchange succeeded (the write, whatever the read-back
// gave).
bool RunGsm(const PortFactory &factory, Clock &clock, GsmUi &ui, GsmMode mode, int portNumber,
            int authDelay, const GsmInputs &inputs, ParameterImage &image,
            GsmReadBack *readBack = nullptr);

} // namespace zrk71
