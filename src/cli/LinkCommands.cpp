// The cable commands: info, send, receive and flash run the same transfer,
// query and update code as the window.
#include "cli/Commands.h"

#include "cli/ExitCodes.h"
#include "cli/OpenConfig.h"
#include "cli/TransferRecord.h"
#include "core/app/SettingsCheck.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/io/SafeFile.h"
#include "core/link/CableTransfer.h"
#include "core/link/DeviceQuery.h"
#include "core/link/FirmwareUpdate.h"
#include "core/link/LinkUi.h"
#include "core/text/MessageCatalogue.h"

#include <cstdio>
#include <memory>
#include <string>

namespace zrk71 {

namespace {

void Print(std::FILE *out, const std::string &text) {
    std::fputs(text.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

void PrintMessage(int number) {
    if (const CatalogueEntry *e = FindMessage(number)) {
        Print(stderr, e->text);
    }
}

// The numbered messages and the progress on stderr; questions are answered
// Yes only with --yes.
class ConsoleLinkUi : public LinkUi {
  public:
    // portFailure: what the command's port noted when it could not open, or
    // nullptr.
    ConsoleLinkUi(bool yes, const PortFailure *portFailure)
        : yes_(yes), portFailure_(portFailure) {}

    Answer Ask(int number) override {
        const CatalogueEntry *e = FindMessage(number);
        if (e == nullptr) {
            return Answer::None;
        }
        EndProgressLine();
        if (!IsQuestion(e->style)) {
            Print(stderr, e->text);
            if (number == msg::kPortUnavailable) {
                PrintPortFailure(portFailure_);
            }
            return Answer::Ok;
        }
        Print(stderr, std::string(e->text) + (yes_ ? " Tak" : " Nie"));
        return yes_ ? Answer::Yes : Answer::No;
    }
    void ShowProgress() override {
        shown_ = true;
        last_ = -1;
        SetProgress(0);
    }
    void SetProgress(int position) override {
        if (position == last_) {
            return;
        }
        last_ = position;
        std::fprintf(stderr, "\r%3d %%", position);
        std::fflush(stderr);
    }
    void HideCancel() override {}
    void CloseProgress() override { EndProgressLine(); }
    void PumpEvents() override {}
    bool TakeCancelRequest() override { return false; }

  private:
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
    if (!portGiven) {
        return UsageError(name + " needs --port N");
    }
    if (takesFile && options.file.isEmpty()) {
        return UsageError(name + " needs a FILE");
    }
    return -1;
}

int Info(const Options &o) {
    const DeviceInfo info = QueryDevice(o.ports, o.port);
    const auto line = [](const char *label, const std::string &text) {
        Print(stdout, label + (text.empty() ? std::string("Brak informacji") : text));
    };
    line("Hardware: ", info.hardware);
    line("Firmware: ", info.firmware);
    line("BootLoader: ", info.bootLoader);
    const bool any = !info.hardware.empty() || !info.firmware.empty() || !info.bootLoader.empty();
    PrintPortFailure(o.portFailure);
    return any ? kExitOk : kExitFailed;
}

} // namespace

bool CheckBeforeSend(const QByteArray &path, const TerminalConfig &config, bool yes) {
    ConsoleLinkUi ui(yes, nullptr);
    if (const SettingsFault fault = CheckGeneralSettings(config); !fault.ok()) {
        ui.Ask(fault.message);
        return false;
    }
    // The window's editor lets nothing else into a number; from a file made
    // elsewhere it would land in the terminal's phone book.
    if (const FieldFault fault = CheckPhoneDigits(config); !fault.ok()) {
        PrintFieldFault(path, fault);
        return false;
    }
    if (!config.AnyEventAssigned() && ui.Ask(msg::kNoEventAssigned) != Answer::Yes) {
        return false;
    }
    // The command itself is the confirmation of message -22.
    return true;
}

void PrintFieldFault(const QByteArray &path, const FieldFault &fault) {
    QByteArray line = path + ": " + Bytes(fault.field);
    if (!fault.place.empty()) {
        line += " (" + Bytes(fault.place) + ")";
    }
    Fail(line + ": " + Bytes(fault.reason));
}

// Every failure with a file names it: "zrk71: cannot read FILE: reason".
void PrintFileError(const char *action, const QByteArray &path, const FileError &e) {
    Fail(QByteArray("cannot ") + action + ' ' + path + ": " + FileReason(e));
}

namespace {

void PrintFileRefusal(const QByteArray &path, const std::string &why) {
    Fail(path + ": " + Bytes(why));
}

} // namespace

bool ReportReadError(const QByteArray &path, const FileResult &r) {
    if (r.status == FileStatus::NotForDevice) {
        const CatalogueEntry *e = FindMessage(msg::kFileNotForZrk71);
        PrintFileRefusal(path, e != nullptr ? e->text : "");
    } else if (!r.ok()) {
        PrintFileError("read", path, r.error);
    }
    return r.ok();
}

namespace {

int Send(const Options &o) {
    ConsoleLinkUi ui(o.yes, o.portFailure);
    ParameterImage image{};
    if (!ReportReadError(o.file, ReadConfigFile(NativePath(o.file), image))) {
        return kExitFailed;
    }
    auto config = std::make_unique<TerminalConfig>();
    UnpackImage(image, *config);
    if (!CheckBeforeSend(o.file, *config, o.yes)) {
        return kExitFailed;
    }
    PackImage(*config, image);
    if (!SendByCable(o.ports, o.port, image, ui)) {
        return kExitFailed;
    }
    PrintMessage(msg::kWriteDone);
    CliHistory history;
    history.Keep(TransferDirection::Sent, Medium::Cable, {}, image);
    if (!o.verify) {
        return kExitOk;
    }
    auto back = std::make_unique<ParameterImage>();
    const bool received = ReceiveByCable(o.ports, o.port, *back, ui);
    if (received) {
        history.Keep(TransferDirection::Received, Medium::Cable, {}, *back);
    }
    return ReportReadBack(image, received ? back.get() : nullptr) ? kExitOk : kExitFailed;
}

int Receive(const Options &o) {
    ConsoleLinkUi ui(o.yes, o.portFailure);
    // Whether the file can be written is found out before the transfer: the
    // temporary file is created now and renamed over the target at the end.
    SafeFileWriter target;
    if (const FileError e = target.Prepare(NativePath(o.file)); !e.ok()) {
        PrintFileError("write", o.file, e);
        return kExitFailed;
    }
    ParameterImage image{};
    if (!ReceiveByCable(o.ports, o.port, image, ui)) {
        return kExitFailed;
    }
    // Kept even when the file cannot be written: what came is not lost.
    CliHistory().Keep(TransferDirection::Received, Medium::Cable, {}, image);
    // Written only now that the whole image arrived.
    if (const FileResult r = CommitConfigFile(target, image); !r.ok()) {
        PrintFileError("write", o.file, r.error);
        return kExitFailed;
    }
    PrintMessage(msg::kReadDone);
    return kExitOk;
}

int Flash(const Options &o) {
    ConsoleLinkUi ui(o.yes, o.portFailure);
    FirmwareFileInfo info;
    auto image = std::make_unique<FirmwareImage>();
    info.path = NativePath(o.file);
    FileError error;
    if (!LoadFirmwareFile(info, *image, &error)) {
        if (!error.ok()) {
            PrintFileError("read", o.file, error);
        } else {
            PrintFileRefusal(o.file, info.destination);
        }
        return kExitFailed;
    }
    if (!UpdateFirmware(o.ports, o.port, *image, ui)) {
        return kExitFailed;
    }
    PrintMessage(msg::kFirmwareDone);
    return kExitOk;
}

} // namespace

int RunInfo(const CliArgs &args, const CliContext &context) {
    Options o;
    if (const int usage = ParseOptions("info", false, args, context, o); usage >= 0) {
        return usage;
    }
    return Info(o);
}

int RunSend(const CliArgs &args, const CliContext &context) {
    if (IsGsmTransfer(args)) {
        return RunGsmTransfer("send", args, context);
    }
    Options o;
    if (const int usage = ParseOptions("send", true, args, context, o); usage >= 0) {
        return usage;
    }
    return Send(o);
}

int RunReceive(const CliArgs &args, const CliContext &context) {
    if (IsGsmTransfer(args)) {
        return RunGsmTransfer("receive", args, context);
    }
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
