// The programmer's GSM modem and the remote terminal behind a data call, on
// the device model's line and time line. In command mode the modem takes AT
// command lines ended by CR (SIM state and PIN entry, registration, dial,
// hang-up); "CONNECT 9600" opens the data call, over which the terminal takes
// "?DEV", "?VER", "IO=" with its access code, packets of eight data frames
// (answered "ACK") and data requests (answered by eight data answers). "+++"
// followed by a pause returns to command mode with the call still up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zrk71::sim {

class DeviceModel;

// Fault switches; the defaults give a registered modem with a ready SIM and a
// healthy terminal that accepts the access code stored in its parameters.
struct GsmFaults {
    bool silent = false;   // the modem answers nothing, not even an echo
    bool echo = false;     // command lines are echoed as they arrive
    unsigned replyMs = 20; // the modem's time to answer a command
    std::string silentTo;  // a command beginning so ("AT+CREG?", "?DEV", "IO=") is not answered
    std::string simState = "READY"; // READY, SIM PIN, SIM PUK, SIM PIN2, SIM PUK2, PH_SIM PIN
    std::string pin = "1234";
    unsigned pinReplyMs = 800;   // the PIN entry's answer
    unsigned registerMs = 3000;  // from the PIN's acceptance to the registration
    bool neverRegisters = false; // +CREG: 0,2 (searching) for ever
    bool roaming = false;        // registered as +CREG: 0,5
    unsigned dialMs = 2000;      // from the dial command to its answer
    std::string dialAnswer;      // instead of CONNECT 9600: "BUSY", "NO CARRIER", "CONNECT 14400"
    bool dialSilent = false;     // the dial is never answered
    // The remote terminal.
    std::string devAnswer;  // "?DEV" answer; empty: the device type without its blank
    std::string verAnswer;  // "?VER" answer; empty: the firmware version
    std::string accessCode; // empty: the I/O access code in the terminal's parameters
    // Terminals of their own: a call to one of these numbers (nine digits,
    // without +48) reaches a terminal that accepts the code given here instead.
    std::map<std::string, std::string> codeForNumber;
    std::string ackAnswer = "ACK"; // a packet's acknowledgement
    std::string splitAnswerOf;    // "?DEV", "?VER", "IO=" or "!DAT": that answer comes in two parts
    int splitAt = 0;              // bytes in the first part
    unsigned splitGapMs = 300;    // pause before the rest; 0: the rest never comes
    int silentPacket = -1;        // packet N (0-31), written or requested, gets no answer
    int refusedPacket = -1;       // packet N written is answered "NAK"
    int corruptPacket = -1;       // the answer to packet N's request ...
    int corruptPiece = 4;         // ... has a wrong check byte in this data answer
    int leadingBytes = 0;         // extra bytes ahead of the eight data answers
    int surplusBytes = 0;         // extra bytes after them
    unsigned callLatencyMs = 20;  // one way over the data call
    unsigned terminalMs = 5;      // the remote terminal's time to act on a request
    unsigned escapeGuardMs = 500; // pause after "+++" before the modem leaves data mode
};

class GsmModem {
  public:
    static constexpr unsigned kCallBaud = 9600;

    explicit GsmModem(DeviceModel &owner);
    GsmModem(const GsmModem &) = delete;
    GsmModem &operator=(const GsmModem &) = delete;

    GsmFaults &faults() { return faults_; }

    // Offers a byte that reached the programmer at atUs; true when the modem
    // takes it (command line, data call), false when it is for the cable.
    // cableIdle: no cable request is half received.
    bool Accepts(std::uint8_t byte, std::uint64_t atUs, bool cableIdle);
    // Lets everything due by nowUs happen (answers, the dial's result, the
    // end of an escape pause).
    void Advance(std::uint64_t nowUs);
    // When something is next due; UINT64_MAX when nothing is.
    std::uint64_t NextEventUs() const;
    // Nobody holds the port any more: a call is ended, a half line dropped.
    void LineDown();

    bool InCall() const { return mode_ == Mode::Online || mode_ == Mode::CallCommand; }
    bool Online() const { return mode_ == Mode::Online; }

    // What the modem and the remote terminal have seen, for tests.
    struct Log {
        std::vector<std::string> commands; // AT lines, without CR
        std::vector<std::string> dialled;  // what followed ATD
        int escapes = 0;
        int hangUps = 0;
        int packetsWritten = 0;
        int packetsRead = 0;
    };
    const Log &log() const { return log_; }

  private:
    enum class Mode { Command, Dialling, Online, CallCommand };

    void At(std::uint64_t us, std::function<void(std::uint64_t)> event);
    void Reply(const std::string &text, std::uint64_t atUs, unsigned delayMs);
    void CommandByte(std::uint8_t byte, std::uint64_t atUs);
    void Command(const std::string &line, std::uint64_t atUs);
    void Dial(const std::string &number, std::uint64_t atUs);
    void HangUp();
    bool Registered(std::uint64_t atUs) const;
    std::string SimState() const;

    void DataByte(std::uint8_t byte, std::uint64_t atUs);
    void Terminal(std::uint64_t atUs);
    bool Silent(const char *request) const;
    void Answer(const std::string &bytes, const char *request, std::uint64_t atUs);
    void OverCall(const std::string &bytes, std::uint64_t startUs);
    void DataFrame(const std::uint8_t *frame, std::uint64_t atUs);
    void DataRequest(const std::uint8_t *request, std::uint64_t atUs);
    std::string AccessCode() const;

    DeviceModel &owner_;
    GsmFaults faults_;
    std::multimap<std::uint64_t, std::function<void(std::uint64_t)>> events_;
    Mode mode_ = Mode::Command;
    std::string line_;
    bool collecting_ = false;
    std::string simStateNow_; // empty: as the fault switch says
    bool pinAccepted_ = false;
    std::uint64_t readyAtUs_ = 0;
    int dialToken_ = 0;
    int callToken_ = 0;
    int escapeToken_ = 0;
    int plusCount_ = 0;
    std::uint64_t callInFreeUs_ = 0;
    std::uint64_t callOutFreeUs_ = 0;
    std::string callRx_; // bytes the remote terminal has received, not yet handled
    std::string number_; // the last number dialled, as it followed ATD
    bool authorised_ = false;
    int framesInPacket_ = 0;
    bool packetBad_ = false;
    Log log_;
};

} // namespace zrk71::sim
