/*
 * Gives the command handlers one way to write output and errors. Every write goes through Emit,
 * which counts a write as done only when fwrite took every byte and the flush succeeded. Every
 * failure message gets the "zrk71: " prefix from Fail, and catalogue messages and questions are
 * translated before they reach stderr. For a send, OpenConfigFile turns a file into a
 * TerminalConfig, then CheckBeforeSend may refuse it, with the reason already printed. IsSameFile
 * and WritesOverInput let a command refuse an output path that names its own input.
 */
#include "cli/CommandSupport.h"

#include "cli/ExitCodes.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/text/MessageCatalogue.h"
#include "platform/Language.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace zrk71 {

bool Emit(std::FILE *stream, const QByteArray &bytes) {
    const auto size = static_cast<std::size_t>(bytes.size());
    // Both conditions must hold, so a closed pipe or a full disk shows up here and not at exit; an
    // empty array writes zero bytes, which still counts as written when the flush succeeds.
    return std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0;
}

bool EmitLine(std::FILE *stream, const std::string &text) {
    return Emit(stream, Bytes(text) + '\n');
}

int Fail(const QByteArray &message) {
    // The result of Emit is ignored: the exit code reports the failure even when stderr itself
    // cannot be written.
    Emit(stderr, "zrk71: " + message + '\n');
    return kExitFailed;
}

QByteArray CatalogueText(const CatalogueEntry &entry) { return Translated(entry.text).toUtf8(); }

bool SayText(const std::string &polish) {
    return Emit(stderr, Translated(QString::fromStdString(polish)).toUtf8() + '\n');
}

void SayMessage(int number) {
    if (const CatalogueEntry *e = FindMessage(number)) {
        Emit(stderr, CatalogueText(*e) + '\n');
    }
}

bool AskMessage(int number, bool yes) {
    if (const CatalogueEntry *e = FindMessage(number)) {
        // The question is printed only when the number is in the catalogue, but the answer is
        // returned either way, so the caller's decision never depends on the catalogue.
        Emit(stderr, CatalogueText(*e) + ' ' + Translated(yes ? "Tak" : "Nie").toUtf8() + '\n');
    }
    return yes;
}

QByteArray FileReason(const FileError &error) {
    switch (error.type) {
    case FileType::Regular:
        break;
    case FileType::Directory:
        return QByteArray("a folder, not a file");
    case FileType::Fifo:
        return QByteArray("a FIFO, not a regular file");
    case FileType::Device:
        return QByteArray("a device, not a regular file");
    case FileType::Socket:
        return QByteArray("a socket, not a regular file");
    case FileType::Other:
        return QByteArray("not a regular file");
    }
    // Regular falls through to the system's text for the code; a code of 0 gives an empty reason.
    return error.code != 0 ? QByteArray(std::strerror(error.code)) : QByteArray();
}

int FailFile(const char *action, const QByteArray &path, const FileError &error) {
    return Fail(QByteArray("cannot ") + action + ' ' + path + ": " + FileReason(error));
}

int FailField(const QByteArray &path, const FieldFault &fault) {
    QByteArray line = path + ": " + Bytes(fault.field);
    // For example field "phone", place "slot 3" and reason "digits only" give "PATH: phone (slot
    // 3): digits only"; an empty place drops the parentheses.
    if (!fault.place.empty()) {
        line += " (" + Bytes(fault.place) + ")";
    }
    return Fail(line + ": " + Bytes(fault.reason));
}

bool OpenConfigFile(const QByteArray &path, TerminalConfig &config) {
    // The image lives on the heap: 8 KiB is more than a command needs on its stack.
    const auto image = std::make_unique<ParameterImage>();
    const FileResult result = ReadConfigFile(NativePath(path), *image);
    switch (result.status) {
    case FileStatus::Ok:
        UnpackImage(*image, config);
        return true;
    case FileStatus::NotForDevice: {
        // The same refusal that the window shows as message -9.
        const CatalogueEntry *entry = FindMessage(msg::kFileNotForZrk71);
        // An entry missing from the catalogue still prints the path and the colon.
        Fail(path + ": " + (entry != nullptr ? CatalogueText(*entry) : QByteArray()));
        return false;
    }
    case FileStatus::IoError:
        break;
    }
    // IoError, and any status the switch does not return for, ends here with the reason taken from
    // the file error.
    FailFile("read", path, result.error);
    return false;
}

bool CheckBeforeSend(const QByteArray &path, const TerminalConfig &config, bool yes) {
    const WriteCheck check = CheckBeforeWriting(config, RecordSource::File);
    if (!check.settings.ok()) {
        SayMessage(check.settings.message);
        return false;
    }
    if (!check.field.ok()) {
        FailField(path, check.field);
        return false;
    }
    // The command itself is the confirmation of message -22.
    return !check.askNoEvent || AskMessage(msg::kNoEventAssigned, yes);
}

bool IsSameFile(const QByteArray &a, const QByteArray &b) {
    // On Linux a path is its bytes; equivalent() compares device and inode
    // and is false (with an error) when either does not exist.
    std::error_code error;
    const bool same = std::filesystem::equivalent(std::filesystem::path(NativePath(a)),
                                                  std::filesystem::path(NativePath(b)), error);
    // An error, such as either path not existing, counts as different, so a new output path never
    // matches its input.
    return !error && same;
}

QByteArray WritesOverInput(const char *command, const QByteArray &input) {
    return QByteArray(command) + " would write over its input " + input;
}

} // namespace zrk71
