// A LinkUi for tests: records every message and progress step, answers
// questions from a script and presses cancel before a chosen block.
#pragma once

#include "core/link/LinkUi.h"

#include <deque>
#include <vector>

namespace zrk71::test {

class ScriptedLinkUi : public LinkUi {
  public:
    std::vector<int> asked;     // message numbers, in order
    std::deque<Answer> answers; // for questions; No when used up
    std::vector<int> progress;  // every SetProgress value
    int pumps = 0;
    int cancelAtPump = -1;      // 1-based pump that presses cancel (-1 never)
    bool progressShown = false; // open at this moment
    int progressOpened = 0;
    int progressClosed = 0;
    bool cancelHidden = false;

    Answer Ask(int number) override {
        asked.push_back(number);
        const CatalogueEntry *e = FindMessage(number);
        if (e == nullptr || !IsQuestion(e->style)) {
            return Answer::Ok;
        }
        if (answers.empty()) {
            return Answer::No;
        }
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowProgress() override {
        progressShown = true;
        ++progressOpened;
        cancelRequested_ = false;
    }
    void SetProgress(int position) override { progress.push_back(position); }
    void HideCancel() override { cancelHidden = true; }
    void CloseProgress() override {
        progressShown = false;
        ++progressClosed;
    }
    void PumpEvents() override {
        ++pumps;
        if (pumps == cancelAtPump) {
            cancelRequested_ = true;
        }
    }
    bool TakeCancelRequest() override {
        const bool was = cancelRequested_;
        cancelRequested_ = false;
        return was;
    }

  private:
    bool cancelRequested_ = false;
};

} // namespace zrk71::test
