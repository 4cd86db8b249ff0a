/*
 * Simulates the far end of the serial line as a model driven by bytes and time. Receive stamps
 * each PC byte with its arrival time at line rate and offers it to the GSM modem first. Bytes the
 * modem does not take go into pending_, where Parse frames them into requests, echoes them and
 * passes complete ones to Dispatch. Dispatch checks the sum, then either runs a framed Command or
 * serves a data frame or data request against params_. Outgoing bytes enter out_ only through
 * Emit, so out_ stays ordered by readyUs. Take, DiscardArrived and NextReadyUs read out_ after
 * advancing the modem's event clock.
 */
#include "sim/DeviceModel.h"

#include "core/link/Class_protocol_zrk71.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zrk71::sim {

using namespace proto;

// The byte time is ten bit times rounded up; at 19200 baud, (10,000,000 + 19,199) / 19,200 gives
// 521 µs per byte.
DeviceModel::DeviceModel(Faults faults, unsigned baud)
    : faults_(std::move(faults)),
      // 8N1: ten bits per byte.
      byteTimeUs_((10ULL * 1000000ULL + baud - 1) / baud), params_(DefaultImage()) {
    // Addresses that no update block writes read back 0xFF.
    firmware_.fill(0xFF);
}

// A byte starts no earlier than earliestUs and not before the previous outgoing byte has finished;
// readyUs is when its last bit ends. With 521 µs bytes and a free line, two bytes emitted at 1000
// become ready at 1521 and 2042.
void DeviceModel::Emit(std::uint8_t byte, std::uint64_t earliestUs) {
    const std::uint64_t start = std::max(earliestUs, outLineFreeUs_);
    outLineFreeUs_ = start + byteTimeUs_;
    out_.push_back({outLineFreeUs_, byte});
}

// Either absence switch drops the whole answer. Otherwise the noise bytes cycle through the
// five-entry table ahead of the payload, and everything is queued back to back from answerDelayUs
// after the request.
void DeviceModel::Answer(const std::vector<std::uint8_t> &bytes, std::uint64_t atUs) {
    if (faults_.terminalAbsent || faults_.programmerAbsent) {
        return;
    }
    const std::uint64_t start = atUs + faults_.answerDelayUs;
    static const std::uint8_t noise[] = {0x00, 0x55, 0xAA, 0xFF, 0x13};
    for (int i = 0; i < faults_.garbageBytes; ++i) {
        Emit(noise[i % 5], start);
    }
    for (const std::uint8_t b : bytes) {
        Emit(b, start);
    }
}

// Each byte lands one byte time after the later of nowUs and the previous byte's arrival, so a
// burst written at once is spread out. Advancing the modem first lets its events due by then run
// before the byte is judged. pending_.empty() tells the modem whether the cable is in the middle
// of a request. Parse runs after every byte, so a request is handled at its last byte's arrival.
void DeviceModel::Receive(const std::uint8_t *bytes, std::size_t count, std::uint64_t nowUs) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t arrived = std::max(nowUs, inLineFreeUs_) + byteTimeUs_;
        inLineFreeUs_ = arrived;
        modem_.Advance(arrived);
        if (modem_.Accepts(bytes[i], arrived, pending_.empty())) {
            continue;
        }
        pending_.push_back(bytes[i]);
        arrivals_.push_back(arrived);
        Parse();
    }
}

namespace {

// Only the overlapping length is compared, so a partial "!D" already matches "!DAT" and Parse
// waits for more bytes instead of dropping it.
bool Prefix(const std::vector<std::uint8_t> &v, const char *text) {
    const std::size_t n = std::min(v.size(), std::strlen(text));
    return std::memcmp(v.data(), text, n) == 0;
}

// The block index of a data request or frame, or of an update block; -1 for others.
int BlockOf(const std::vector<std::uint8_t> &req) {
    // Data frames and requests carry the block index in their fifth byte.
    if (req.size() > 4 && (req[0] == '!' || req[0] == '?') && req[1] == 'D') {
        return req[4];
    }
    if (req.size() > 4 && req[0] == kFrameStart && req[1] == kCmdUpdateBlock) {
        // An update block's address is big-endian in bytes 3 and 4.
        return ((req[3] << 8) | req[4]) / static_cast<int>(kUpdateBlockSize);
    }
    return -1;
}

} // namespace

