// The GSM face of the command line: send and receive over a data call of the
// programmer's modem (the same run as the GSM window, its step boxes as lines
// on stderr), a send to several modules of the directory one call after
// another (a result line each and a summary on stdout), and the module
// directory printed as JSON.
#include "cli/Commands.h"

#include "cli/CommandSupport.h"
#include "cli/ConfigJson.h"
#include "cli/ExitCodes.h"
#include "cli/PortReport.h"
#include "cli/TransferRecord.h"
#include "core/app/GsmBatch.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/gsm/GsmTransfer.h"
#include "core/gsm/GsmUi.h"
#include "core/gsm/ModuleDirectory.h"
#include "core/text/ConsoleText.h"
#include "core/text/Cp1250.h"
#include "platform/AppData.h"
#include "platform/Language.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace zrk71 {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int) {
    g_interrupted = 1;
    std::signal(SIGINT, SIG_DFL); // a second Ctrl+C ends the program at once
}

// The step boxes as lines on stderr, the exchange as a percentage, the
// window's messages as their texts. Ctrl+C is the Connect button pressed
// during a run; the question is answered Yes, so the call is ended properly.
class ConsoleGsmUi : public GsmUi {
  public:
    explicit ConsoleGsmUi(const PortFailure *portFailure) : portFailure_(portFailure) {
        g_interrupted = 0;
        previous_ = std::signal(SIGINT, OnInterrupt);
    }
    ~ConsoleGsmUi() override { std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_); }
    ConsoleGsmUi(const ConsoleGsmUi &) = delete;
    ConsoleGsmUi &operator=(const ConsoleGsmUi &) = delete;

    void SetStep(GsmStep step, StepState state) override {
        if (state == StepState::Neutral) {
            return;
        }
        EndProgressLine();
        Emit(stderr,
             Translated(StepCaption(step)).toUtf8() +
                 (state == StepState::Done ? ": OK" : ": " + Translated("niepowodzenie").toUtf8()) +
                 '\n');
    }
    void SetStepCaption(GsmStep step, const std::string &caption) override {
        if (step != GsmStep::Exchange || caption == StepCaption(step)) {
            return; // spinners are for the window
        }
        Emit(stderr, '\r' + Translated(QString::fromStdString(caption)).toUtf8());
        progressShown_ = true;
    }
    void SetPhase(GsmPhase) override {}
    void ShowMessage(GsmMessage message, const std::string &note) override {
        EndProgressLine();
        if (message == GsmMessage::Succeeded && !sayWhenDone_) {
            // Said by the command once everything is done: a received file
            // is still to be written.
            succeeded_ = true;
            return;
        }
        SayText(MessageText(message));
        if (!note.empty()) {
            SayText(note);
        }
        if (message == GsmMessage::PortUnavailable) {
            PrintPortFailure(portFailure_);
        }
    }
    // The success message said as the run ends, not held for SaySucceeded.
    void SayWhenDone() { sayWhenDone_ = true; }
    // The window's success message, when the run ended with it.
    void SaySucceeded() const {
        if (succeeded_) {
            SayText(MessageText(GsmMessage::Succeeded));
        }
    }
    bool ConfirmCancel() override {
        EndProgressLine();
        EmitLine(stderr, std::string(kCancelQuestion) + " Tak");
        return true;
    }
    bool TakeCancelRequest() override {
        const bool requested = g_interrupted != 0;
        g_interrupted = 0;
        return requested;
    }
    void PumpEvents() override {}
    void FocusPin() override {}

  private:
    void EndProgressLine() {
        if (progressShown_) {
            std::fputc('\n', stderr);
            progressShown_ = false;
        }
    }

    const PortFailure *portFailure_;
    bool succeeded_ = false;
    bool sayWhenDone_ = false;
    bool progressShown_ = false;
    void (*previous_)(int) = SIG_DFL;
};

struct Options {
    QByteArray command;
    QByteArray file;
    int port = 0;
    QByteArray phone;
    QByteArray code;
    QList<QByteArray> modules; // UTF-8, as typed, in order
    bool allModules = false;   // every module of modules.txt, in its order
    QByteArray pin;
    int authDelay = kMaxAuthDelay;
    bool yes = false;
    bool verify = false; // send: read the image back in the same call and compare
};

