#include "cli/Cli.h"

#include "cli/ConfigJson.h"

#include "cli/ExitCodes.h"
#include "core/app/MessageCatalogue.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/io/SafeFile.h"

// ==== LINK COMMANDS HOOK (1 of 2) ====
#include "cli/LinkCommands.h"
// ==== end of hook ====

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace zrk71 {

namespace {

const char kUsage[] = "Usage: zrk71 COMMAND [ARGUMENTS]\n"
                      "Without arguments zrk71 opens the configurator window.\n"
                      "\n"
                      "Commands:\n"
                      "  defaults         print a new configuration as JSON\n"
                      "  dump FILE        print the configuration file FILE (.zrk) as JSON\n"
                      "  build JSON OUT   check the configuration in the JSON file and write\n"
                      "                   it to the configuration file OUT\n"
                      "  --help           print this text\n"
                      "\n"
                      "Exit status: 0 done, 1 the command failed, 2 wrong usage.\n";

// A configuration in JSON is some 100 KiB; a file far beyond that is no
// configuration.
constexpr std::size_t kMaxJsonBytes = 64u << 20;

// Writes all bytes to the stream and flushes it; false when that fails (a
// closed pipe, a full disk).
bool Emit(std::FILE *stream, const QByteArray &bytes) {
    const auto size = static_cast<std::size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0;
}

int Fail(const QString &message) {
    Emit(stderr, (QStringLiteral("zrk71: ") + message + QLatin1Char('\n')).toUtf8());
    return kExitFailed;
}

int UsageError(const QString &message) {
    Emit(stderr, (QStringLiteral("zrk71: ") + message + QLatin1Char('\n')).toUtf8());
    Emit(stderr, QByteArray(kUsage));
    return kExitUsage;
}

int PrintJson(const TerminalConfig &config) {
    if (!Emit(stdout, QJsonDocument(ConfigToJson(config)).toJson(QJsonDocument::Indented))) {
        return Fail(QStringLiteral("cannot write to standard output"));
    }
    return kExitOk;
}

std::string NativePath(const QString &path) { return QFile::encodeName(path).toStdString(); }

int Defaults() { return PrintJson(DefaultConfig()); }

// What the command line says about a file: English, with the system's text.
QString FileReason(const FileError &error) {
    return QString::fromLocal8Bit(error.ConsoleReason().c_str());
}

int Dump(const QString &path) {
    // The image lives on the heap: 8 KiB is more than a command needs on its stack.
    const auto image = std::make_unique<ParameterImage>();
    const FileResult result = ReadConfigFile(NativePath(path), *image);
    switch (result.status) {
    case FileStatus::Ok:
        break;
    case FileStatus::NotForDevice: {
        // The same refusal that the window shows as message -9.
        const CatalogueEntry *entry = FindMessage(msg::kFileNotForZrk71);
        return Fail(QStringLiteral("%1: %2").arg(
            path, QString::fromUtf8(entry != nullptr ? entry->text : "")));
    }
    case FileStatus::IoError:
        return Fail(QStringLiteral("cannot read %1: %2").arg(path, FileReason(result.error)));
    }
    TerminalConfig config;
    UnpackImage(*image, config);
    return PrintJson(config);
}

int Build(const QString &jsonPath, const QString &outPath) {
    std::vector<std::uint8_t> bytes;
    if (const FileError e = ReadRegularFile(NativePath(jsonPath), bytes, kMaxJsonBytes); !e.ok()) {
        return Fail(QStringLiteral("cannot read %1: %2").arg(jsonPath, FileReason(e)));
    }
    const QByteArray data(reinterpret_cast<const char *>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return Fail(QStringLiteral("%1: not valid JSON at offset %2: %3")
                        .arg(jsonPath)
                        .arg(parseError.offset)
                        .arg(parseError.errorString()));
    }
    if (!document.isObject()) {
        return Fail(QStringLiteral("%1: expected a JSON object").arg(jsonPath));
    }
    TerminalConfig config;
    QString error;
    if (!ConfigFromJson(document.object(), config, error)) {
        return Fail(QStringLiteral("%1: %2").arg(jsonPath, error));
    }

    const auto image = std::make_unique<ParameterImage>();
    PackImage(config, *image);
    // Written like the window's save: whole or not at all, and a longer file
    // keeps its length.
    const FileResult result = WriteConfigFile(NativePath(outPath), *image);
    if (!result.ok()) {
        return Fail(QStringLiteral("cannot write %1: %2").arg(outPath, FileReason(result.error)));
    }
    return kExitOk;
}

int Dispatch(const QStringList &args, const PortFactory &ports) {
    if (args.isEmpty()) {
        return UsageError(QStringLiteral("no command given"));
    }
    const QString &cmd = args.first();
    if (cmd == QLatin1String("--help") || cmd == QLatin1String("-h")) {
        return Emit(stdout, QByteArray(kUsage)) ? kExitOk : kExitFailed;
    }
    if (cmd == QLatin1String("defaults")) {
        if (args.size() != 1) {
            return UsageError(QStringLiteral("defaults takes no arguments"));
        }
        return Defaults();
    }
    if (cmd == QLatin1String("dump")) {
        if (args.size() != 2) {
            return UsageError(QStringLiteral("dump takes one argument: FILE"));
        }
        return Dump(args.at(1));
    }
    if (cmd == QLatin1String("build")) {
        if (args.size() != 3) {
            return UsageError(QStringLiteral("build takes two arguments: JSON OUT"));
        }
        return Build(args.at(1), args.at(2));
    }

    // ==== LINK COMMANDS HOOK (2 of 2) ====
    // The link commands are tried here, before a command is reported unknown.
    // cmd is the command (QString); args holds the command and its arguments
    // (QStringList, args.first() == cmd).
    if (IsLinkCommand(cmd)) {
        return RunLinkCommand(args, ports);
    }
    // ==== end of hook ====

    return UsageError(QStringLiteral("unknown command '%1'").arg(cmd));
}

} // namespace

int RunCli(int argc, char **argv, const PortFactory &ports) {
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    std::unique_ptr<QCoreApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return Dispatch(args, ports);
}

} // namespace zrk71
