// Whole-process times of the command line on fully used configurations:
// "zrk71 report" (target: median below 300 ms) and "zrk71 diff" (below
// 100 ms), each started as a new process, from launch to exit.
// Usage: bench_cli [runs] [path of zrk71]   (else ZRK71_EXE, else next to this program)
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/text/Cp1250.h"

#include "Verdict.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zrk71;

namespace {

std::string Cp(const std::string &utf8) { return Utf8ToCp1250(utf8).value_or(std::string()); }

// Every slot, name, text, entry, output and alarm number used, with Polish
// letters; `variant` changes every value so that two variants differ in
// nearly every field.
TerminalConfig FullConfig(int variant) {
    TerminalConfig c = DefaultConfig();
    for (int i = 0; i < kPhoneSlots; ++i) {
        c.SetPhoneNumber(i, std::to_string(600000000 + i + variant).c_str());
        c.SetUserName(i, Cp("Użytkownik Łódź " + std::to_string(i + variant)).c_str());
        c.vipFlags[i] = static_cast<std::uint8_t>((i + variant) % 2);
    }
    for (int t = 0; t < kSmsTexts; ++t) {
        c.SetSmsText(
            t,
            Cp("Pożar, strefa " + std::to_string(t + variant) + " - zbiórka przy bramie").c_str());
    }
    const std::uint8_t services[4] = {0x1F, 0x23, 0x45, 0x8F};
    for (int e = 0; e < kEvents; ++e) {
        for (int j = 0; j < kEntriesPerEvent; ++j) {
            c.events[e].entries[j] = {static_cast<std::uint8_t>((e + j + variant) % kPhoneSlots),
                                      services[(j + variant) % 4]};
        }
        for (int k = 0; k < kOutputs; ++k) {
            c.events[e].outputs[k] = static_cast<std::uint8_t>((e + k + variant) % 2);
        }
    }
    for (int k = 0; k < kAlarmNumbers; ++k) {
        c.alarmNumbers[k] = static_cast<std::uint8_t>(k * 7 + variant);
    }
    c.SetPin(variant == 0 ? "1234" : "4321");
    c.outputModes = variant == 0 ? 0xFF : 0x0F;
    c.alarmFlags = variant == 0 ? 0xFF : 0x21;
    return c;
}

bool Write(TerminalConfig config, const QString &path) {
    ParameterImage image{};
    PackImage(config, image);
    return WriteConfigFile(QFile::encodeName(path).toStdString(), image).ok();
}

// Runs exe with args `runs` times; prints the median and the worst wall time,
// or FAILED at the first run that does not end with okExit.
void Measure(bench::Verdict &verdict, const char *name, const QString &exe, const QStringList &args,
             int okExit, int runs, double targetMs) {
    std::vector<double> ms;
    for (int i = 0; i <= runs; ++i) {
        QProcess p;
        QElapsedTimer timer;
        timer.start();
        p.start(exe, args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != okExit) {
            verdict.Fail(std::string(name) + ": run " + std::to_string(i) + " ended with exit " +
                         std::to_string(p.exitCode()) + ": " +
                         p.readAllStandardError().trimmed().toStdString());
            return;
        }
        if (i > 0) { // the first run warms the file cache
            ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-8s over %d runs: median %.0f ms, worst %.0f ms (target: median below %.0f ms)\n",
                name, runs, ms[ms.size() / 2], ms.back(), targetMs);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QString exe = argc > 2 ? QString::fromLocal8Bit(argv[2]) : qEnvironmentVariable("ZRK71_EXE");
    if (exe.isEmpty()) {
        const QDir here(QCoreApplication::applicationDirPath());
        exe = QFileInfo::exists(here.filePath("zrk71")) ? here.filePath("zrk71")
                                                        : here.filePath("../zrk71");
    }
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.zrk"));
    const QString b = dir.filePath(QStringLiteral("b.zrk"));
    bench::Verdict verdict;
    if (!dir.isValid() || !Write(FullConfig(0), a) || !Write(FullConfig(1), b)) {
        verdict.Fail("cannot write the configurations");
        return verdict.Exit();
    }
    std::printf("zrk71: %s\n", qPrintable(exe));
    Measure(verdict, "report", exe,
            {QStringLiteral("report"), a, dir.filePath(QStringLiteral("a.pdf"))}, 0, runs, 300);
    // Nearly every value differs: about 2000 lines.
    Measure(verdict, "diff", exe, {QStringLiteral("diff"), a, b}, 1, runs, 100);
    return verdict.Exit();
}
