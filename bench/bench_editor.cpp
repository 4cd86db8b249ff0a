// Prints the time PrintPhoneBook and PrintEvent take on a fully used
// configuration (every slot, text and entry filled). Target: below 5 ms each.
#include "ui/common/GridKit.h"
#include "ui/common/Prompter.h"
#include "ui/editor/EventTab.h"
#include "ui/editor/PhoneBookPanel.h"

#include "Verdict.h"

#include <QApplication>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace zrk71;

namespace {

// Answers every message box with No and every file dialog with an empty path, so no prompt can
// stop the timed loops to wait for a user.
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
            // Entry j of event e points at slot e + j, wrapping at kPhoneSlots, and the service
            // codes repeat every four entries. The check after the PrintEvent runs relies on this
            // slot number to find the phone number that row should show.
            cfg.events[e].entries[j] = {static_cast<std::uint8_t>((e + j) % kPhoneSlots),
                                        services[j % 4]};
        }
    }
    return cfg;
}

// Whether a cell of the grid's row holds text.
bool RowShows(const QTableView *grid, int row, const QString &text) {
    // Looks through every column through the model and counts a substring match, so a cell that
    // adds text around the value still counts.
    const QAbstractItemModel *model = grid->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->index(row, c).data().toString().contains(text)) {
            return true;
        }
    }
    return false;
}

// Runs f once untimed, then `runs` times. The median is ms[runs / 2] and p95 is ms[runs * 95 /
// 100]; for 200 runs these are the sorted entries 100 and 190. runs must be at least 1, because
// the figures index the sorted vector.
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
    // With no platform chosen and no X display, Qt's offscreen platform is used so that the
    // benchmark runs headless. A QT_QPA_PLATFORM that is already set is kept.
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
    // The first layout and paint happen here, before any timing, so the first measured fill does
    // not pay for them.
    window.show();
    QApplication::processEvents();

    const int runs = 200;
    // Each call of the book fill toggles flip, warm-up included, so consecutive fills alternate
    // between the two configurations and every fill rewrites the cells.
    int flip = 0;
    // Advanced after each PrintEvent and wrapped at kEvents, so the runs cycle through every
    // event.
    int event = 0;
    bench::Verdict verdict;
    // A fill that did not show the record is a failed run, whatever its time.
    const auto bookShown = [&] {
        for (int i = 0; i < kPhoneSlots; ++i) {
            if (!RowShows(book->sgTelefony(), i, QString::fromLatin1(cfg.PhoneNumber(i)))) {
                return false;
            }
        }
        return true;
    };
    const auto eventShown = [&](int shownEvent) {
        for (int j = 0; j < kEntriesPerEvent; ++j) {
            const int slot = cfg.events[shownEvent].entries[j].phoneIndex;
            if (!RowShows(events->sgZdarzenia(), j, QString::fromLatin1(cfg.PhoneNumber(slot)))) {
                return false;
            }
        }
        return true;
    };
    // The fill alone, then the fill with the repaint that follows it.
    for (const bool paint : {false, true}) {
        const char *bookName = paint ? "PrintPhoneBook+paint" : "PrintPhoneBook";
        Measure(bookName, runs, [&] {
            // Assigning cfg before the fill is what makes the panel show the other configuration.
            // bookShown then compares the grid with this same cfg.
            flip ^= 1;
            cfg = configs[flip];
            book->PrintPhoneBook();
            if (paint) {
                QApplication::processEvents();
            }
        });
        verdict.Check(bookShown(), std::string(bookName) + ": the grid does not show the record");
        const char *eventName = paint ? "PrintEvent+paint" : "PrintEvent";
        Measure(eventName, runs, [&] {
            events->PrintEvent(event);
            event = (event + 1) % kEvents;
            if (paint) {
                QApplication::processEvents();
            }
        });
        // Steps back once over the advance that followed the last PrintEvent. For example, event 0
        // here means event kEvents - 1 was shown last.
        verdict.Check(eventShown((event + kEvents - 1) % kEvents),
                      std::string(eventName) + ": the grid does not show the event");
    }
    return verdict.Exit();
}
