// Rules of the outputs and inputs: which controls of an output are enabled,
// what a click on an output's box or on "Bistabilne" does next, the question
// asked when events would lose an output, the time fields' limits, and the
// input levels and times as the record holds them.
#pragma once

#include "core/config/Class_zrk71_v100.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zrk71 {

// The controls of one output as they stand: its box and its mode buttons.
struct OutputState {
    bool enabled = false;    // the box "Wyjście n" is checked
    bool monostable = false; // "Monostab." is selected (else "Bistabilne")
};

// The dependent enabled states: the mode buttons while the output is
// enabled, the pulse time while it is enabled and monostable.
struct OutputEnabling {
    bool modeButtons = false;
    bool time = false;
};
OutputEnabling EnablingOf(const OutputState &state);

// Output n (0-3) as the record holds it.
OutputState RecordOutputState(const TerminalConfig &cfg, int output);
// Writes the box and mode of output n into the record's mode bits.
void StoreOutputState(TerminalConfig &cfg, int output, const OutputState &state);

// What a click on an output's box does next; the box already shows its new
// state, the mode buttons still show the mode.
enum class EnableStep {
    CrossCheck, // the box was unchecked on a monostable output: ask first
    Nothing,    // the box was checked on a monostable output
    SetRadios,  // the mode buttons follow the box, "Bistabilne" selected
};
EnableStep EnableRule(bool boxChecked, bool monostable);

// A click on "Bistabilne": true when the events that use the output must be
// asked about first (the output is enabled and was monostable).
bool BistableNeedsCrossCheck(bool boxChecked, bool wasMonostable);

enum class CrossCheckKind { TurnOff = 0, Bistable = 1 };

// The question of the cross-check: none when no event uses the output.
struct CrossCheckQuestion {
    std::vector<int> events; // event indices 0-23 that switch the output
    std::string text;        // UTF-8; empty when nothing is asked
};
inline constexpr const char *kCrossCheckCaption = "UWAGA!";
CrossCheckQuestion CrossCheckText(const TerminalConfig &cfg, int output, CrossCheckKind kind);
// The events that switch output n (0-3), in event order.
std::vector<int> EventsUsingOutput(const TerminalConfig &cfg, int output);
// No event switches output n any more.
void ClearOutputInEvents(TerminalConfig &cfg, int output);

// The pulse time brought into 1-255, in decimal: a text that is not a number
// counts as 1.
std::string LimitOutputTime(std::string_view text);
// The pulse time as the record takes it: the field's value (1 when it is not
// a number), low 8 bits.
std::uint8_t OutputTimeOf(std::string_view text);

// The input time rule: the replacement text when the field's text must be
// corrected ("1" for an empty field or a negative value, "6000" above 9999),
// nullopt when the text stays.
std::optional<std::string> InputTimeCorrection(std::string_view text);
// The input time shown for a stored one (units of 100 ms), and stored for a
// shown one (units of 50 ms; 0 when the text is not a number).
std::int32_t ShownInputTime(std::int32_t stored);
std::int32_t StoredInputTime(std::string_view text);

// The level buttons' captions and the button a stored level selects are in
// core/config/SettingCaptions.h.

// inputLevels from the selected buttons (0 or 1 per input); the two bits
// above the six inputs keep what `previous` holds.
std::uint8_t InputLevelsOf(const std::array<int, kInputs> &buttons, std::uint8_t previous);

} // namespace zrk71
