// The cable commands: info, send, receive and flash run the same transfer,
// query and update code as the window.
#include "cli/Commands.h"

#include "cli/CommandSupport.h"
#include "cli/ExitCodes.h"
#include "cli/TransferRecord.h"
#include "core/app/SettingsCheck.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/io/SafeFile.h"
#include "core/link/DeviceQuery.h"
#include "core/link/FirmwareUpdate.h"
#include "core/link/LinkUi.h"
#include "core/text/MessageCatalogue.h"
#include "platform/AppData.h"

#include <cstdio>
#include <memory>
#include <string>

namespace zrk71 {

namespace {

// The numbered messages and the progress on stderr; questions are answered
// Yes only with --yes.
class ConsoleLinkUi : public LinkUi {
  public:
    // portFailure: what the command's port noted when it could not open, or
    // nullptr.
    ConsoleLinkUi(bool yes, const PortFailure *portFailure)
        : yes_(yes), portFailure_(portFailure) {}

    // An unknown number is answered None and nothing is printed. Otherwise the progress line is
    // ended first, so the message starts on a line of its own. A message that is not a question is
    // printed and answered Ok, and the port-unavailable message is followed by the watched port's
    // failure line. A question goes to AskMessage with the --yes flag.
    Answer Ask(int number) override {
        const CatalogueEntry *e = FindMessage(number);
        if (e == nullptr) {
            return Answer::None;
        }
        EndProgressLine();
        if (!IsQuestion(e->style)) {
            SayMessage(number);
            if (number == msg::kPortUnavailable) {
                PrintPortFailure(portFailure_);
            }
            return Answer::Ok;
        }
        return AskMessage(number, yes_) ? Answer::Yes : Answer::No;
    }
    // last_ is reset to -1 so that SetProgress(0) is never dropped as a repeat. A second
    // ShowProgress starts again at 0 % on the same line.
    void ShowProgress() override {
        shown_ = true;
        last_ = -1;
        SetProgress(0);
    }
    // A position equal to the last one is dropped, so a transfer that reports the same percentage
    // many times writes it only once. The "\r" returns to the start of the line, so " 42 %"
    // overwrites "  7 %".
    void SetProgress(int position) override {
        if (position == last_) {
            return;
        }
        last_ = position;
        std::fprintf(stderr, "\r%3d %%", position);
        std::fflush(stderr);
    }
    // The console has no cancel button and no event loop, so these do nothing and a cancel is
    // never requested.
    void HideCancel() override {}
    void CloseProgress() override { EndProgressLine(); }
    void PumpEvents() override {}
    bool TakeCancelRequest() override { return false; }

