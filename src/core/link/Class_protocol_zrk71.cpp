/*
 * Builds the terminal's frames, checks and unpacks its answers, and drives the cable exchanges.
 * Every frame ends with a check byte chosen so that all its bytes sum to 0 modulo 256, and the
 * parsers test answers the same way. CableLink keeps one transmit buffer and one receive buffer.
 * Each of its methods builds a request into tx_, records its length in txCount_ and calls
 * Exchange, so RequestLength, Received, StatusIs and Acknowledged all describe the last exchange.
 */
#include "core/link/Class_protocol_zrk71.h"

#include "core/link/SerialPort.h"

#include <cstring>

namespace zrk71 {

using namespace proto;

std::uint8_t Sum8(const std::uint8_t *bytes, std::size_t count) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += bytes[i];
    }
    return static_cast<std::uint8_t>(sum & 0xFF);
}

std::uint8_t CheckByte(const std::uint8_t *bytes, std::size_t count) {
    // Example: the bytes FC 01 00 sum to 0xFD, so the check byte is 0x03, and the four bytes then
    // sum to 0x100, which is 0 modulo 256.
    return static_cast<std::uint8_t>((256 - Sum8(bytes, count)) & 0xFF);
}

std::size_t BuildCommand(std::uint8_t code, const std::uint8_t *payload, std::size_t length,
                         std::uint8_t *out) {
    out[0] = kFrameStart;
    out[1] = code;
    out[2] = static_cast<std::uint8_t>(length);
    if (length > 0) {
        std::memcpy(out + 3, payload, length);
    }
    out[3 + length] = CheckByte(out, 3 + length);
    return 4 + length;
}

std::size_t BuildDataFrame(const std::uint8_t *data32, std::uint8_t block, std::uint8_t *out) {
    out[0] = '!';
    out[1] = 'D';
    out[2] = 'A';
    out[3] = 'T';
    out[4] = block;
    std::memcpy(out + 5, data32, kBlockSize);
    out[37] = CheckByte(out, 37);
    return kDataFrameLen;
}

std::size_t BuildDataRequest(std::uint8_t block, std::uint8_t *out) {
    out[0] = '?';
    out[1] = 'D';
    out[2] = 'A';
    out[3] = 'T';
    out[4] = block;
    out[5] = CheckByte(out, 5);
    return kDataRequestLen;
}

namespace {

// Status at 4, answer frame at 5 .. 5 + 3 + length (check byte last).
std::size_t ParseCommandAnswer(std::uint8_t *rx, std::size_t received, std::uint8_t answerCode,
                               std::size_t length) {
    const std::size_t frameLen = 4 + length;
    // For the identification record, a length of 32 gives a 36-byte frame, so at least 41 bytes
    // must have arrived: 4 of echo, the status byte and the frame.
    if (received < 5 + frameLen) {
        return 0;
    }
    // Only the answer frame must sum to 0; the echo and the status byte are not part of that sum.
    if (Sum8(rx + 5, frameLen) != 0 || rx[4] != kStatusOk || rx[5] != kFrameStart ||
        rx[6] != answerCode || rx[7] != length) {
        return 0;
    }
    // memmove because source and destination overlap. The payload starts at 8, after the 4-byte
    // echo, the status, the start byte, the code and the length.
    std::memmove(rx, rx + 8, length);
    return length;
}

} // namespace

std::size_t ParseIdentify(std::uint8_t *rx, std::size_t received) {
    return ParseCommandAnswer(rx, received, kAnsIdentify, kRecordSize);
}

std::size_t ParseBootQuery(std::uint8_t *rx, std::size_t received) {
    return ParseCommandAnswer(rx, received, kAnsBootQuery, kBootVersionLen);
}

bool CheckDataAnswer(const std::uint8_t *bytes37) {
    return Sum8(bytes37, kDataAnswerLen) == 0 && bytes37[0] == 'D' && bytes37[1] == 'A' &&
           bytes37[2] == 'T';
}

