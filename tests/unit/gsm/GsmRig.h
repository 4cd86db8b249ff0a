// A GSM run on virtual time against the device model: the model with its
// modem, the clock, the log of the ports with every write, the scripted
// window, and the window's image.
#pragma once

#include "ScriptedGsmUi.h"

#include "core/config/ParameterImage.h"
#include "core/gsm/GsmTransfer.h"
#include "sim/DeviceModel.h"
#include "sim/SimSerialPort.h"

#include <string>
#include <vector>

namespace zrk71::test {

using Wire = std::vector<std::string>;

struct Rig {
    sim::DeviceModel model;
    VirtualClock clock{0xFFFFF000u}; // the tick counter wraps during the run
    sim::PortLog log;
    ScriptedGsmUi ui;
    ParameterImage image = DefaultImage();

    sim::GsmFaults &gsm() { return model.modem().faults(); }
    int Run(GsmMode mode = GsmMode::Write, int portNumber = 1, int authDelay = 10) {
        return RunGsm(sim::SimPortFactory(model, clock, &log), clock, ui, mode, portNumber,
                      authDelay, ui.Inputs(), image);
    }
    Wire Writes() const {
        Wire out;
        for (const auto &w : log.writes) {
            out.push_back(w.bytes);
        }
        return out;
    }
    std::vector<std::uint32_t> TicksOf(const std::string &bytes) const {
        std::vector<std::uint32_t> out;
        for (const auto &w : log.writes) {
            if (w.bytes == bytes) {
                out.push_back(w.tick);
            }
        }
        return out;
    }
    std::uint32_t TickOf(const std::string &bytes) const {
        const auto ticks = TicksOf(bytes);
        return ticks.empty() ? 0 : ticks.front();
    }
    // The messages as the window shows them: a note on a line after its text.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < ui.messages.size(); ++i) {
            const std::string &note = ui.notes[i];
            out.push_back(MessageText(ui.messages[i]) + (note.empty() ? "" : "\n" + note));
        }
        return out;
    }
};

} // namespace zrk71::test