// The pause in seconds as tenths: "1.0" to "3.0", with a point or a comma.
bool ParseDelay(QByteArray text, int &tenths) {
    text.replace(',', '.');
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok) {
        return false;
    }
    const double scaled = seconds * 10.0;
    tenths = static_cast<int>(std::lround(scaled));
    return std::fabs(scaled - tenths) < 1e-6 && tenths >= kMinAuthDelay && tenths <= kMaxAuthDelay;
}

// Fills o; returns -1 when fine, else the exit code of a usage error.
int ParseOptions(const CliArgs &args, Options &o) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QByteArray &a = args.at(i);
        const auto value = [&]() { return args.value(++i); };
        if (a == "--gsm") {
            continue;
        }
        if (a == "--port") {
            bool ok = false;
            o.port = value().toInt(&ok);
            if (!ok || o.port < 1 || o.port > 16) {
                return UsageError("--port takes a number from 1 to 16");
            }
        } else if (a == "--phone") {
            o.phone = value();
        } else if (a == "--code") {
            o.code = value();
        } else if (a == "--module") {
            const QByteArray module = value();
            if (module.isEmpty()) {
                return UsageError("--module takes the description of a module");
            }
            if (o.modules.contains(module)) {
                return UsageError("--module '" + module +
                                  "' given twice: each module gets one call");
            }
            o.modules.append(module);
        } else if (a == "--all-modules") {
            o.allModules = true;
        } else if (a == "--pin") {
            o.pin = value();
        } else if (a == "--delay") {
            if (!ParseDelay(value(), o.authDelay)) {
                return UsageError("--delay takes seconds from 1.0 to 3.0 in steps of 0.1");
            }
        } else if (a == "--yes") {
            o.yes = true;
        } else if (a == "--verify" && o.command == "send") {
            o.verify = true;
        } else if (o.file.isEmpty() && !a.startsWith("--")) {
            o.file = a;
        } else {
            return UsageError(o.command + ": unexpected argument '" + a + "'");
        }
    }
    if (o.port == 0) {
        return UsageError(o.command + " needs --port N");
    }
    if (o.file.isEmpty()) {
        return UsageError(o.command + " needs a FILE");
    }
    const bool direct = !o.phone.isEmpty() || !o.code.isEmpty();
    const bool named = !o.modules.isEmpty() || o.allModules;
    if (direct == named) {
        return UsageError(o.command +
                          " --gsm needs either --phone and --code, or --module or --all-modules");
    }
    if (o.allModules && !o.modules.isEmpty()) {
        return UsageError("--all-modules and --module exclude each other");
    }
    if (o.command != "send" && (o.allModules || o.modules.size() > 1)) {
        return UsageError(o.command +
                          " takes one module: a file holds one terminal's configuration");
    }
    if (direct && (o.phone.isEmpty() || o.code.isEmpty())) {
        return UsageError(o.command + " --gsm needs --phone and --code together");
    }
    if (direct) {
        // Checked as the module edit dialog checks them.
        if (!IsModuleCodeValid(o.code.toStdString())) {
            return UsageError("Kod dostępu może zawierać tylko cyfry !!!");
        }
        if (!IsModulePhoneValid(o.phone.toStdString())) {
            return UsageError("Nr telefonu modułu nie jest prawidłowy !!!");
        }
    }
    return -1;
}

// Why the directory file could not be read; a file refused for its size
// says the limit.
void PrintDirectoryError(const QByteArray &file, const ModuleDirectory &directory) {
    const FileError &e = directory.error();
    if (e.code == EFBIG && e.type == FileType::Regular) {
        Fail("cannot read " + file + ": File too large (a module directory holds at most " +
             QByteArray::number(static_cast<qulonglong>(kMaxModulesFileBytes >> 20)) + " MiB)");
        return;
    }
    FailFile("read", file, e);
}

// The first module so described in modules.txt; false when there is none,
// with the reason on stderr.
bool FindModule(const ModuleDirectory &directory, const QByteArray &description, Module &module) {
    const std::optional<std::string> wanted = Utf8ToCp1250(description.toStdString());
    const int index = wanted ? directory.Find(*wanted) : -1;
    if (index < 0) {
        Fail("no module described '" + description + "' in " + kModulesFileName);
        return false;
    }
    module = directory.at(index);
    return true;
}

