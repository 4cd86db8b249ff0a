/*
 * Moves output and input settings between the terminal record and the editor's fields. An output's
 * state pairs its enabled and monostable flags. The rule functions decide when a change of the
 * enable box or the mode first needs a cross-check question. That question names the events that
 * switch the output, and ClearOutputInEvents takes the output out of every event. Field texts are
 * read through IntegerValueOr: output times are kept to 1..255, and input times are shown halved
 * and stored doubled.
 */
#include "core/editor/OutputsInputs.h"

#include "core/editor/NumberText.h"

#include <algorithm>

namespace zrk71 {

namespace {
bool ValidOutput(int output) { return output >= 0 && output < kOutputs; }
} // namespace

OutputEnabling EnablingOf(const OutputState &state) {
    // Monostable counts only while the output is enabled, so a disabled monostable output yields
    // {false, false}.
    return {state.enabled, state.enabled && state.monostable};
}

OutputState RecordOutputState(const TerminalConfig &cfg, int output) {
    return {cfg.OutputEnabled(output), cfg.OutputMonostable(output)};
}

void StoreOutputState(TerminalConfig &cfg, int output, const OutputState &state) {
    cfg.SetOutputEnabled(output, state.enabled);
    cfg.SetOutputMonostable(output, state.monostable);
}

EnableStep EnableRule(bool boxChecked, bool monostable) {
    if (monostable) {
        // A monostable output: if the box is still checked nothing happens, and if it is unchecked
        // the cross-check is asked.
        return boxChecked ? EnableStep::Nothing : EnableStep::CrossCheck;
    }
    return EnableStep::SetRadios;
}

bool BistableNeedsCrossCheck(bool boxChecked, bool wasMonostable) {
    return boxChecked && wasMonostable;
}

std::vector<int> EventsUsingOutput(const TerminalConfig &cfg, int output) {
    std::vector<int> events;
    if (!ValidOutput(output)) {
        return events;
    }
    for (int e = 0; e < kEvents; ++e) {
        if (cfg.events[e].outputs[output] == 1) {
            events.push_back(e);
        }
    }
    return events;
}

CrossCheckQuestion CrossCheckText(const TerminalConfig &cfg, int output, CrossCheckKind kind) {
    CrossCheckQuestion q;
    // Events are 0-based here, and the text lists them 1-based, comma-joined: events 0 and 4 give
    // "1,5". With no events, the text stays empty.
    q.events = EventsUsingOutput(cfg, output);
    if (q.events.empty()) {
        return q;
    }
    q.text = kind == CrossCheckKind::TurnOff
                 ? "Wyjście nie będzie reagowało na zdarzenia:\r\n"
                 : "Przełączenie na tryb pracy bistabilny spowoduje brak reakcji na zdarzenia:\r\n";
    for (std::size_t i = 0; i < q.events.size(); ++i) {
        if (i > 0) {
            q.text += ',';
        }
        q.text += std::to_string(q.events[i] + 1);
    }
    q.text += kind == CrossCheckKind::TurnOff ? "\r\n\t  Czy chcesz je wyłączyć ?"
                                              : "\r\n\t\t  Czy na pewno przełączyć ?";
    return q;
}

void ClearOutputInEvents(TerminalConfig &cfg, int output) {
    if (!ValidOutput(output)) {
        return;
    }
    for (EventRecord &ev : cfg.events) {
        ev.outputs[output] = 0;
    }
}

std::string LimitOutputTime(std::string_view text) {
    // Text that is no number counts as 1, and anything from 256 up becomes 255: "300" gives "255",
    // "-4" gives "1".
    std::int32_t value = IntegerValueOr(text, 1);
    if (value <= 0) {
        value = 1;
    } else if (value >= 256) {
        value = 255;
    }
    return std::to_string(value);
}

std::uint8_t OutputTimeOf(std::string_view text) {
    // Only the low byte is kept, so an unlimited "300" gives 44.
    return static_cast<std::uint8_t>(IntegerValueOr(text, 1) & 0xFF);
}

std::optional<std::string> InputTimeCorrection(std::string_view text) {
    // Text that is no number maps to -1 and so to "1". A nullopt result leaves the text as it is.
    const std::int32_t value = IntegerValueOr(text, -1);
    if (value < 0) {
        return "1";
    }
    if (value > 9999) {
        return "6000";
    }
    return std::nullopt;
}

// Integer division truncates: a stored 7 shows as 3.
std::int32_t ShownInputTime(std::int32_t stored) { return stored / 2; }

std::int32_t StoredInputTime(std::string_view text) {
    const std::int64_t value = IntegerValueOr(text, 0);
    // The image holds 16 bits; a larger value cannot come from the field.
    return static_cast<std::int32_t>(std::min<std::int64_t>(2 * value, INT32_MAX));
}

std::uint8_t InputLevelsOf(const std::array<int, kInputs> &buttons, std::uint8_t previous) {
    // Bits 6 and 7 of previous survive, while each input's bit is set only by its button: previous
    // 0xC5 with only buttons 0 and 2 at 1 gives 0xC5.
    unsigned levels = previous & 0xC0U;
    for (int k = 0; k < kInputs; ++k) {
        if (buttons[k] == 1) {
            levels |= 1U << k;
        }
    }
    return static_cast<std::uint8_t>(levels);
}

} // namespace zrk71
