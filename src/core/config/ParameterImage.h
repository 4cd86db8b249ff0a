// The terminal's parameter set as one block of exactly 8192 bytes: the form
// that configuration files and the terminal hold.
#pragma once

#include "core/config/Class_zrk71_v100.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zrk71 {

inline constexpr std::size_t kImageSize = 0x2000;
using ParameterImage = std::array<std::uint8_t, kImageSize>;

// Where each field of the record sits in the image.
namespace img {
// Phone book: slot i at kPhoneBook + i * kPhoneSlotSize, the number first, the
// user name kUserOffsetInSlot bytes further.
inline constexpr std::size_t kPhoneBook = 0x0000;
inline constexpr std::size_t kPhoneSlotSize = 32;
inline constexpr std::size_t kUserOffsetInSlot = 10;
// Events: event e at kEvents + e * kEventSize, entry j of it kEntrySize * j
// further, as the service byte and then the phone slot.
inline constexpr std::size_t kEvents = 0x1000;
inline constexpr std::size_t kEventSize = 128;
inline constexpr std::size_t kEntrySize = 2;
inline constexpr std::size_t kEntryService = 0;
inline constexpr std::size_t kEntryPhone = 1;
inline constexpr std::size_t kEventsEnd = 0x1C00;
inline constexpr std::size_t kSms = 0x1C00;
inline constexpr std::size_t kSmsSlotSize = 64;
inline constexpr std::size_t kPin = 0x1C30;
inline constexpr std::size_t kIoCode = 0x1C35;
inline constexpr std::size_t kClipTime = 0x1C3A;
inline constexpr std::size_t kSimType = 0x1C3B;
inline constexpr std::size_t kTempMin = 0x1C3C;
inline constexpr std::size_t kTempMax = 0x1C3D;
inline constexpr std::size_t kHysteresis = 0x1C3E;
inline constexpr std::size_t kAlarmFlags = 0x1C3F;
inline constexpr std::size_t kSmsCentre = 0x1C70;
inline constexpr std::size_t kOutputModes = 0x1C7A;
inline constexpr std::size_t kOutputTimes = 0x1C7B;
inline constexpr std::size_t kValidMarker = 0x1C7F;
inline constexpr std::size_t kDeviceType = 0x1CB0;
inline constexpr std::size_t kDeviceTypeLen = 10;
inline constexpr std::size_t kVersion = 0x1CBB;
inline constexpr std::size_t kVersionLen = 5;
inline constexpr std::size_t kIdentityEnd = 0x1CC0; // outside the change comparison: 0x1CB0-0x1CBF
// One bit per phone slot, slot 8k + n in bit n of byte k.
inline constexpr std::size_t kVipBits = 0x1CF0;
inline constexpr std::size_t kVipBytes = kPhoneSlots / 8;
inline constexpr std::size_t kAlarmNumbers = 0x1D30;
inline constexpr std::size_t kInputLevels = 0x1D70;
// Input k at kInputTimes + k * kInputTimeSize, high byte first.
inline constexpr std::size_t kInputTimes = 0x1D71;
inline constexpr std::size_t kInputTimeSize = 2;
inline constexpr std::size_t kPreferredNetwork = 0x1D7F;
// One byte of output bits per event (bit k: output k), in two runs: events
// 0-11 from kEventOutputsLow, events 12-23 from kEventOutputsHigh.
inline constexpr std::size_t kEventOutputsLow = 0x1DA9;
inline constexpr std::size_t kEventOutputsHigh = 0x1DE9;
inline constexpr int kEventsInLowOutputs = 12;
} // namespace img

inline constexpr char kDeviceTypeZrk01[] = "ZRK-71/01 ";
inline constexpr char kDeviceTypeZrk02[] = "ZRK-71/02 ";
inline constexpr char kImageVersion[] = "V2.04";

void ResetImage(ParameterImage &image);
void SetImageDefaults(ParameterImage &image);
// Builds the whole image; clears the VIP marks of free phone slots in the record.
void PackImage(TerminalConfig &config, ParameterImage &image);
void UnpackImage(const ParameterImage &image, TerminalConfig &config);

// A new configuration's image: ResetImage followed by SetImageDefaults.
ParameterImage DefaultImage();
// The record of a new configuration.
TerminalConfig DefaultConfig();

// True when the two images differ outside the device type and version bytes.
bool ImagesDiffer(const ParameterImage &a, const ParameterImage &b);

} // namespace zrk71