std::size_t ParseDataAnswer(std::uint8_t *rx, std::size_t received) {
    // At least 43 bytes: 6 echoed request bytes and the 37-byte answer. That answer holds "DAT",
    // one more byte, the 32 data bytes and its check byte, so the data start at 6 + 4 = 10.
    if (received < kDataRequestLen + kDataAnswerLen || !CheckDataAnswer(rx + kDataRequestLen)) {
        return 0;
    }
    std::memmove(rx, rx + kDataRequestLen + 4, kBlockSize);
    return kBlockSize;
}

std::size_t CableLink::Exchange(unsigned waitMs) {
    port_.Write(tx_, static_cast<int>(txCount_));
    const int n = port_.Read(rx_, static_cast<int>(kLinkBufferSize), waitMs);
    // A Read result of zero or less counts as nothing received, so rxCount_ stays usable as a
    // size.
    rxCount_ = n > 0 ? static_cast<std::size_t>(n) : 0;
    return rxCount_;
}

std::size_t CableLink::Command(std::uint8_t code, const std::uint8_t *payload, std::size_t length,
                               unsigned waitMs) {
    txCount_ = BuildCommand(code, payload, length, tx_);
    return Exchange(waitMs);
}

std::size_t CableLink::Identify() {
    port_.Purge();
    return Command(kCmdIdentify, nullptr, 0, kBaseWaitMs);
}

std::size_t CableLink::BootQuery() { return Command(kCmdBootQuery, nullptr, 0, kBaseWaitMs); }

std::size_t CableLink::UpdateStart() {
    const std::uint8_t payload[] = {0x01};
    return Command(kCmdUpdateStart, payload, sizeof payload, kBaseWaitMs);
}

std::size_t CableLink::UpdatePattern() {
    const std::uint8_t payload[] = {0x55, 0xAA, 0x55, 0xAA};
    return Command(kCmdUpdatePattern, payload, sizeof payload, kBaseWaitMs);
}

std::size_t CableLink::UpdateBlock(std::uint16_t address, const std::uint8_t *data128) {
    // Built in place: address high byte first, then the 128 firmware bytes.
    tx_[0] = kFrameStart;
    tx_[1] = kCmdUpdateBlock;
    // The length byte is 130, for two address bytes and 128 data bytes. With the start, code,
    // length and check bytes the frame is 134 bytes, and the check covers the first 133.
    tx_[2] = static_cast<std::uint8_t>(2 + kUpdateBlockSize);
    tx_[3] = static_cast<std::uint8_t>(address >> 8);
    tx_[4] = static_cast<std::uint8_t>(address & 0xFF);
    std::memcpy(tx_ + 5, data128, kUpdateBlockSize);
    tx_[5 + kUpdateBlockSize] = CheckByte(tx_, 5 + kUpdateBlockSize);
    txCount_ = 6 + kUpdateBlockSize;
    return Exchange(kBlockWaitMs);
}

std::size_t CableLink::UpdateEnd() {
    const std::uint8_t payload[] = {0x80, 0x20};
    return Command(kCmdUpdateEnd, payload, sizeof payload, kBaseWaitMs);
}

std::size_t CableLink::SendDataFrame(std::uint8_t block, const std::uint8_t *data32) {
    txCount_ = BuildDataFrame(data32, block, tx_);
    return Exchange(kBaseWaitMs);
}

std::size_t CableLink::RequestData(std::uint8_t block) {
    txCount_ = BuildDataRequest(block, tx_);
    return Exchange(kBaseWaitMs);
}

bool CableLink::StatusIs(std::uint8_t status) const {
    // This needs at least one byte past the echo; after a 4-byte command, for example, the status
    // is byte 4.
    return rxCount_ > txCount_ && rx_[txCount_] == status;
}

bool CableLink::Acknowledged() const {
    return rxCount_ >= kDataFrameLen + 3 && rx_[kDataFrameLen] == 'A' &&
           rx_[kDataFrameLen + 1] == 'C' && rx_[kDataFrameLen + 2] == 'K';
}

} // namespace zrk71
