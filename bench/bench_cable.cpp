// Cable figures against zrk71-sim on a pseudo-terminal, in real time: a full
// parameter send and receive, a 64 KiB firmware update, and the CPU the
// program uses while a transfer runs (user + system time from getrusage over
// the wall time, in % of one core; a program that only waits stays under 1 %).
// Usage: bench_cable [path of zrk71-sim]   (else ZRK71_SIM, else next to this program)
#include "SimBench.h"
#include "Verdict.h"
#include "serial/Class_rs232.h"
#include "serial/RealClock.h"

#include "core/link/CableTransfer.h"
#include "core/link/FirmwareUpdate.h"
#include "core/link/LinkUi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace {

class QuietUi : public zrk71::LinkUi {
  public:
    std::vector<int> asked;
    zrk71::Answer Ask(int number) override {
        asked.push_back(number);
        return zrk71::Answer::No;
    }
    void ShowProgress() override {}
    void SetProgress(int) override {}
    void HideCancel() override {}
    void CloseProgress() override {}
    void PumpEvents() override { QCoreApplication::processEvents(); }
    bool TakeCancelRequest() override { return false; }
};

using bench::Figure;
using bench::Measure;

// One run's figures; a run that failed meets no target, whatever its time.
// firstMessage: the number of messages shown before the run.
void Report(bench::Verdict &verdict, const char *what, const Figure &f, double targetS,
            const QuietUi &ui, std::size_t firstMessage) {
    const double cpuPercent = 100.0 * f.cpuS / f.wallS;
    if (f.result != 1) {
        std::string messages;
        for (std::size_t i = firstMessage; i < ui.asked.size(); ++i) {
            messages += ' ';
            messages += std::to_string(ui.asked[i]);
        }
        std::printf("%-26s result %d  %7.3f s  CPU %.2f s\n", what, f.result, f.wallS, f.cpuS);
        verdict.Fail(std::string(what) + ", message(s)" +
                     (messages.empty() ? std::string(" none") : messages));
        return;
    }
    std::printf("%-26s result %d  %7.3f s (target <= %.3f s: %s)  CPU %.2f s = %.2f %% of one "
                "core (target < 1 %%: %s)\n",
                what, f.result, f.wallS, targetS, f.wallS <= targetS ? "met" : "MISSED", f.cpuS,
                cpuPercent, cpuPercent < 1.0 ? "met" : "MISSED");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QProcess process;
    if (!bench::StartSimulator(argc, argv, process, {QStringLiteral("--realtime")},
                               "bench_cable")) {
        return 1;
    }

    bench::MachineWatch machine;
    zrk71::RealClock clock;
    const auto factory = RS232_v100::RealPortFactory(clock);
    zrk71::ParameterImage image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * 3);
    }
    QuietUi ui;
    bench::Verdict verdict;
    std::size_t shown = ui.asked.size();
    const Figure send = Measure([&] { return zrk71::SendByCable(factory, 1, image, ui); });
    Report(verdict, "cable send, 256 blocks", send, 1.02 * 25.6, ui, shown);

    shown = ui.asked.size();
    zrk71::ParameterImage received{};
    const Figure receive = Measure([&] { return zrk71::ReceiveByCable(factory, 1, received, ui); });
    Report(verdict, "cable receive, 256 blocks", receive, 1.02 * 25.6, ui, shown);
    if (receive.result == 1) {
        verdict.Check(received == image, "the received image differs from the sent one");
    }

    auto firmware = std::make_unique<zrk71::FirmwareImage>();
    firmware->size = 65536;
    std::memcpy(firmware->bytes.data() + 224, "ZRK-71/02 ", 10);
    std::memcpy(firmware->bytes.data() + 240, "V2.04", 5);
    firmware->destination = "ZRK-71/02 ";
    firmware->version = "V2.04";
    shown = ui.asked.size();
    const Figure flash = Measure([&] { return zrk71::UpdateFirmware(factory, 1, *firmware, ui); });
    Report(verdict, "firmware update, 64 KiB", flash, 1.02 * 76.8, ui, shown);

    for (const int n : ui.asked) {
        std::printf("message %d was shown\n", n);
    }
    machine.Report();
    process.terminate();
    process.waitForFinished(5000);
    return verdict.Exit();
}