  private:
    // The newline is written only when progress was shown since the last end, so a message after a
    // closed progress line, or with no progress at all, gets no blank line.
    void EndProgressLine() {
        if (shown_) {
            std::fputc('\n', stderr);
            shown_ = false;
        }
    }
    bool yes_;
    const PortFailure *portFailure_;
    bool shown_ = false;
    int last_ = -1;
};

// port starts at 1, but ParseOptions still refuses a command run without an explicit --port.
struct Options {
    PortFactory ports;
    const PortFailure *portFailure = nullptr;
    QByteArray file;
    int port = 1;
    bool yes = false;
    bool verify = false; // send: read the image back and compare
};

// Fills options; returns -1 when fine, else the exit code of a usage error.
// args: the arguments after the command's name.
int ParseOptions(const char *command, bool takesFile, const CliArgs &args,
                 const CliContext &context, Options &options) {
    const QByteArray name(command);
    options.ports = context.ports;
    options.portFailure = context.portFailure.get();
    bool portGiven = false;
    // With --port as the last argument, args.value(++i) returns an empty array, so toInt fails and
    // gives the usage error. Only the first argument that does not start with "--" becomes the
    // file; a second one is unexpected. --verify is accepted only for send.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QByteArray &a = args.at(i);
        if (a == "--port") {
            bool ok = false;
            const int n = args.value(++i).toInt(&ok);
            if (!ok || n < 1 || n > 16) {
                return UsageError("--port takes a number from 1 to 16");
            }
            options.port = n;
            portGiven = true;
        } else if (a == "--yes") {
            options.yes = true;
        } else if (a == "--verify" && name == "send") {
            options.verify = true;
        } else if (takesFile && options.file.isEmpty() && !a.startsWith("--")) {
            options.file = a;
        } else {
            return UsageError(name + ": unexpected argument '" + a + "'");
        }
    }
    // These checks run after the loop, so the options may come in any order.
    if (!portGiven) {
        return UsageError(name + " needs --port N");
    }
    if (takesFile && options.file.isEmpty()) {
        return UsageError(name + " needs a FILE");
    }
    // -1 cannot be an exit code; the Run functions return any value of 0 or more as the usage
    // error's code.
    return -1;
}

// All three lines are printed even when a text is empty, with "Brak informacji" in its place. The
// command succeeds when at least one of the three texts came back, and the port's failure line
// follows the three lines either way.
int Info(const Options &o) {
    const DeviceInfo info = QueryDevice(o.ports, o.port);
    const auto line = [](const char *label, const std::string &text) {
        EmitLine(stdout, label + (text.empty() ? std::string("Brak informacji") : text));
    };
    line("Hardware: ", info.hardware);
    line("Firmware: ", info.firmware);
    line("BootLoader: ", info.bootLoader);
    const bool any = !info.hardware.empty() || !info.firmware.empty() || !info.bootLoader.empty();
    PrintPortFailure(o.portFailure);
    return any ? kExitOk : kExitFailed;
}

void FailRefusal(const QByteArray &path, const std::string &why) { Fail(path + ": " + Bytes(why)); }

int Send(const Options &o) {
    ConsoleLinkUi ui(o.yes, o.portFailure);
    auto config = std::make_unique<TerminalConfig>();
    if (!OpenConfigFile(o.file, *config)) {
        return kExitFailed;
    }
    // CheckBeforeSend may refuse the file; with --yes the refusal is decided without a question.
    if (!CheckBeforeSend(o.file, *config, o.yes)) {
        return kExitFailed;
    }
    ParameterImage image{};
    PackImage(*config, image);
    ConsoleTransferReport report;
    CableLink cable(o.ports, o.port, ui);
    // The image is sent through the same steps as the window, kept in the history folder; with
    // --verify it is read back and compared.
    return TransferSteps(HistoryFolder(), report).Send(cable, image, o.verify) ? kExitOk
                                                                               : kExitFailed;
}

int Receive(const Options &o) {
    ConsoleLinkUi ui(o.yes, o.portFailure);
    // Whether the file can be written is found out before the transfer: the
    // temporary file is created now and renamed over the target at the end.
    SafeFileWriter target;
    // Preparing the target first means an unwritable path fails before anything is asked of the
    // terminal.
    if (const FileError e = target.Prepare(NativePath(o.file)); !e.ok()) {
        return FailFile("write", o.file, e);
    }
    ParameterImage image{};
    ConsoleTransferReport report;
    CableLink cable(o.ports, o.port, ui);
    // Kept in the history even when the file cannot be written: what came is
    // not lost.
    if (!TransferSteps(HistoryFolder(), report).Receive(cable, image)) {
        return kExitFailed;
    }
    // Written only now that the whole image arrived.
    if (const FileResult r = CommitConfigFile(target, image); !r.ok()) {
        return FailFile("write", o.file, r.error);
    }
    SayMessage(msg::kReadDone);
    return kExitOk;
}

int Flash(const Options &o) {
    ConsoleLinkUi ui(o.yes, o.portFailure);
    FirmwareFileInfo info;
    auto image = std::make_unique<FirmwareImage>();
    info.path = NativePath(o.file);
    FileError error;
    // A false result with no file error means that the file was read but refused; the reason is
    // then in info.destination.
    if (!LoadFirmwareFile(info, *image, &error)) {
        if (!error.ok()) {
            FailFile("read", o.file, error);
        } else {
            FailRefusal(o.file, info.destination);
        }
        return kExitFailed;
    }
    // The terminal is flashed only after the whole file was loaded and accepted.
    if (!UpdateFirmware(o.ports, o.port, *image, ui)) {
        return kExitFailed;
    }
    SayMessage(msg::kFirmwareDone);
    return kExitOk;
}

} // namespace

// info takes no FILE, so any argument that is not an option is refused; send, receive and flash
// each need exactly one FILE.
int RunInfo(const CliArgs &args, const CliContext &context) {
    Options o;
    if (const int usage = ParseOptions("info", false, args, context, o); usage >= 0) {
        return usage;
    }
    return Info(o);
}

int RunSend(const CliArgs &args, const CliContext &context) {
    Options o;
    if (const int usage = ParseOptions("send", true, args, context, o); usage >= 0) {
        return usage;
    }
    return Send(o);
}

int RunReceive(const CliArgs &args, const CliContext &context) {
    Options o;
    if (const int usage = ParseOptions("receive", true, args, context, o); usage >= 0) {
        return usage;
    }
    return Receive(o);
}

int RunFlash(const CliArgs &args, const CliContext &context) {
    Options o;
    if (const int usage = ParseOptions("flash", true, args, context, o); usage >= 0) {
        return usage;
    }
    return Flash(o);
}

} // namespace zrk71
