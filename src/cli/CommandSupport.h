// What every command shares and nothing else: the output (one style, bytes
// written whole and flushed), the reasons and messages about files, a
// configuration file opened with the checks of Otwórz, and the checks before
// a send. The commands use this unit and never each other.
//
// Messages are UTF-8 bytes; a path in them is the argument's bytes as given.
// Every message is put together by concatenation: user data is never a
// format.
#pragma once

#include "core/app/SettingsCheck.h"
#include "core/config/Class_zrk71_v100.h"
#include "core/io/SafeFile.h"
#include "core/text/MessageCatalogue.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <string>

namespace zrk71 {

// Writes all bytes to the stream and flushes it; false when that fails (a
// closed pipe, a full disk).
bool Emit(std::FILE *stream, const QByteArray &bytes);
// text and a line feed on the stream.
bool EmitLine(std::FILE *stream, const std::string &text);
// "zrk71: message" on stderr; returns kExitFailed.
int Fail(const QByteArray &message);

// A text of the program's own (Polish captions and messages) as message bytes.
inline QByteArray Utf8(const QString &text) { return text.toUtf8(); }
inline QByteArray Bytes(const std::string &text) { return QByteArray::fromStdString(text); }

// An argument as the file system takes it, and a path as message bytes: the
// same bytes on POSIX; on Windows the local 8-bit text of a wide name.
inline std::filesystem::path NativePath(const QByteArray &arg) {
#ifdef _WIN32
    return std::filesystem::path(QString::fromLocal8Bit(arg).toStdWString());
#else
    return std::filesystem::path(arg.toStdString());
#endif
}
inline QByteArray PathBytes(const std::filesystem::path &path) {
#ifdef _WIN32
    return QString::fromStdWString(path.wstring()).toLocal8Bit();
#else
    return QByteArray::fromStdString(path.native());
#endif
}

// The catalogue's text of an entry: Polish, or English when ZRK71_LANG=en.
QByteArray CatalogueText(const CatalogueEntry &entry);
// A text the window also shows (UTF-8), and a line feed, on stderr: Polish,
// or English when ZRK71_LANG=en.
bool SayText(const std::string &polish);
// The catalogue's text of message number on stderr, as the window shows it.
void SayMessage(int number);
// A question of the catalogue on stderr with its answer: Yes only when yes
// ("... Tak"), else No ("... Nie"); "Yes" and "No" in English. Returns that answer.
bool AskMessage(int number, bool yes);

// What the command line says about a file: English, with the system's text.
QByteArray FileReason(const FileError &error);
// "zrk71: cannot ACTION PATH: reason"; returns kExitFailed.
int FailFile(const char *action, const QByteArray &path, const FileError &error);
// "zrk71: PATH: field (place): reason" for a refused field; returns kExitFailed.
int FailField(const QByteArray &path, const FieldFault &fault);

// Reads the file at path (the argument's bytes), refuses it as the window
// does (the same message -9 for a file of another terminal or a newer format)
// and unpacks it into config. On a refusal or a read error prints the reason
// on stderr and returns false; config is then untouched.
bool OpenConfigFile(const QByteArray &path, TerminalConfig &config);

// The main window's checks before a send: the general settings, a phone-book
// slot holding anything but digits (path names the file in that message),
// and the question when no event is assigned, answered Yes only with yes.
// False when the send is refused; the reason is on stderr.
bool CheckBeforeSend(const QByteArray &path, const TerminalConfig &config, bool yes);

// True when both paths name one existing file (the same device and inode,
// through links of either kind).
bool IsSameFile(const QByteArray &a, const QByteArray &b);

// The usage error of a command whose output would replace its own input:
// "COMMAND would write over its input PATH".
QByteArray WritesOverInput(const char *command, const QByteArray &input);

} // namespace zrk71
