// The link protocol of the ZRK-71 terminal: constants, frame builders and
// parsers over byte buffers, and the cable exchanges through the TEKO-8
// programmer, which echoes every request ahead of the terminal's answer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zrk71 {

class SerialPort;

namespace proto {

inline constexpr char kDeviceType01[] = "ZRK-71/01 ";
inline constexpr char kDeviceType02[] = "ZRK-71/02 ";
inline constexpr std::size_t kDeviceTypeLen = 10;
inline constexpr const char *kVersionFamilies[] = {"V1.", "V2.", "V3.", "V4."};
inline constexpr char kFirstVipVersion[] = "V2.04";
inline constexpr std::size_t kVersionLen = 5;
inline constexpr std::size_t kVersionOffset = 16; // inside the identification record
inline constexpr unsigned kBaseWaitMs = 100;
inline constexpr unsigned kBlockWaitMs = kBaseWaitMs + kBaseWaitMs / 2;

inline constexpr std::uint8_t kFrameStart = 0xFC;
inline constexpr std::uint8_t kStatusOk = 0x10;
inline constexpr std::uint8_t kStatusBootMode = 0x22;

inline constexpr std::uint8_t kCmdIdentify = 0x01;
inline constexpr std::uint8_t kCmdBootQuery = 0x04;
inline constexpr std::uint8_t kCmdUpdateStart = 0xF0;
inline constexpr std::uint8_t kCmdUpdatePattern = 0xFD;
inline constexpr std::uint8_t kCmdUpdateBlock = 0xFE;
inline constexpr std::uint8_t kCmdUpdateEnd = 0xFF;
inline constexpr std::uint8_t kAnsIdentify = kCmdIdentify + 0x10;
inline constexpr std::uint8_t kAnsBootQuery = kCmdBootQuery + 0x10;

inline constexpr std::size_t kBlockSize = 32;   // parameter image block
inline constexpr std::size_t kBlockCount = 256; // 8192 / 32
inline constexpr std::size_t kRecordSize = 32;  // device identification record
inline constexpr std::size_t kBootVersionLen = 4;
inline constexpr std::size_t kUpdateBlockSize = 128;
inline constexpr std::size_t kDataFrameLen = 38;
inline constexpr std::size_t kDataRequestLen = 6;
inline constexpr std::size_t kDataAnswerLen = 37;
inline constexpr std::size_t kLinkBufferSize = 256;

} // namespace proto

// The sum of count bytes modulo 256.
std::uint8_t Sum8(const std::uint8_t *bytes, std::size_t count);
// The two's complement of Sum8: appended, it makes the frame sum to 0.
std::uint8_t CheckByte(const std::uint8_t *bytes, std::size_t count);

// Builders write into out (room for the frame) and return the frame length.
std::size_t BuildCommand(std::uint8_t code, const std::uint8_t *payload, std::size_t length,
                         std::uint8_t *out);
std::size_t BuildDataFrame(const std::uint8_t *data32, std::uint8_t block, std::uint8_t *out);
std::size_t BuildDataRequest(std::uint8_t block, std::uint8_t *out);

// Parsers over a cable receive buffer holding received bytes; an answer counts
// only when every byte judged arrived. On success the payload is copied to the
// start of rx and its length is returned; on failure rx is left unchanged and
// 0 is returned.
std::size_t ParseIdentify(std::uint8_t *rx, std::size_t received);
std::size_t ParseBootQuery(std::uint8_t *rx, std::size_t received);
std::size_t ParseDataAnswer(std::uint8_t *rx, std::size_t received);
// A 37-byte data answer: begins with "DAT" and sums to 0.
bool CheckDataAnswer(const std::uint8_t *bytes37);

// The two link buffers and the cable exchanges. Each exchange writes one
// request, reads once with its wait and returns the received count R; the
// programmer's echo of the request's L bytes comes first, so R <= L means no
// answer and the terminal's answer starts at rx[L].
class CableLink {
  public:
    explicit CableLink(SerialPort &port) : port_(port) {}

    std::size_t Identify(); // purges the port first
    std::size_t BootQuery();
    std::size_t UpdateStart();
    std::size_t UpdatePattern();
    std::size_t UpdateBlock(std::uint16_t address, const std::uint8_t *data128);
    std::size_t UpdateEnd();
    std::size_t SendDataFrame(std::uint8_t block, const std::uint8_t *data32);
    std::size_t RequestData(std::uint8_t block);

    // The status byte that follows the echo, when it arrived.
    bool StatusIs(std::uint8_t status) const;
    // The data frame's answer: "ACK" right after the 38 echoed bytes.
    bool Acknowledged() const;

    std::uint8_t *Rx() { return rx_; }
    const std::uint8_t *Rx() const { return rx_; }
    std::size_t Received() const { return rxCount_; }
    std::size_t RequestLength() const { return txCount_; }

  private:
    std::size_t Exchange(unsigned waitMs);
    std::size_t Command(std::uint8_t code, const std::uint8_t *payload, std::size_t length,
                        unsigned waitMs);

    SerialPort &port_;
    std::uint8_t tx_[proto::kLinkBufferSize] = {};
    std::uint8_t rx_[proto::kLinkBufferSize] = {};
    std::size_t txCount_ = 0;
    std::size_t rxCount_ = 0;
};

} // namespace zrk71
