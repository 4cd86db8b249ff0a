// A GsmUi for tests: keeps the state of the six step boxes and their captions,
// records the messages, the phases and every caption of the exchange,
// answers the cancel question from a script, and lets a test press the Connect
// button ("Przerwij") from inside the run's event-loop turns.
#pragma once

#include "core/gsm/GsmTransfer.h"
#include "core/gsm/GsmUi.h"

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zrk71::test {

class ScriptedGsmUi : public GsmUi {
  public:
    std::array<StepState, kGsmStepCount> steps{};
    std::array<std::string, kGsmStepCount> captions;
    std::vector<GsmMessage> messages;
    std::vector<std::string> notes; // the note of each message, empty when none
    std::vector<GsmPhase> phases;
    std::vector<std::string> exchangeCaptions;
    std::deque<bool> cancelAnswers; // for the cancel question; Yes when used up
    int cancelQuestions = 0;
    int pumps = 0;
    int pinFocused = 0;
    std::string pin;
    std::string phone = "600100200";
    std::string code = "7305";
    std::function<void()> onPump; // runs on every turn of the event loop

    ScriptedGsmUi() {
        for (int s = 0; s < kGsmStepCount; ++s) {
            captions[static_cast<std::size_t>(s)] = StepCaption(static_cast<GsmStep>(s));
        }
    }

    void PressCancel() { cancelRequested_ = true; }

    // The boxes as one text, in window order: '+' checked green, '-' red,
    // '.' neutral.
    std::string Boxes() const {
        std::string out;
        for (const StepState s : steps) {
            out += s == StepState::Done ? '+' : s == StepState::Failed ? '-' : '.';
        }
        return out;
    }
    StepState Step(GsmStep step) const { return steps[static_cast<std::size_t>(step)]; }
    const std::string &Caption(GsmStep step) const {
        return captions[static_cast<std::size_t>(step)];
    }

    void SetStep(GsmStep step, StepState state) override {
        steps[static_cast<std::size_t>(step)] = state;
    }
    void SetStepCaption(GsmStep step, const std::string &caption) override {
        captions[static_cast<std::size_t>(step)] = caption;
        if (step == GsmStep::Exchange) {
            exchangeCaptions.push_back(caption);
        }
    }
    void SetPhase(GsmPhase p) override { phases.push_back(p); }
    void ShowMessage(GsmMessage message, const std::string &note) override {
        messages.push_back(message);
        notes.push_back(note);
    }
    bool ConfirmCancel() override {
        ++cancelQuestions;
        if (cancelAnswers.empty()) {
            return true;
        }
        const bool yes = cancelAnswers.front();
        cancelAnswers.pop_front();
        return yes;
    }
    bool TakeCancelRequest() override {
        const bool was = cancelRequested_;
        cancelRequested_ = false;
        return was;
    }
    void PumpEvents() override {
        ++pumps;
        if (onPump) {
            onPump();
        }
    }
    void FocusPin() override { ++pinFocused; }
    // What the run is given from the fields above: the phone and the code as
    // they are when each is sent.
    GsmInputs Inputs() {
        return {pin, [this] { return phone; }, [this] { return code; }};
    }

  private:
    bool cancelRequested_ = false;
};

} // namespace zrk71::test
