/*
 * Simulates the GSM modem that shares the serial line with the cable. Accepts decides whether a
 * byte is AT command input or, during a call, data carried to a remote terminal that reads and
 * writes the owner's parameter image. Everything delayed is scheduled in events_ and run in time
 * order by Advance, which the owner calls before judging a byte and before reading output:
 * replies, dial results, escape guards and bytes crossing the call. dialToken_, callToken_ and
 * escapeToken_ are bumped when an attempt, call or escape sequence ends, and each scheduled event
 * checks its token, so stale events do nothing. All output reaches the PC through owner_.Emit.
 */
#include "sim/GsmModem.h"

#include "core/config/ParameterImage.h"
#include "core/link/Class_protocol_zrk71.h"
#include "sim/DeviceModel.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

namespace zrk71::sim {

using namespace proto;

namespace {

constexpr std::uint64_t kMs = 1000;
// 8N1 over the data call: ten bits per byte.
constexpr std::uint64_t kCallByteUs =
    (10ULL * 1000000ULL + GsmModem::kCallBaud - 1) / GsmModem::kCallBaud;
// Command lines keep at most this many characters; the rest are dropped until the carriage return.
constexpr std::size_t kMaxLine = 80;

// An empty prefix never matches, so an empty silentTo silences nothing.
bool Begins(const std::string &text, const std::string &prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

std::string Upper(std::string text) {
    for (char &c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Strips only trailing spaces, such as the padding of the device type.
std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace

GsmModem::GsmModem(DeviceModel &owner) : owner_(owner) {}

void GsmModem::At(std::uint64_t us, std::function<void(std::uint64_t)> event) {
    events_.emplace(us, std::move(event));
}

// The event is moved out and erased before it runs, so an event it schedules at or before nowUs
// still runs in this loop. Each event receives its own scheduled time, not nowUs.
void GsmModem::Advance(std::uint64_t nowUs) {
    while (!events_.empty() && events_.begin()->first <= nowUs) {
        const auto it = events_.begin();
        const std::uint64_t at = it->first;
        const auto event = std::move(it->second);
        events_.erase(it);
        event(at);
    }
}

std::uint64_t GsmModem::NextEventUs() const {
    return events_.empty() ? std::numeric_limits<std::uint64_t>::max() : events_.begin()->first;
}

// Scheduled replies and a partly typed command are lost. A dial or call in progress is ended
// through HangUp.
void GsmModem::LineDown() {
    events_.clear();
    line_.clear();
    collecting_ = false;
    plusCount_ = 0;
    if (mode_ != Mode::Command) {
        HangUp();
    }
}

// Online, every byte is call data. A byte during dialling abandons the dial, since the bumped
// token voids the pending result, and then counts as command input. Outside a command line, the
// modem takes a byte only while the cable parser is idle, and only 'A' or 'a' starts a line. A
// lone '+' is swallowed there. Once a line has begun, every byte up to the carriage return goes to
// the modem.
bool GsmModem::Accepts(std::uint8_t byte, std::uint64_t atUs, bool cableIdle) {
    switch (mode_) {
    case Mode::Online:
        DataByte(byte, atUs);
        return true;
    case Mode::Dialling:
        // Any byte ends the dial attempt, then counts as command input.
        ++dialToken_;
        mode_ = Mode::Command;
        break;
    case Mode::Command:
    case Mode::CallCommand:
        break;
    }
    if (!collecting_) {
        if (!cableIdle) {
            return false;
        }
        if (byte == '+') {
            return true; // an escape outside a call: nothing to leave
        }
        if (byte != 'A' && byte != 'a') {
            return false;
        }
        collecting_ = true;
    }
    CommandByte(byte, atUs);
    return true;
}

void GsmModem::CommandByte(std::uint8_t byte, std::uint64_t atUs) {
    if (faults_.echo && !faults_.silent) {
        owner_.Emit(byte, atUs);
    }
    // The carriage return ends the line; line feeds are dropped, and characters beyond kMaxLine
    // are dropped too.
    if (byte == '\r') {
        collecting_ = false;
        const std::string line = line_;
        line_.clear();
        Command(line, atUs);
        return;
    }
    if (byte != '\n' && line_.size() < kMaxLine) {
        line_ += static_cast<char>(byte);
    }
}

void GsmModem::Reply(const std::string &text, std::uint64_t atUs, unsigned delayMs) {
    // "OK" goes out as six bytes, "\r\nOK\r\n", all handed to Emit at the scheduled time, which
    // spaces them at line rate.
    const std::string bytes = "\r\n" + text + "\r\n";
    At(atUs + delayMs * kMs, [this, bytes](std::uint64_t at) {
        for (const char c : bytes) {
            owner_.Emit(static_cast<std::uint8_t>(c), at);
        }
    });
}

std::string GsmModem::SimState() const {
    // An accepted PIN overrides the configured SIM state.
    return simStateNow_.empty() ? faults_.simState : simStateNow_;
}

bool GsmModem::Registered(std::uint64_t atUs) const {
    if (SimState() != "READY" || faults_.neverRegisters) {
        return false;
    }
    // A SIM that was ready from the start counts as registered at once. After a PIN entry,
    // registration comes registerMs after the PIN reply. For example, a PIN at 1,000,000 µs with
    // pinReplyMs 500 and registerMs 3000 gives a readyAt of 1,500,000 µs and registration from
    // 4,500,000 µs.
    return !pinAccepted_ || atUs >= readyAtUs_ + faults_.registerMs * kMs;
}

void GsmModem::Command(const std::string &line, std::uint64_t atUs) {
    // Every line is logged, silenced ones included.
    log_.commands.push_back(line);
    if (faults_.silent || Begins(line, faults_.silentTo)) {
        return;
    }
    // Commands are matched upper-cased, but the PIN and the dialled number come from the line as
    // typed.
    const std::string command = Upper(line);
    const unsigned delay = faults_.replyMs;
    if (command == "AT") {
        Reply("OK", atUs, delay);
    } else if (command == "ATE0" || command == "ATE1") {
        faults_.echo = command == "ATE1";
        Reply("OK", atUs, delay);
    } else if (command == "AT+CPIN?") {
        Reply("+CPIN: " + SimState() + "\r\n\r\nOK", atUs, delay);
    } else if (Begins(command, "AT+CPIN=")) {
        if (SimState() != "SIM PIN") {
            Reply("ERROR", atUs, delay);
        } else if (line.substr(8) == faults_.pin) {
            simStateNow_ = "READY";
            pinAccepted_ = true;
            readyAtUs_ = atUs + faults_.pinReplyMs * kMs;
            Reply("OK", atUs, faults_.pinReplyMs);
        } else {
            // A wrong PIN keeps the SIM waiting for its PIN.
            Reply("+CME ERROR: 16", atUs, faults_.pinReplyMs);
        }
    } else if (command == "AT+CREG?") {
        // The state is 1 when registered at home, 5 when roaming, 2 when the SIM is ready but not
        // yet registered, and 0 otherwise.
        const char *state = "0";
        if (Registered(atUs)) {
            state = faults_.roaming ? "5" : "1";
        } else if (SimState() == "READY") {
            state = "2";
        }
        Reply(std::string("+CREG: 0,") + state + "\r\n\r\nOK", atUs, delay);
    } else if (Begins(command, "ATD")) {
        if (mode_ == Mode::CallCommand) {
            Reply("ERROR", atUs, delay);
        } else {
            Dial(line.substr(3), atUs);
        }
    } else if (command == "ATH" || command == "ATH0") {
        // Always answered OK and counted, even with no call.
        if (InCall()) {
            HangUp();
        }
        ++log_.hangUps;
        Reply("OK", atUs, delay);
    } else if (command == "ATO" && mode_ == Mode::CallCommand) {
        mode_ = Mode::Online;
        Reply("CONNECT 9600", atUs, delay);
    } else {
        Reply("ERROR", atUs, delay);
    }
}

void GsmModem::Dial(const std::string &number, std::uint64_t atUs) {
    log_.dialled.push_back(number);
    number_ = number;
    mode_ = Mode::Dialling;
    const int token = ++dialToken_;
    // With a silent dial the modem stays in Dialling until a byte arrives.
    if (faults_.dialSilent) {
        return;
    }
    At(atUs + faults_.dialMs * kMs, [this, token](std::uint64_t at) {
        // A later dial, a hang-up or a typed byte has bumped the token.
        if (token != dialToken_ || mode_ != Mode::Dialling) {
            return; // the attempt was given up
        }
        std::string answer = faults_.dialAnswer;
        if (answer.empty()) {
            // Without a scripted answer, registration at the moment the dial ends decides the
            // result.
            answer = Registered(at) ? "CONNECT 9600" : "NO CARRIER";
        }
        const std::string bytes = "\r\n" + answer + "\r\n";
        for (const char c : bytes) {
            owner_.Emit(static_cast<std::uint8_t>(c), at);
        }
        if (answer != "CONNECT 9600") {
            mode_ = Mode::Command;
            return;
        }
        mode_ = Mode::Online;
        // A new call token voids any outgoing call bytes still scheduled from an earlier call.
        ++callToken_;
        callInFreeUs_ = callOutFreeUs_ = at;
        callRx_.clear();
        authorised_ = false;
        framesInPacket_ = 0;
        packetBad_ = false;
        plusCount_ = 0;
    });
}

void GsmModem::HangUp() {
    mode_ = Mode::Command;
    // Bumping all three tokens cancels a pending dial result, outgoing call bytes and an escape
    // guard.
    ++callToken_;
    ++dialToken_;
    ++escapeToken_;
    callRx_.clear();
    authorised_ = false;
}

void GsmModem::DataByte(std::uint8_t byte, std::uint64_t atUs) {
    // "+++" then silence for the guard time leaves data mode; any byte in
    // between keeps the call in data mode.
    const int token = ++escapeToken_;
    // Each byte bumps escapeToken_, so the guard armed by the third '+' fires only if nothing
    // follows within escapeGuardMs. A fourth '+' makes the count 4 and arms no new guard. The '+'
    // bytes themselves still reach the terminal.
    plusCount_ = byte == '+' ? plusCount_ + 1 : 0;
    if (plusCount_ == 3) {
        At(atUs + faults_.escapeGuardMs * kMs, [this, token](std::uint64_t at) {
            if (token != escapeToken_ || mode_ != Mode::Online) {
                return;
            }
            mode_ = Mode::CallCommand;
            plusCount_ = 0;
            ++log_.escapes;
            Reply("OK", at, 0);
        });
    }
    // The byte crosses the data call at its rate, then the terminal reads it.
    callInFreeUs_ = std::max(atUs, callInFreeUs_) + kCallByteUs;
    callRx_ += static_cast<char>(byte);
    Terminal(callInFreeUs_ + faults_.callLatencyMs * kMs);
}

bool GsmModem::Silent(const char *request) const { return Begins(request, faults_.silentTo); }

std::string GsmModem::AccessCode() const {
    // The code is chosen in this order: an entry keyed by the last nine characters of the dialled
    // number, then accessCode, then the four bytes at img::kIoCode in the parameter image.
    if (number_.size() >= 9) {
        const auto own = faults_.codeForNumber.find(number_.substr(number_.size() - 9));
        if (own != faults_.codeForNumber.end()) {
            return own->second;
        }
    }
    if (!faults_.accessCode.empty()) {
        return faults_.accessCode;
    }
    const auto *code = owner_.params_.data() + img::kIoCode;
    return std::string(reinterpret_cast<const char *>(code), 4);
}

// The remote terminal's reading of what came over the call.
void GsmModem::Terminal(std::uint64_t atUs) {
    // A prefix that matches only partly means waiting for more bytes. A first byte that starts no
    // known request is dropped, one byte at a time.
    static const char *const kRequests[] = {"?DEV", "?VER", "IO=", "!DAT", "?DAT"};
    for (;;) {
        if (callRx_.empty()) {
            return;
        }
        bool partial = false;
        const char *request = nullptr;
        for (const char *r : kRequests) {
            const std::size_t n = std::min(callRx_.size(), std::strlen(r));
            if (callRx_.compare(0, n, r, n) == 0) {
                if (n == std::strlen(r)) {
                    request = r;
                } else {
                    partial = true;
                }
            }
        }
        if (request == nullptr) {
            if (partial) {
                return; // wait for the rest of the request
            }
            callRx_.erase(0, 1); // not the start of anything the terminal knows
            continue;
        }
        std::size_t need = std::strlen(request);
        if (std::strcmp(request, "IO=") == 0) {
            // "IO=" is followed by four code bytes.
            need = 7;
        } else if (std::strcmp(request, "!DAT") == 0) {
            need = kDataFrameLen;
        } else if (std::strcmp(request, "?DAT") == 0) {
            need = kDataRequestLen;
        }
        if (callRx_.size() < need) {
            return;
        }
        const std::string req = callRx_.substr(0, need);
        callRx_.erase(0, need);
        const auto *bytes = reinterpret_cast<const std::uint8_t *>(req.data());
        if (req == "?DEV") {
            const std::string type = faults_.devAnswer.empty()
                                         ? TrimRight(owner_.faults_.deviceType)
                                         : faults_.devAnswer;
            Answer(type, "?DEV", atUs);
        } else if (req == "?VER") {
            Answer(faults_.verAnswer.empty() ? owner_.faults_.version : faults_.verAnswer, "?VER",
                   atUs);
        } else if (req[0] == 'I') {
            // Each "IO=" sets authorisation anew, so a wrong code revokes an earlier right one.
            authorised_ = req.substr(3) == AccessCode();
            Answer(authorised_ ? "ACK" : "NAK", "IO=", atUs);
        } else if (!authorised_) {
            // Data frames and requests before authorisation are consumed without an answer.
            continue; // no data before the access code
        } else if (req[0] == '!') {
            DataFrame(bytes, atUs);
        } else {
            DataRequest(bytes, atUs);
        }
    }
}

void GsmModem::Answer(const std::string &bytes, const char *request, std::uint64_t atUs) {
    if (Silent(request)) {
        return;
    }
    const std::uint64_t start = atUs + faults_.terminalMs * kMs;
    // An answer is split only when splitAt falls strictly inside it. The second part follows after
    // splitGapMs, and with a gap of zero or less it is never sent.
    if (faults_.splitAnswerOf != request || faults_.splitAt <= 0 ||
        static_cast<std::size_t>(faults_.splitAt) >= bytes.size()) {
        OverCall(bytes, start);
        return;
    }
    const auto at = static_cast<std::size_t>(faults_.splitAt);
    OverCall(bytes.substr(0, at), start);
    if (faults_.splitGapMs > 0) {
        OverCall(bytes.substr(at), start + faults_.splitGapMs * kMs);
    }
}

// Bytes from the terminal cross the call at its rate and reach the modem,
// which passes them on to the PC.
void GsmModem::OverCall(const std::string &bytes, std::uint64_t startUs) {
    if (bytes.empty()) {
        return;
    }
    // Each byte occupies the call for kCallByteUs after the previous outgoing byte, then takes
    // callLatencyMs to reach the modem. One event at the first byte's time emits them all, each
    // with its own time.
    std::vector<std::uint64_t> times;
    times.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        callOutFreeUs_ = std::max(startUs, callOutFreeUs_) + kCallByteUs;
        times.push_back(callOutFreeUs_ + faults_.callLatencyMs * kMs);
    }
    const int token = callToken_;
    At(times.front(), [this, token, bytes, times](std::uint64_t) {
        if (token != callToken_) {
            return; // the call ended meanwhile
        }
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            owner_.Emit(static_cast<std::uint8_t>(bytes[i]), times[i]);
        }
    });
}

void GsmModem::DataFrame(const std::uint8_t *frame, std::uint64_t atUs) {
    const int block = frame[4];
    if (Sum8(frame, kDataFrameLen) == 0) {
        owner_.StoreBlock(block, frame + 5);
    } else {
        packetBad_ = true;
    }
    // Frames are counted in groups of eight, whatever their blocks. The packet is the last frame's
    // block divided by 8: blocks 8 to 15 give packet 1. A single bad sum in the group makes the
    // whole packet's answer "NAK".
    if (++framesInPacket_ < 8) {
        return;
    }
    const int packet = block / 8;
    ++log_.packetsWritten;
    const bool refused = packetBad_ || packet == faults_.refusedPacket;
    framesInPacket_ = 0;
    packetBad_ = false;
    // A silent packet still resets the group count.
    if (packet == faults_.silentPacket) {
        return;
    }
    Answer(refused ? "NAK" : faults_.ackAnswer, "!DAT", atUs);
}

void GsmModem::DataRequest(const std::uint8_t *request, std::uint64_t atUs) {
    // A damaged request is neither counted nor answered.
    if (Sum8(request, kDataRequestLen) != 0) {
        return;
    }
    const int first = request[4];
    const int packet = first / 8;
    ++log_.packetsRead;
    if (packet == faults_.silentPacket) {
        return;
    }
    std::string answer(static_cast<std::size_t>(faults_.leadingBytes), '\x55');
    for (int k = 0; k < 8; ++k) {
        // Block indices wrap at 256: a first block of 250 serves 250 to 255, then 0 and 1.
        const int block = (first + k) & 0xFF;
        std::uint8_t piece[kDataAnswerLen];
        piece[0] = 'D';
        piece[1] = 'A';
        piece[2] = 'T';
        piece[3] = static_cast<std::uint8_t>(block);
        std::memcpy(piece + 4, owner_.params_.data() + kBlockSize * static_cast<std::size_t>(block),
                    kBlockSize);
        // The check byte follows "DAT", the index and the block's bytes.
        piece[36] = CheckByte(piece, 36);
        if (packet == faults_.corruptPacket && k == faults_.corruptPiece) {
            piece[36] ^= 0x5A;
        }
        answer.append(reinterpret_cast<const char *>(piece), kDataAnswerLen);
    }
    answer.append(static_cast<std::size_t>(faults_.surplusBytes), '\x55');
    Answer(answer, "?DAT", atUs);
}

} // namespace zrk71::sim
