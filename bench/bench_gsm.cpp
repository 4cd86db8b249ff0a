// GSM figures against zrk71-sim on a pseudo-terminal, in real time: a full
// GSM send and a full GSM receive with a 1.0 s authorisation delay, each
// against the least time the run can take (its fixed waits plus the line time
// of the data call), and the CPU the program uses meanwhile.
// Usage: bench_gsm [path of zrk71-sim]   (else ZRK71_SIM, else next to this program)
#include "SimBench.h"
#include "Verdict.h"
#include "serial/Class_rs232.h"
#include "serial/RealClock.h"

#include "core/config/ParameterImage.h"
#include "core/gsm/GsmTransfer.h"
#include "core/gsm/GsmUi.h"
#include "ui/common/EventWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>

namespace {

class QuietUi : public zrk71::GsmUi {
  public:
    std::vector<zrk71::GsmMessage> messages;
    void SetStep(zrk71::GsmStep, zrk71::StepState) override {}
    void SetStepCaption(zrk71::GsmStep, const std::string &) override {}
    void SetPhase(zrk71::GsmPhase) override {}
    void ShowMessage(zrk71::GsmMessage m, const std::string & /*note*/) override {
        messages.push_back(m);
    }
    bool ConfirmCancel() override { return false; }
    bool TakeCancelRequest() override { return false; }
    void PumpEvents() override { QCoreApplication::processEvents(); }
    // The window's wait: asleep in the event loop until an event or the deadline.
    bool WaitForEvents(std::uint32_t maxMs) override {
        zrk71::WaitForEvents(maxMs);
        return true;
    }
    void FocusPin() override {}
};

using bench::Figure;
using bench::Measure;

// The least a run can take with a ready SIM, a registered modem and a dial
// answered within its first poll: the port's pauses after open and close, the
// start pause, one attention, the SIM query and its pause, one registration
// poll and its pause, one dial poll, the authorisation delay, one poll for
// each of the three text commands, one poll for each of the 32 packets, the
// end of the call, and the bytes of the exchange at the data call's 9600 baud.
double MinimumSeconds(int authDelay, int exchangedBytes) {
    const double waitsMs = 50 + 1000 + 500 + 1000 + 500 + 1500 + 500 + 100 + 100.0 * authDelay +
                           3 * 100 + 32 * 100 + 500 + 500 + 500 + 500 + 50;
    const double lineS = exchangedBytes * 10.0 / 9600.0;
    return waitsMs / 1000.0 + lineS;
}

// One run's figures; a run that failed meets no target, whatever its time.
// firstMessage: the number of messages shown before the run.
void Report(bench::Verdict &verdict, const char *what, const Figure &f, double minimumS,
            const QuietUi &ui, std::size_t firstMessage) {
    const double targetS = 1.05 * minimumS;
    const double cpuPercent = 100.0 * f.cpuS / f.wallS;
    if (f.result != 1) {
        std::string messages;
        for (std::size_t i = firstMessage; i < ui.messages.size(); ++i) {
            messages += " \"";
            messages += zrk71::MessageText(ui.messages[i]);
            messages += '"';
        }
        std::printf("%-24s result %d  %7.3f s  CPU %.2f s\n", what, f.result, f.wallS, f.cpuS);
        verdict.Fail(std::string(what) + ", message(s)" +
                     (messages.empty() ? std::string(" none") : messages));
        return;
    }
    std::printf("%-24s result %d  %7.3f s (minimum %.3f s, target <= %.3f s: %s)  CPU %.2f s = "
                "%.2f %% of one core\n",
                what, f.result, f.wallS, minimumS, targetS, f.wallS <= targetS ? "met" : "MISSED",
                f.cpuS, cpuPercent);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QProcess process;
    // The dial is answered at once, so that it costs its first poll only.
    if (!bench::StartSimulator(argc, argv, process, {"--dial-ms", "0"}, "bench_gsm")) {
        return 1;
    }

    zrk71::RealClock clock;
    const auto factory = RS232_v100::RealPortFactory(clock);
    zrk71::ParameterImage image = zrk71::DefaultImage();
    for (std::size_t i = 0; i < 0x1000; ++i) {
        image[i] = static_cast<std::uint8_t>(i * 3);
    }
    constexpr int kDelay = 10; // 1.0 s
    const zrk71::GsmInputs kModule{
        {}, [] { return std::string("600100200"); }, [] { return std::string("7305"); }};
    QuietUi ui;
    bench::Verdict verdict;
    std::size_t shown = ui.messages.size();
    const Figure send = Measure([&] {
        return zrk71::RunGsm(factory, clock, ui, zrk71::GsmMode::Write, 1, kDelay, kModule, image);
    });
    Report(verdict, "GSM send, 32 packets", send, MinimumSeconds(kDelay, 32 * 304), ui, shown);

    shown = ui.messages.size();
    zrk71::ParameterImage back{};
    const Figure receive = Measure([&] {
        return zrk71::RunGsm(factory, clock, ui, zrk71::GsmMode::Read, 1, kDelay, kModule, back);
    });
    Report(verdict, "GSM receive, 32 packets", receive, MinimumSeconds(kDelay, 32 * 296), ui,
           shown);
    if (receive.result == 1) {
        verdict.Check(back == image, "the received image differs from the sent one");
    }

    for (const zrk71::GsmMessage m : ui.messages) {
        std::printf("message: %s\n", zrk71::MessageText(m));
    }
    process.terminate();
    process.waitForFinished(5000);
    return verdict.Exit();
}