// The programmer repeats each byte as it arrives; the model releases the
// echo of a request once the request is complete (with the times the bytes
// came in), so that a link that dies at a given block can swallow it.
void DeviceModel::Parse() {
    for (;;) {
        if (pending_.empty()) {
            return;
        }
        std::size_t need = 0;
        const std::uint8_t first = pending_[0];
        // A frame is start, code, length, payload and check byte, so it needs 4 + length bytes;
        // for example, length 5 needs 9. Until the length byte has arrived, 3 bytes are needed.
        if (first == kFrameStart) {
            need = pending_.size() >= 3 ? 4 + pending_[2] : 3;
        } else if (first == '!' && Prefix(pending_, "!DAT")) {
            need = kDataFrameLen;
        } else if (first == '?' && Prefix(pending_, "?DAT")) {
            need = kDataRequestLen;
        } else {
            // Not the start of any request: echoed and dropped.
            if (!faults_.programmerAbsent) {
                // A stray byte is echoed at its own arrival time.
                Emit(first, arrivals_[0]);
            }
            pending_.erase(pending_.begin());
            arrivals_.erase(arrivals_.begin());
            continue;
        }
        // Incomplete request: nothing is echoed yet, so a link that dies at this block can still
        // swallow it.
        if (pending_.size() < need) {
            return;
        }
        std::vector<std::uint8_t> req(pending_.begin(), pending_.begin() + need);
        const std::vector<std::uint64_t> times(arrivals_.begin(), arrivals_.begin() + need);
        pending_.erase(pending_.begin(), pending_.begin() + need);
        arrivals_.erase(arrivals_.begin(), arrivals_.begin() + need);
        // Answers are timed from the arrival of the request's last byte.
        const std::uint64_t atUs = times.back();
        const int block = BlockOf(req);
        if (block >= 0 && faults_.silentFromBlock >= 0 && block >= faults_.silentFromBlock) {
            continue; // the link is dead: no echo, no answer
        }
        if (!faults_.programmerAbsent) {
            for (std::size_t i = 0; i < req.size(); ++i) {
                Emit(req[i], times[i]);
            }
        }
        if (block >= 0 && faults_.terminalSilentFromBlock >= 0 &&
            block >= faults_.terminalSilentFromBlock) {
            continue; // the programmer still echoes; the terminal has gone quiet
        }
        Dispatch(req, atUs);
    }
}

// The length byte holds only the low 8 bits of length; the check byte covers every byte before it.
std::vector<std::uint8_t> DeviceModel::AnswerFrame(std::uint8_t code, const std::uint8_t *payload,
                                                   std::size_t length) {
    std::vector<std::uint8_t> frame;
    frame.reserve(4 + length);
    frame.push_back(kFrameStart);
    frame.push_back(code);
    frame.push_back(static_cast<std::uint8_t>(length));
    for (std::size_t i = 0; i < length; ++i) {
        frame.push_back(payload[i]);
    }
    frame.push_back(CheckByte(frame.data(), frame.size()));
    return frame;
}

// Block k is stored from byte k * kBlockSize. The inversion happens after the copy, so the stored
// image differs from what was sent. onParamsChanged fires on every store, whether from the cable
// or from a GSM data call.
void DeviceModel::StoreBlock(int block, const std::uint8_t *data) {
    std::uint8_t *at = params_.data() + kBlockSize * static_cast<std::size_t>(block);
    std::memcpy(at, data, kBlockSize);
    if (block == faults_.corruptBlock) {
        at[0] = static_cast<std::uint8_t>(~at[0]);
    }
    if (onParamsChanged) {
        onParamsChanged();
    }
}

void DeviceModel::Dispatch(const std::vector<std::uint8_t> &req, std::uint64_t atUs) {
    // A request passes only when Sum8 over all its bytes is zero. A damaged data frame gets "NAK";
    // damaged data requests and commands get no answer.
    if (Sum8(req.data(), req.size()) != 0) {
        if (req[0] == '!') {
            Answer({'N', 'A', 'K'}, atUs);
        }
        return; // a damaged request is ignored
    }
    if (req[0] == kFrameStart) {
        Command(req[1], req.data() + 3, req[2], atUs);
        return;
    }
    const int block = req[4];
    // In boot mode, data frames and requests have already been echoed by Parse but get no answer.
    if (faults_.bootMode) {
        return; // the boot loader knows no data frames
    }
    if (req[0] == '!') {
        ++counters_.dataFrames;
        // The frame is counted but not stored.
        if (block == faults_.nakAtBlock) {
            Answer({'N', 'A', 'K'}, atUs);
            return;
        }
        StoreBlock(block, req.data() + 5);
        Answer({'A', 'C', 'K'}, atUs);
        return;
    }
    ++counters_.dataRequests;
    // The answer is "DAT", the block index, the block's bytes and a check byte over all of them.
    std::vector<std::uint8_t> answer{'D', 'A', 'T', static_cast<std::uint8_t>(block)};
    answer.insert(answer.end(), params_.begin() + kBlockSize * block,
                  params_.begin() + kBlockSize * (block + 1));
    std::uint8_t check = CheckByte(answer.data(), answer.size());
    // The check byte is altered so that it no longer matches the bytes before it.
    if (block == faults_.badCheckAtBlock) {
        check ^= 0x5A;
    }
    answer.push_back(check);
    Answer(answer, atUs);
}

