// Rules of the temperature and supply-voltage alarms: the stored temperature
// and its text, the limits of the threshold and hysteresis fields, which
// switches are enabled, and the 16 alarm numbers chosen from the phone book.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/editor/PhoneBook.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zrk71 {

// Grid columns of the alarm numbers (column 0 numbers the rows).
inline constexpr int kAlarmColPhone = 1;
inline constexpr int kAlarmColUser = 2;

// The bits of alarmFlags, one per check box.
enum AlarmFlag : std::uint8_t {
    kTempEn = 1U << 0,
    kTempMin = 1U << 1,
    kTempMinEnd = 1U << 2,
    kTempMax = 1U << 3,
    kTempMaxEnd = 1U << 4,
    kVoltEn = 1U << 5,
    kLowVoltage = 1U << 6,
    kLowVoltageEnd = 1U << 7,
};

// The text of a stored temperature byte: 0x00-0x7F in decimal, a byte of
// 0x80 or above as "-" and 256 - byte.
std::string IntToTemp(std::uint8_t stored);
// The byte stored for a temperature text: a negative value as its low 8 bits,
// any other as its low 7 bits; fallback when the text is not a number.
std::uint8_t TempToInt(std::string_view text, int fallback);

// The threshold field brought into -55..125 (a text that is not a number
// gives -55), in decimal.
std::string LimitTemperature(std::string_view text);
// The hysteresis field brought into 1..15 (not a number gives 1), in decimal.
std::string LimitHysteresis(std::string_view text);
// The hysteresis byte from the MIN and MAX fields: MIN in the low nibble, MAX
// in the high one, each 1 when its text is not a number.
std::uint8_t HysteresisOf(std::string_view minText, std::string_view maxText);
// The two fields' values for a stored hysteresis byte: {MIN, MAX}.
std::array<int, 2> HysteresisParts(std::uint8_t stored);

// Which controls of the alarm page are enabled for the given check marks
// (the alarmFlags bits of the eight boxes as they stand).
struct AlarmEnabling {
    bool tempMinMax = false;    // "Alarm Temp. MIN.", "Alarm temp. MAX."
    bool minGroup = false;      // MIN threshold and "Koniec alarmu temp. MIN."
    bool minHysteresis = false; // MIN hysteresis and its labels
    bool maxGroup = false;      // MAX threshold and "Koniec alarmu temp. MAX."
    bool maxHysteresis = false; // MAX hysteresis and its labels
    bool voltage = false;       // the low-voltage alarm and its end
    bool input1 = false;        // the controls of input 1 on the outputs page
};
AlarmEnabling AlarmEnablingOf(std::uint8_t checks);

// The texts of an alarm row: "+48" and the number of the slot it names and
// the slot's user name; "+48" and nothing for an empty alarm slot.
struct AlarmRow {
    std::string phone; // Windows-1250 bytes
    std::string user;
};
AlarmRow AlarmRowOf(const TerminalConfig &cfg, int slot);

// Empties alarm slots first..last (slots beyond 15 are ignored).
void ClearAlarms(TerminalConfig &cfg, int first, int last);
// Alarm slot = phone-book slot; false (nothing changed) when either is
// negative or out of range.
bool SetAlarmNumber(TerminalConfig &cfg, int slot, int phone);
// Moves an alarm number to another row; those between shift by one.
void MoveAlarmNumber(TerminalConfig &cfg, int from, int to);

// Which pick list opens over an alarm cell, or which message refuses it.
enum class AlarmPickList { None, Phones, Users };
struct AlarmEditorChoice {
    AlarmPickList list = AlarmPickList::None;
    int message = 0; // catalogue number shown instead, or 0
};
AlarmEditorChoice ChooseAlarmEditor(const PickLists &lists, int slot, int column);

// Storing a pick-list choice: the slot of the chosen number ("+48" and nine
// digits) or of the first slot with the chosen user name; false when the
// choice no longer resolves.
bool ChooseAlarmPhone(TerminalConfig &cfg, int slot, std::string_view shownNumber);
bool ChooseAlarmUser(TerminalConfig &cfg, int slot, std::string_view name);

} // namespace zrk71
