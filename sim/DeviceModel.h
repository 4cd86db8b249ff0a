// The devices at the far end of the serial line, as one model fed bytes and
// time: the TEKO-8 cable programmer, which echoes every byte it receives, and
// the ZRK-71 terminal behind it with its 8192 parameter bytes and 64 KiB of
// firmware memory. Bytes travel at line rate in both directions: an answer
// becomes readable only once its bytes have been transmitted. The terminal's
// request handling (Dispatch, Command) is kept apart from the line and the
// echo; the programmer's GSM modem (GsmModem) shares the line and fronts the
// same terminal's parameters over a data call.
#pragma once

#include "core/config/ParameterImage.h"
#include "sim/GsmModem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zrk71::sim {

// Fault switches; the defaults give a healthy terminal in normal mode.
struct Faults {
    bool programmerAbsent = false; // nothing comes back, not even the echo
    bool terminalAbsent = false;   // the programmer echoes, nobody answers
    bool bootMode = false;         // the terminal runs its boot loader
    std::string deviceType = "ZRK-71/02 ";
    std::string version = "V2.04";
    std::string bootVersion = "B1.3";
    bool badBootCheck = false;        // boot-loader answer with a wrong check byte
    int silentFromBlock = -1;         // data and update blocks from N on: no echo, no answer
    int terminalSilentFromBlock = -1; // data and update blocks from N on: the echo, no answer
    int badCheckAtBlock = -1;         // data answer of block N with a wrong check byte
    int nakAtBlock = -1;              // data frame of block N answered "NAK"
    int corruptBlock = -1;            // block N is stored with its first byte inverted
    int wrongStatusCommand = -1;      // this command code is answered with wrongStatus
    int wrongStatusBlock = -1;        // for 0xFE only this block index (address / 128); -1 all
    std::uint8_t wrongStatus = 0x22;
    int ignoreCommand = -1;        // this command code gets no answer (only the echo)
    int garbageBytes = 0;          // noise bytes ahead of every terminal answer
    unsigned answerDelayUs = 1000; // the terminal's time to act on a request
};

class DeviceModel {
  public:
    static constexpr std::size_t kFirmwareSize = 65536;

    explicit DeviceModel(Faults faults = {}, unsigned baud = 19200);
    DeviceModel(const DeviceModel &) = delete;
    DeviceModel &operator=(const DeviceModel &) = delete;

    Faults &faults() { return faults_; }
    GsmModem &modem() { return modem_; }

    // Bytes the PC wrote at nowUs (microseconds on the model's time line).
    void Receive(const std::uint8_t *bytes, std::size_t count, std::uint64_t nowUs);
    // Moves into out at most cap bytes whose transmission ended by nowUs.
    std::size_t Take(std::uint8_t *out, std::size_t cap, std::uint64_t nowUs);
    // A purge on the PC side: drops what has already arrived.
    void DiscardArrived(std::uint64_t nowUs);
    // The line went down: everything in flight is lost.
    void DiscardAll();
    // When the next byte becomes readable; UINT64_MAX when none is in flight.
    std::uint64_t NextReadyUs() const;

    ParameterImage &params() { return params_; }
    std::array<std::uint8_t, kFirmwareSize> &firmware() { return firmware_; }
    bool InBootMode() const { return faults_.bootMode; }

    // What the terminal has seen, for tests.
    struct Counters {
        int identifies = 0;
        int bootQueries = 0;
        int dataFrames = 0;
        int dataRequests = 0;
        int updateStarts = 0;
        int updatePatterns = 0;
        int updateEnds = 0;
        std::vector<std::uint16_t> updateAddresses;
    };
    const Counters &counters() const { return counters_; }

    // Called after a data frame changed the parameter bytes.
    std::function<void()> onParamsChanged;

    std::uint64_t ByteTimeUs() const { return byteTimeUs_; }

    // The model's time line from a millisecond tick counter that may wrap:
    // microseconds since the first tick seen, always increasing.
    std::uint64_t TimeOfTick(std::uint32_t tickMs);

  private:
    friend class GsmModem;

    // A data frame's 32 bytes into the parameters, cable or GSM alike.
    void StoreBlock(int block, const std::uint8_t *data);
    void Emit(std::uint8_t byte, std::uint64_t earliestUs);
    void Answer(const std::vector<std::uint8_t> &bytes, std::uint64_t atUs);
    void Parse();
    void Dispatch(const std::vector<std::uint8_t> &req, std::uint64_t atUs);
    void Command(std::uint8_t code, const std::uint8_t *payload, std::size_t length,
                 std::uint64_t atUs);
    static std::vector<std::uint8_t> AnswerFrame(std::uint8_t code, const std::uint8_t *payload,
                                                 std::size_t length);

    struct Timed {
        std::uint64_t readyUs;
        std::uint8_t byte;
    };

    Faults faults_;
    std::uint64_t byteTimeUs_;
    std::uint64_t inLineFreeUs_ = 0;  // PC to programmer
    std::uint64_t outLineFreeUs_ = 0; // programmer to PC
    std::deque<Timed> out_;
    std::vector<std::uint8_t> pending_;   // request bytes not yet framed
    std::vector<std::uint64_t> arrivals_; // when each of them arrived
    ParameterImage params_;
    std::array<std::uint8_t, kFirmwareSize> firmware_{};
    Counters counters_;
    bool tickSeen_ = false;
    std::uint32_t lastTick_ = 0;
    std::uint64_t tickTimeUs_ = 0;
    GsmModem modem_{*this};
};

} // namespace zrk71::sim