// The modules named, in the order given, or every module of modules.txt.
// Every name is looked up before any call; false when one is missing (each
// missing one named) or the file cannot be read.
bool ChooseModules(const Options &o, std::vector<Module> &modules) {
    ModuleDirectory directory;
    const DirectoryStatus status = directory.Load();
    if (status == DirectoryStatus::Unreadable ||
        (o.allModules && status == DirectoryStatus::Missing)) {
        PrintDirectoryError(kModulesFileName, directory);
        return false;
    }
    if (o.allModules) {
        if (directory.skipped() > 0) {
            Emit(stderr, QByteArray("zrk71: ") + kModulesFileName + ": " +
                             QByteArray::number(directory.skipped()) +
                             " line(s) skipped, not a module\n");
        }
        if (directory.size() == 0) {
            Fail(QByteArray("no module in ") + kModulesFileName);
            return false;
        }
        modules = directory.modules();
        return true;
    }
    bool found = true;
    for (const QByteArray &name : o.modules) {
        Module module;
        found = FindModule(directory, name, module) && found;
        modules.push_back(module);
    }
    return found;
}

// Reads the configuration to send, with the window's checks, into image.
bool PrepareSend(const Options &o, ParameterImage &image) {
    auto config = std::make_unique<TerminalConfig>();
    if (!OpenConfigFile(o.file, *config)) {
        return false;
    }
    if (!CheckBeforeSend(o.file, *config, o.yes)) {
        return false;
    }
    PackImage(*config, image);
    return true;
}

// A description on a console: UTF-8 with its control characters escaped.
QByteArray Shown(const Module &module) {
    return Bytes(EscapeControls(Cp1250ToUtf8(module.Description())));
}

// Which module is called on stderr, above its step lines; each result as
// the results table's line on stdout as soon as it is known.
class ConsoleBatch : public BatchObserver {
  public:
    explicit ConsoleBatch(const PortFailure *portFailure) : portFailure_(portFailure) {}

    void ModuleStarted(int index, int count, const Module &module) override {
        Emit(stderr, "zrk71: module " + QByteArray::number(index + 1) + " of " +
                         QByteArray::number(count) + ": " + Shown(module) + ", " +
                         Bytes(module.Phone()) + '\n');
    }
    void ModuleFinished(int /*index*/, const BatchResult &result) override {
        if (result.message == GsmMessage::PortUnavailable) {
            PrintPortFailure(portFailure_);
        }
        written_ = EmitLine(stdout, FormatBatchRow(result)) && written_;
    }
    void HistoryNotKept(const std::filesystem::path &folder, const FileError &error) override {
        ConsoleTransferReport().HistoryNotKept(folder, error);
    }
    bool written() const { return written_; }

  private:
    const PortFailure *portFailure_;
    bool written_ = true;
};

// send --gsm to several modules: one call after another, a line a result and
// a summary; 0 only when every module got the configuration.
int RunGsmBatch(const Options &o, const CliContext &context) {
    GsmBatchInputs inputs;
    inputs.portNumber = o.port;
    inputs.authDelay = o.authDelay;
    inputs.pin = o.pin.toStdString();
    inputs.verify = o.verify;
    if (!ChooseModules(o, inputs.modules)) {
        return kExitFailed;
    }
    auto image = std::make_unique<ParameterImage>();
    if (!PrepareSend(o, *image)) {
        return kExitFailed;
    }
    ConsoleGsmUi ui(context.portFailure.get());
    ConsoleBatch observer(context.portFailure.get());
    GsmBatch batch(context.ports, *context.clock, ui, observer, HistoryFolder());
    const BatchSummary summary = Summarise(batch.Send(inputs, *image));
    const int count = static_cast<int>(inputs.modules.size());
    const QByteArray line = QByteArray::number(count) + (count == 1 ? " module: " : " modules: ") +
                            QByteArray::number(summary.succeeded) + " succeeded, " +
                            QByteArray::number(summary.failed) + " failed, " +
                            QByteArray::number(summary.notDone) + " not done\n";
    if (!Emit(stdout, line) || !observer.written()) {
        return Fail("cannot write to standard output");
    }
    return summary.allSucceeded() ? kExitOk : kExitFailed;
}

} // namespace

