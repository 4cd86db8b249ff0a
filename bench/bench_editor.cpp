// Prints the time PrintPhoneBook and PrintEvent take on a fully used
// configuration (every slot, text and entry filled). Target: below 5 ms each.
#include "ui/common/Prompter.h"
#include "ui/editor/EventTab.h"
#include "ui/editor/PhoneBookPanel.h"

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

// Every slot, text and entry used; `variant` changes every text so that each
// fill really rewrites the cells.
TerminalConfig FullConfig(int variant) {
    TerminalConfig cfg;
    for (int i = 0; i < kPhoneSlots; ++i) {
        cfg.SetPhoneNumber(i, std::to_string(600000000 + i + variant).c_str());
        cfg.SetUserName(i, ("U\xBF\xF3\xB3\xE6 nr " + std::to_string(i + variant)).c_str());
        cfg.vipFlags[i] = static_cast<std::uint8_t>(i % 2);
    }
    for (int t = 0; t < kSmsTexts; ++t) {
        cfg.SetSmsText(t, ("Tresc wiadomosci numer " + std::to_string(t)).c_str());
    }
    for (int e = 0; e < kEvents; ++e) {
        for (int j = 0; j < kEntriesPerEvent; ++j) {
            const std::uint8_t services[4] = {0x1F, 0x23, 0x45, 0x8F};
            cfg.events[e].entries[j] = {static_cast<std::uint8_t>((e + j) % kPhoneSlots),
                                        services[j % 4]};
        }
    }
    return cfg;
}

template <typename F> void Measure(const char *name, int runs, F &&f) {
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
    std::printf("%-22s runs %4d  median %7.3f ms  p95 %7.3f ms  max %7.3f ms  (target < 5 ms)\n",
                name, runs, ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back());
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const TerminalConfig configs[2] = {FullConfig(0), FullConfig(1)};
    TerminalConfig cfg = configs[0];
    SilentPrompter prompter;
    QWidget window;
    window.resize(866, 714);
    RecordNotifier notifier;
    const PageContext context{cfg, prompter, notifier};
    auto *book = new PhoneBookPanel(context, &window);
    auto *events = new EventTab(context, &window);
    book->setGeometry(0, 0, 866, 380);
    events->setGeometry(0, 380, 866, 330);
    window.show();
    QApplication::processEvents();

    const int runs = 200;
    int flip = 0;
    int event = 0;
    // The fill alone, then the fill with the repaint that follows it.
    for (const bool paint : {false, true}) {
        Measure(paint ? "PrintPhoneBook+paint" : "PrintPhoneBook", runs, [&] {
            flip ^= 1;
            cfg = configs[flip];
            book->PrintPhoneBook();
            if (paint) {
                QApplication::processEvents();
            }
        });
        Measure(paint ? "PrintEvent+paint" : "PrintEvent", runs, [&] {
            events->PrintEvent(event);
            event = (event + 1) % kEvents;
            if (paint) {
                QApplication::processEvents();
            }
        });
    }
    return 0;
}
