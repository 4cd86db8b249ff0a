// Prints the time ShowConfiguration takes for a fully used configuration on
// every page of the main window (every slot, text, entry, output, input,
// alarm switch and alarm number used). Target: median below 5 ms.
#include "core/config/ParameterImage.h"
#include "ui/app/wMain.h"
#include "ui/common/Prompter.h"

#include "Verdict.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace zrk71;

namespace {

class SilentPrompter : public Prompter {
  public:
    QMessageBox::StandardButton Show(const MessageBoxSpec &) override { return QMessageBox::No; }
    QString OpenFile(const FileDialogSpec &) override { return {}; }
    QString SaveFile(const FileDialogSpec &) override { return {}; }
};

// `variant` changes every text and setting, so that each showing really
// rewrites the cells and controls.
ParameterImage FullImage(int variant) {
    TerminalConfig cfg = DefaultConfig();
    for (int i = 0; i < kPhoneSlots; ++i) {
        cfg.SetPhoneNumber(i, std::to_string(600000000 + i + variant).c_str());
        cfg.SetUserName(i, ("U\xBF\xF3\xB3\xE6 nr " + std::to_string(i + variant)).c_str());
        cfg.vipFlags[i] = static_cast<std::uint8_t>((i + variant) % 2);
    }
    for (int t = 0; t < kSmsTexts; ++t) {
        cfg.SetSmsText(t, ("Tresc wiadomosci numer " + std::to_string(t + variant)).c_str());
    }
    const std::uint8_t services[4] = {0x1F, 0x23, 0x45, 0x8F};
    for (int e = 0; e < kEvents; ++e) {
        for (int j = 0; j < kEntriesPerEvent; ++j) {
            cfg.events[e].entries[j] = {static_cast<std::uint8_t>((e + j + variant) % kPhoneSlots),
                                        services[j % 4]};
        }
        for (int n = 0; n < kOutputs; ++n) {
            cfg.events[e].outputs[n] = static_cast<std::uint8_t>((e + n + variant) % 2);
        }
    }
    cfg.outputModes = variant == 0 ? 0xFF : 0xF5;
    for (int n = 0; n < kOutputs; ++n) {
        cfg.outputTimes[n] = static_cast<std::uint8_t>(10 + n + variant);
    }
    cfg.inputLevels = variant == 0 ? 0x2A : 0x15;
    for (int k = 0; k < kInputs; ++k) {
        cfg.inputTimes[k] = 2 * (100 + k + variant);
    }
    cfg.tempMin = static_cast<std::int8_t>(-10 - variant);
    cfg.tempMax = static_cast<std::int8_t>(70 + variant);
    cfg.hysteresis = variant == 0 ? 0x35 : 0x53;
    cfg.alarmFlags = variant == 0 ? 0xFF : 0xFE;
    for (int s = 0; s < kAlarmNumbers; ++s) {
        cfg.alarmNumbers[s] = static_cast<std::uint8_t>(s * 7 + variant);
    }
    ParameterImage image{};
    PackImage(cfg, image);
    return image;
}

template <typename F> void Measure(const char *name, const char *note, int runs, F &&f) {
    std::vector<double> ms;
    f(); // warm up
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-24s runs %d  min %6.3f  median %6.3f  p75 %6.3f  p95 %6.3f  max %7.3f ms  %s\n",
                name, runs, ms.front(), ms[ms.size() / 2], ms[ms.size() * 3 / 4],
                ms[ms.size() * 95 / 100], ms.back(), note);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const ParameterImage images[2] = {FullImage(0), FullImage(1)};
    SilentPrompter prompter;
    TfMain window(&prompter);
    window.show();
    QApplication::processEvents();

    const int runs = 200;
    int flip = 0;
    bench::Verdict verdict;
    // The showing alone, then the showing with the repaint that follows it.
    for (const bool paint : {false, true}) {
        const char *name = paint ? "ShowConfiguration+paint" : "ShowConfiguration";
        Measure(name, "(target: median < 5 ms)", runs, [&] {
            flip ^= 1;
            window.savedImage() = images[flip];
            window.ShowConfiguration();
            if (paint) {
                QApplication::processEvents();
            }
        });
        // What the pages show, gathered back, is the image shown last: else
        // the run did not show it and its time means nothing.
        window.GatherSettings();
        verdict.Check(!window.IsModified(),
                      std::string(name) + ": the pages do not hold the image shown");
    }
    // For comparison: painting the whole window once, with nothing changed.
    Measure("whole window repaint", "(for comparison)", runs, [&] { window.repaint(); });
    return verdict.Exit();
}