namespace {

int RunGsmTransfer(const char *command, const CliArgs &args, const CliContext &context) {
    Options o;
    o.command = command;
    if (const int usage = ParseOptions(args, o); usage >= 0) {
        return usage;
    }
    if (context.clock == nullptr) {
        return Fail("no clock to time the GSM dialogue");
    }
    if (o.allModules || o.modules.size() > 1) {
        return RunGsmBatch(o, context);
    }
    const bool send = o.command == "send";
    // The module is looked up in modules.txt: a receive into it would
    // replace the directory by an image.
    if (!send && !o.modules.isEmpty() && IsSameFile(kModulesFileName, o.file)) {
        return UsageError(WritesOverInput("receive", kModulesFileName));
    }
    std::string phone = o.phone.toStdString();
    std::string code = o.code.toStdString();
    if (!o.modules.isEmpty()) {
        ModuleDirectory directory;
        if (directory.Load() == DirectoryStatus::Unreadable) {
            PrintDirectoryError(kModulesFileName, directory);
            return kExitFailed;
        }
        Module module;
        if (!FindModule(directory, o.modules.first(), module)) {
            return kExitFailed;
        }
        phone = module.Phone();
        code = module.AccessCode();
    }
    auto image = std::make_unique<ParameterImage>();
    // A receive finds out before the call whether its file can be written.
    SafeFileWriter target;
    if (!send) {
        if (const FileError e = target.Prepare(NativePath(o.file)); !e.ok()) {
            return FailFile("write", o.file, e);
        }
    }
    if (send && !PrepareSend(o, *image)) {
        return kExitFailed;
    }
    ConsoleGsmUi ui(context.portFailure.get());
    ConsoleTransferReport report;
    TransferSteps steps(HistoryFolder(), report);
    GsmCall call(context.ports, *context.clock, o.port, o.authDelay, ui,
                 {o.pin.toStdString(), [&] { return phone; }, [&] { return code; }});
    if (send) {
        // The success is said before the read-back's result.
        ui.SayWhenDone();
        return steps.Send(call, *image, o.verify) ? kExitOk : kExitFailed;
    }
    if (!steps.Receive(call, *image)) {
        return kExitFailed;
    }
    // A receive writes its file only now that the whole image arrived.
    {
        if (const FileResult r = CommitConfigFile(target, *image); !r.ok()) {
            return FailFile("write", o.file, r.error);
        }
        ui.SaySucceeded();
    }
    return kExitOk;
}

} // namespace

int RunGsmSend(const CliArgs &args, const CliContext &context) {
    return RunGsmTransfer("send", args, context);
}

int RunGsmReceive(const CliArgs &args, const CliContext &context) {
    return RunGsmTransfer("receive", args, context);
}

int RunModules(const CliArgs &args, const CliContext & /*context*/) {
    if (args.size() > 1) {
        return UsageError("modules takes at most one argument: FILE");
    }
    const bool named = !args.isEmpty();
    const QByteArray file = named ? args.first() : QByteArray(kModulesFileName);
    ModuleDirectory directory(NativePath(file));
    const DirectoryStatus status = directory.Load();
    if (status == DirectoryStatus::Unreadable || (named && status == DirectoryStatus::Missing)) {
        PrintDirectoryError(file, directory);
        return kExitFailed;
    }
    QJsonArray modules;
    for (const Module &m : directory.modules()) {
        QJsonObject o;
        o.insert(QStringLiteral("description"),
                 QString::fromStdString(Cp1250ToUtf8(m.Description())));
        o.insert(QStringLiteral("code"), QString::fromStdString(m.AccessCode()));
        o.insert(QStringLiteral("phone"), QString::fromStdString(m.Phone()));
        modules.append(o);
    }
    if (directory.skipped() > 0) {
        Emit(stderr, "zrk71: " + file + ": " + QByteArray::number(directory.skipped()) +
                         " line(s) skipped, not a module\n");
    }
    if (!Emit(stdout, JsonForConsole(QJsonDocument(modules)))) {
        return Fail("cannot write to standard output");
    }
    return kExitOk;
}

} // namespace zrk71
