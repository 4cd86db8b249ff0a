/*
 * Converts between the alarm page's texts and the bytes TerminalConfig stores: a temperature as a
 * signed byte, a hysteresis as two nibbles, and 16 alarm slots that each hold a phone-book slot
 * index or kNone. Fields are clamped with LimitTemperature and LimitHysteresis, then stored
 * through TempToInt and HysteresisOf; IntToTemp and HysteresisParts read them back. The pick-list
 * choices resolve through FindPhone or FindUser and are written by SetAlarmNumber, which validates
 * both indexes.
 */
#include "core/editor/Alarms.h"

#include "core/editor/NumberText.h"
#include "core/text/MessageCatalogue.h"

namespace zrk71 {

namespace {
bool ValidAlarmSlot(int slot) { return slot >= 0 && slot < kAlarmNumbers; }
} // namespace

// A byte of 0x80 or above is a two's-complement negative, so 0xF6 (246) gives "-10".
std::string IntToTemp(std::uint8_t stored) {
    if (stored < 0x80) {
        return std::to_string(stored);
    }
    // Appended rather than "-" + text: GCC 12 at -O3 warns falsely on that form.
    std::string text(1, '-');
    text += std::to_string(256 - stored);
    return text;
}

std::uint8_t TempToInt(std::string_view text, int fallback) {
    const std::int32_t value = IntegerValueOr(text, fallback);
    const auto bits = static_cast<std::uint32_t>(value);
    // Round trip of "-10": as uint32 it is 0xFFFFFFF6, masked to 0xF6, which IntToTemp shows as
    // "-10" again.
    return static_cast<std::uint8_t>(value < 0 ? bits & 0xFFU : bits & 0x7FU);
}

std::string LimitTemperature(std::string_view text) {
    // The fallback -255 is below the range, so a text that is not a number ends at -55; "200"
    // becomes "125".
    std::int32_t value = IntegerValueOr(text, -255);
    if (value <= -55) {
        value = -55;
    } else if (value > 125) {
        value = 125;
    }
    return std::to_string(value);
}

std::string LimitHysteresis(std::string_view text) {
    std::int32_t value = IntegerValueOr(text, 0);
    if (value <= 0) {
        value = 1;
    } else if (value > 15) {
        value = 15;
    }
    return std::to_string(value);
}

std::uint8_t HysteresisOf(std::string_view minText, std::string_view maxText) {
    // MIN 3 and MAX 5 give 3 + 0x50 = 0x53, which HysteresisParts splits back into {3, 5}.
    const auto low = static_cast<std::uint32_t>(IntegerValueOr(minText, 1)) & 0x0FU;
    const auto high = static_cast<std::uint32_t>(IntegerValueOr(maxText, 1)) << 4;
    return static_cast<std::uint8_t>((low + high) & 0xFFU);
}

std::array<int, 2> HysteresisParts(std::uint8_t stored) { return {stored & 0x0F, stored >> 4}; }

AlarmEnabling AlarmEnablingOf(std::uint8_t checks) {
    const bool tempEn = (checks & kTempEn) != 0;
    AlarmEnabling en;
    en.tempMinMax = tempEn;
    // The MIN and MAX groups follow their own boxes only while the temperature alarm is on, and
    // each hysteresis follows its group.
    en.minGroup = tempEn && (checks & kTempMin) != 0;
    en.minHysteresis = en.minGroup;
    en.maxGroup = tempEn && (checks & kTempMax) != 0;
    en.maxHysteresis = en.maxGroup;
    en.voltage = (checks & kVoltEn) != 0;
    // Input 1 is enabled exactly when the temperature alarm is off.
    en.input1 = !tempEn;
    return en;
}

AlarmRow AlarmRowOf(const TerminalConfig &cfg, int slot) {
    // The prefix is set before any check, so an invalid slot, or one holding kNone or any value at
    // or above kPhoneSlots, still shows "+48" with an empty user.
    AlarmRow row{std::string(kPhonePrefix), {}};
    if (!ValidAlarmSlot(slot)) {
        return row;
    }
    const std::uint8_t phone = cfg.alarmNumbers[slot];
    if (phone < kPhoneSlots) {
        row.phone += cfg.PhoneNumber(phone);
        row.user = cfg.UserName(phone);
    }
    return row;
}

void ClearAlarms(TerminalConfig &cfg, int first, int last) {
    // A negative first starts at slot 0, and last is cut at the final slot; a first above last
    // changes nothing.
    for (int s = first < 0 ? 0 : first; s <= last && s < kAlarmNumbers; ++s) {
        cfg.alarmNumbers[s] = kNone;
    }
}

bool SetAlarmNumber(TerminalConfig &cfg, int slot, int phone) {
    if (!ValidAlarmSlot(slot) || phone < 0 || phone >= kPhoneSlots) {
        return false;
    }
    cfg.alarmNumbers[slot] = static_cast<std::uint8_t>(phone);
    return true;
}

void MoveAlarmNumber(TerminalConfig &cfg, int from, int to) {
    if (from == to || !ValidAlarmSlot(from) || !ValidAlarmSlot(to)) {
        return;
    }
    const std::uint8_t moved = cfg.alarmNumbers[from];
    // Moving 2 to 5 shifts slots 3..5 into 2..4 and puts the saved number into 5; moving 5 to 2
    // shifts 2..4 into 3..5.
    if (from < to) {
        for (int s = from; s < to; ++s) {
            cfg.alarmNumbers[s] = cfg.alarmNumbers[s + 1];
        }
    } else {
        for (int s = from; s > to; --s) {
            cfg.alarmNumbers[s] = cfg.alarmNumbers[s - 1];
        }
    }
    cfg.alarmNumbers[to] = moved;
}

AlarmEditorChoice ChooseAlarmEditor(const PickLists &lists, int slot, int column) {
    if (!ValidAlarmSlot(slot) || (column != kAlarmColPhone && column != kAlarmColUser)) {
        return {};
    }
    // With no phone numbers both columns are refused; the user column also needs at least one user
    // name.
    if (lists.phones.empty()) {
        return {AlarmPickList::None, msg::kDefinePhones};
    }
    if (column == kAlarmColPhone) {
        return {AlarmPickList::Phones, 0};
    }
    if (lists.users.empty()) {
        return {AlarmPickList::None, msg::kDefineUsers};
    }
    return {AlarmPickList::Users, 0};
}

bool ChooseAlarmPhone(TerminalConfig &cfg, int slot, std::string_view shownNumber) {
    // The digits after "+48", at most kPhoneLen of them. A negative or out-of-range FindPhone
    // result is refused by SetAlarmNumber, which leaves the slot as it was.
    const std::string_view digits = shownNumber.size() > kPhonePrefix.size()
                                        ? shownNumber.substr(kPhonePrefix.size(), kPhoneLen)
                                        : std::string_view();
    return !digits.empty() && SetAlarmNumber(cfg, slot, FindPhone(cfg, digits));
}

bool ChooseAlarmUser(TerminalConfig &cfg, int slot, std::string_view name) {
    return !name.empty() && SetAlarmNumber(cfg, slot, FindUser(cfg, name));
}

} // namespace zrk71
