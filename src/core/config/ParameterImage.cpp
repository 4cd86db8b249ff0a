/*
 * Converts between the terminal's raw parameter image and the TerminalConfig record, and builds
 * the default image. ResetImage lays down the background bytes, SetImageDefaults writes the
 * settings of a new configuration over them, and DefaultConfig unpacks that image, so the record's
 * defaults come from the image. PackImage resets the image and then writes each field of the
 * record; UnpackImage reads them back, but always sets validMarker to 1 and leaves the event
 * header bytes alone. ImagesDiffer compares two images while skipping the identity bytes.
 */
#include "core/config/ParameterImage.h"

#include <algorithm>
#include <cstring>

namespace zrk71 {

namespace {

// The settings of a new configuration.
constexpr char kDefaultPin[] = "????";
constexpr char kDefaultIoCode[] = "7305";
constexpr char kDefaultSmsCentre[] = "602951111";
constexpr std::uint8_t kDefaultClipTime = 10; // seconds
constexpr std::uint8_t kDefaultOutputTime = 1;
constexpr std::uint8_t kDefaultTempMax = 60;      // degrees Celsius
constexpr std::uint8_t kDefaultHysteresis = 0x15; // MIN 5, MAX 1
// Bytes of an event that holds no entry.
constexpr std::uint8_t kFreeEventByte = 0xFF;

// Copies exactly width bytes and no terminator. The source must hold at least width bytes: the
// config's fields are width + 1 long, and a shorter text brings its zero padding.
void PutText(ParameterImage &image, std::size_t offset, const char *text, std::size_t width) {
    std::memcpy(image.data() + offset, text, width);
}

template <std::size_t N>
void GetText(const ParameterImage &image, std::size_t offset, std::size_t maxLen,
             char (&field)[N]) {
    std::memset(field, 0, N);
    // Stops at the first zero byte, after maxLen bytes or one byte short of the field, so the
    // field always ends in NUL.
    for (std::size_t i = 0; i < maxLen && i + 1 < N; ++i) {
        const std::uint8_t b = image[offset + i];
        if (b == 0) {
            break;
        }
        field[i] = static_cast<char>(b);
    }
}

std::size_t PhoneSlotOffset(int i) {
    return img::kPhoneBook + img::kPhoneSlotSize * static_cast<std::size_t>(i);
}

std::size_t EntryOffset(int e, int j) {
    return img::kEvents + img::kEventSize * static_cast<std::size_t>(e) +
           img::kEntrySize * static_cast<std::size_t>(j);
}

std::size_t SmsOffset(int t) { return img::kSms + img::kSmsSlotSize * static_cast<std::size_t>(t); }

std::size_t InputTimeOffset(int k) {
    return img::kInputTimes + img::kInputTimeSize * static_cast<std::size_t>(k);
}

// Event output bytes lie in two areas. An event at or above kEventsInLowOutputs lands in the high
// area at its index minus that split.
std::size_t EventOutputOffset(int e) {
    return e < img::kEventsInLowOutputs
               ? img::kEventOutputsLow + static_cast<std::size_t>(e)
               : img::kEventOutputsHigh + static_cast<std::size_t>(e - img::kEventsInLowOutputs);
}

} // namespace

void ResetImage(ParameterImage &image) {
    // The order matters. Everything before the events is zeroed, the event area is filled with
    // 0xFF, and everything after it is zeroed. The alarm numbers are then set to kNone over those
    // zeros.
    std::fill(image.begin(), image.begin() + img::kEvents, 0x00);
    std::fill(image.begin() + img::kEvents, image.begin() + img::kEventsEnd, kFreeEventByte);
    std::fill(image.begin() + img::kEventsEnd, image.end(), 0x00);
    std::fill_n(image.begin() + img::kAlarmNumbers, kAlarmNumbers, kNone);
    image[img::kPreferredNetwork] = 0x00;
}

void SetImageDefaults(ParameterImage &image) {
    // Each text is copied at its field width without a NUL; the four-character PIN fills its field
    // exactly.
    PutText(image, img::kPin, kDefaultPin, kPinLen);
    PutText(image, img::kIoCode, kDefaultIoCode, kIoCodeLen);
    PutText(image, img::kSmsCentre, kDefaultSmsCentre, kSmsCentreLen);
    image[img::kClipTime] = kDefaultClipTime;
    image[img::kSimType] = 0;
    image[img::kOutputModes] = 0;
    for (std::size_t k = 0; k < kOutputs; ++k) {
        image[img::kOutputTimes + k] = kDefaultOutputTime;
    }
    image[img::kValidMarker] = 1;
    image[img::kTempMin] = 0;
    image[img::kTempMax] = kDefaultTempMax;
    image[img::kHysteresis] = kDefaultHysteresis;
    image[img::kAlarmFlags] = 0;
    image[img::kPreferredNetwork] = 0;
    image[img::kInputLevels] = 0;
    std::fill_n(image.begin() + img::kInputTimes, img::kInputTimeSize * kInputs, 0x00);
}

void PackImage(TerminalConfig &config, ParameterImage &image) {
    // The image is reset first, so bytes the record does not cover hold the background values.
    ResetImage(image);
    for (int i = 0; i < kPhoneSlots; ++i) {
        const std::size_t slot = PhoneSlotOffset(i);
        PutText(image, slot, config.phoneNumbers[i], kPhoneLen);
        PutText(image, slot + img::kUserOffsetInSlot, config.userNames[i], kUserLen);
    }
    for (int e = 0; e < kEvents; ++e) {
        for (int j = 0; j < kEntriesPerEvent; ++j) {
            const std::size_t at = EntryOffset(e, j);
            image[at + img::kEntryService] = config.events[e].entries[j].service;
            image[at + img::kEntryPhone] = config.events[e].entries[j].phoneIndex;
        }
    }
    for (int t = 0; t < kSmsTexts; ++t) {
        PutText(image, SmsOffset(t), config.smsTexts[t], kSmsLen);
    }
    PutText(image, img::kPin, config.pin, kPinLen);
    PutText(image, img::kIoCode, config.ioCode, kIoCodeLen);
    PutText(image, img::kSmsCentre, config.smsCentre, kSmsCentreLen);
    image[img::kClipTime] = config.clipTime;
    image[img::kSimType] = config.simType;
    image[img::kOutputModes] = config.outputModes;
    for (std::size_t k = 0; k < kOutputs; ++k) {
        image[img::kOutputTimes + k] = config.outputTimes[k];
    }
    // Any nonzero marker is stored as 1.
    image[img::kValidMarker] = config.validMarker != 0 ? 1 : 0;
    for (int e = 0; e < kEvents; ++e) {
        std::uint8_t bits = 0;
        for (int k = 0; k < kOutputs; ++k) {
            // Only the value 1 sets an output's bit; any other value counts as off.
            if (config.events[e].outputs[k] == 1) {
                bits = static_cast<std::uint8_t>(bits | (1u << k));
            }
        }
        image[EventOutputOffset(e)] = bits;
    }
    image[img::kInputLevels] = config.inputLevels;
    for (std::size_t k = 0; k < kInputs; ++k) {
        // Each input time is stored in two bytes, high byte first, keeping only the low 16 bits.
        // For example, 300 gives 0x01 0x2C; a negative or larger value loses its upper bits.
        const auto v = static_cast<std::uint32_t>(config.inputTimes[k]);
        const std::size_t at = InputTimeOffset(static_cast<int>(k));
        image[at] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
        image[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
    }
    for (int k = 0; k < static_cast<int>(img::kVipBytes); ++k) {
        std::uint8_t bits = 0;
        for (int n = 0; n < 8; ++n) {
            const int s = 8 * k + n;
            // This also changes the config itself: a free phone slot has its VIP flag cleared
            // before the bits are packed, which is why config is not const.
            if (config.IsPhoneFree(s)) {
                config.vipFlags[s] = 0;
            }
            if (config.vipFlags[s] != 0) {
                bits = static_cast<std::uint8_t>(bits | (1u << n));
            }
        }
        image[img::kVipBits + static_cast<std::size_t>(k)] = bits;
    }
    // The identity is always written as this program's device type and version, whatever image was
    // read before.
    PutText(image, img::kDeviceType, kDeviceTypeZrk01, img::kDeviceTypeLen);
    PutText(image, img::kVersion, kImageVersion, img::kVersionLen);
    for (std::size_t k = 0; k < kAlarmNumbers; ++k) {
        image[img::kAlarmNumbers + k] = config.alarmNumbers[k];
    }
    // The temperatures keep their two's complement bytes; for example, -5 is stored as 0xFB and
    // unpacked back to -5.
    image[img::kTempMin] = static_cast<std::uint8_t>(config.tempMin);
    image[img::kTempMax] = static_cast<std::uint8_t>(config.tempMax);
    image[img::kHysteresis] = config.hysteresis;
    image[img::kAlarmFlags] = config.alarmFlags;
    image[img::kPreferredNetwork] = config.preferredNetwork;
}

void UnpackImage(const ParameterImage &image, TerminalConfig &config) {
    for (int i = 0; i < kPhoneSlots; ++i) {
        const std::size_t slot = PhoneSlotOffset(i);
        GetText(image, slot, kPhoneLen, config.phoneNumbers[i]);
        GetText(image, slot + img::kUserOffsetInSlot, kUserLen, config.userNames[i]);
    }
    for (int t = 0; t < kSmsTexts; ++t) {
        GetText(image, SmsOffset(t), kSmsLen, config.smsTexts[t]);
    }
    for (int k = 0; k < static_cast<int>(img::kVipBytes); ++k) {
        for (int n = 0; n < 8; ++n) {
            // Bit n of VIP byte k becomes the 0 or 1 flag of slot 8k + n.
            config.vipFlags[8 * k + n] = static_cast<std::uint8_t>(
                (image[img::kVipBits + static_cast<std::size_t>(k)] >> n) & 1);
        }
    }
    for (int e = 0; e < kEvents; ++e) {
        const std::uint8_t bits = image[EventOutputOffset(e)];
        for (int k = 0; k < kOutputs; ++k) {
            config.events[e].outputs[k] = static_cast<std::uint8_t>((bits >> k) & 1);
        }
        for (int j = 0; j < kEntriesPerEvent; ++j) {
            const std::size_t at = EntryOffset(e, j);
            config.events[e].entries[j].phoneIndex = image[at + img::kEntryPhone];
            config.events[e].entries[j].service = image[at + img::kEntryService];
        }
    }
    GetText(image, img::kSmsCentre, kSmsCentreLen, config.smsCentre);
    GetText(image, img::kPin, kPinLen, config.pin);
    GetText(image, img::kIoCode, kIoCodeLen, config.ioCode);
    config.clipTime = image[img::kClipTime];
    config.simType = image[img::kSimType];
    config.outputModes = image[img::kOutputModes];
    for (std::size_t k = 0; k < kOutputs; ++k) {
        config.outputTimes[k] = image[img::kOutputTimes + k];
    }
    config.preferredNetwork = image[img::kPreferredNetwork];
    config.SetInputType(image[img::kInputLevels]);
    for (int k = 0; k < kInputs; ++k) {
        const std::size_t at = InputTimeOffset(k);
        // Rebuilt from two bytes, high byte first, giving 0..65535.
        config.SetInputTime(k, image[at] * 256 + image[at + 1]);
    }
    // The marker is set to 1 whatever the image holds.
    config.validMarker = 1;
    for (std::size_t k = 0; k < kAlarmNumbers; ++k) {
        config.alarmNumbers[k] = image[img::kAlarmNumbers + k];
    }
    config.tempMin = static_cast<std::int8_t>(image[img::kTempMin]);
    config.tempMax = static_cast<std::int8_t>(image[img::kTempMax]);
    config.hysteresis = image[img::kHysteresis];
    config.alarmFlags = image[img::kAlarmFlags];
}

ParameterImage DefaultImage() {
    ParameterImage image{};
    ResetImage(image);
    SetImageDefaults(image);
    return image;
}

TerminalConfig DefaultConfig() {
    TerminalConfig config;
    // The defaults come from the default image, so the record and the image cannot drift apart.
    UnpackImage(DefaultImage(), config);
    return config;
}

bool ImagesDiffer(const ParameterImage &a, const ParameterImage &b) {
    for (std::size_t i = 0; i < kImageSize; ++i) {
        // Bytes from kDeviceType up to kIdentityEnd are skipped, so images that differ only in
        // type or version count as the same.
        if (i >= img::kDeviceType && i < img::kIdentityEnd) {
            continue;
        }
        if (a[i] != b[i]) {
            return true;
        }
    }
    return false;
}

} // namespace zrk71