void DeviceModel::Command(std::uint8_t code, const std::uint8_t *payload, std::size_t length,
                          std::uint64_t atUs) {
    // An ignored command still got its echo in Parse.
    if (code == faults_.ignoreCommand) {
        return;
    }
    std::uint8_t status = kStatusOk;
    if (code == faults_.wrongStatusCommand) {
        // For the update block command, the block index is the address divided by 128. Any other
        // command, or wrongStatusBlock -1, takes wrongStatus on every request.
        const bool anyBlock = code != kCmdUpdateBlock || faults_.wrongStatusBlock < 0;
        const int block = length >= 2 ? ((payload[0] << 8) | payload[1]) / 128 : -1;
        if (anyBlock || block == faults_.wrongStatusBlock) {
            status = faults_.wrongStatus;
        }
    }
    std::vector<std::uint8_t> answer{status};
    switch (code) {
    case kCmdIdentify: {
        ++counters_.identifies;
        // In boot mode the answer is the boot status byte alone, and with a wrong status it is the
        // status byte alone. Otherwise a space-padded record follows, holding the device type and
        // the version truncated to their fields.
        if (faults_.bootMode) {
            answer[0] = kStatusBootMode;
            break;
        }
        if (status != kStatusOk) {
            break;
        }
        std::uint8_t record[kRecordSize];
        std::memset(record, ' ', sizeof record);
        std::memcpy(record, faults_.deviceType.data(),
                    std::min(faults_.deviceType.size(), kDeviceTypeLen));
        std::memcpy(record + kVersionOffset, faults_.version.data(),
                    std::min(faults_.version.size(), kVersionLen));
        const auto frame = AnswerFrame(kAnsIdentify, record, kRecordSize);
        answer.insert(answer.end(), frame.begin(), frame.end());
        break;
    }
    case kCmdBootQuery: {
        // Answered whatever the mode or status; the status byte still leads the frame.
        ++counters_.bootQueries;
        std::uint8_t version[kBootVersionLen];
        std::memset(version, ' ', sizeof version);
        std::memcpy(version, faults_.bootVersion.data(),
                    std::min(faults_.bootVersion.size(), kBootVersionLen));
        auto frame = AnswerFrame(kAnsBootQuery, version, kBootVersionLen);
        if (faults_.badBootCheck) {
            frame.back() ^= 0x5A;
        }
        answer.insert(answer.end(), frame.begin(), frame.end());
        break;
    }
    case kCmdUpdateStart:
        ++counters_.updateStarts;
        // Only an accepted start enters boot mode. From then on data frames go unanswered and
        // identify reports boot mode.
        if (status == kStatusOk) {
            faults_.bootMode = true; // the terminal hands over to its boot loader
        }
        break;
    case kCmdUpdatePattern:
        ++counters_.updatePatterns;
        break;
    case kCmdUpdateBlock: {
        // A block of the wrong length gets no answer and is not recorded.
        if (length != 2 + kUpdateBlockSize) {
            return;
        }
        const auto address = static_cast<std::uint16_t>((payload[0] << 8) | payload[1]);
        // The address is recorded even when the status is wrong, but bytes are written only with
        // an OK status. The copy is clipped at the end of firmware memory: address 0xFFF0 leaves
        // room for 16 bytes.
        counters_.updateAddresses.push_back(address);
        if (status == kStatusOk) {
            const std::size_t room = kFirmwareSize - address;
            std::memcpy(firmware_.data() + address, payload + 2,
                        std::min<std::size_t>(room, kUpdateBlockSize));
        }
        break;
    }
    case kCmdUpdateEnd:
        ++counters_.updateEnds;
        if (status == kStatusOk) {
            faults_.bootMode = false; // the new firmware starts
        }
        break;
    default:
        return; // unknown commands are not answered
    }
    Answer(answer, atUs);
}

// The 32-bit unsigned difference absorbs a wrap. For example, a last tick of 0xFFFFFFF0 and a new
// tick of 0x10 give 32 ms, which adds 32,000 µs. The first call returns the starting value of 0.
std::uint64_t DeviceModel::TimeOfTick(std::uint32_t tickMs) {
    if (tickSeen_) {
        tickTimeUs_ +=
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(tickMs - lastTick_)) * 1000;
    }
    tickSeen_ = true;
    lastTick_ = tickMs;
    return tickTimeUs_;
}

std::size_t DeviceModel::Take(std::uint8_t *out, std::size_t cap, std::uint64_t nowUs) {
    // The modem advances first, so its replies due by nowUs are already in out_. Reading stops at
    // the first byte that is not ready, since out_ is ordered.
    modem_.Advance(nowUs);
    std::size_t n = 0;
    while (n < cap && !out_.empty() && out_.front().readyUs <= nowUs) {
        out[n++] = out_.front().byte;
        out_.pop_front();
    }
    return n;
}

void DeviceModel::DiscardArrived(std::uint64_t nowUs) {
    modem_.Advance(nowUs);
    // Bytes still in transmission stay queued.
    while (!out_.empty() && out_.front().readyUs <= nowUs) {
        out_.pop_front();
    }
}

void DeviceModel::DiscardAll() {
    // LineDown also ends any call, and a request half received is lost with pending_.
    modem_.LineDown();
    out_.clear();
    pending_.clear();
    arrivals_.clear();
}

std::uint64_t DeviceModel::NextReadyUs() const {
    const std::uint64_t line =
        out_.empty() ? std::numeric_limits<std::uint64_t>::max() : out_.front().readyUs;
    // The earlier of the next readable byte and the modem's next event, so a caller that waits
    // until then does not miss bytes a modem event will emit.
    return std::min(line, modem_.NextEventUs());
}

} // namespace zrk71::sim
