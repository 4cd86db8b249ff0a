// The configuration file commands: defaults, dump and build, with the
// configuration as JSON.
#include "cli/Commands.h"

#include "cli/ConfigJson.h"
#include "cli/ExitCodes.h"
#include "core/app/MessageCatalogue.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <memory>
#include <string>

namespace zrk71 {

namespace {

int PrintJson(const TerminalConfig &config) {
    if (!Emit(stdout, QJsonDocument(ConfigToJson(config)).toJson(QJsonDocument::Indented))) {
        return Fail(QStringLiteral("cannot write to standard output"));
    }
    return kExitOk;
}

std::string NativePath(const QString &path) { return QFile::encodeName(path).toStdString(); }

} // namespace

int RunDefaults(const QStringList & /*args*/, const CliContext & /*context*/) {
    return PrintJson(DefaultConfig());
}

// dump FILE
int RunDump(const QStringList &args, const CliContext & /*context*/) {
    const QString &path = args.at(0);
    // The image lives on the heap: 8 KiB is more than a command needs on its stack.
    const auto image = std::make_unique<ParameterImage>();
    const FileResult result = ReadConfigFile(NativePath(path), *image);
    switch (result.status) {
    case FileStatus::Ok:
        break;
    case FileStatus::NotForDevice: {
        // The same refusal that the window shows as message -9.
        const CatalogueEntry *entry = FindMessage(msg::kFileNotForZrk71);
        Emit(stderr, QByteArray(entry != nullptr ? entry->text : "") + '\n');
        return kExitFailed;
    }
    case FileStatus::IoError:
        return Fail(
            QStringLiteral("cannot read %1: %2").arg(path, QString::fromStdString(result.reason)));
    }
    TerminalConfig config;
    UnpackImage(*image, config);
    return PrintJson(config);
}

// build JSON OUT
int RunBuild(const QStringList &args, const CliContext & /*context*/) {
    const QString &jsonPath = args.at(0);
    const QString &outPath = args.at(1);
    QFile file(jsonPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(QStringLiteral("cannot read %1: %2").arg(jsonPath, file.errorString()));
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Fail(QStringLiteral("cannot read %1: %2").arg(jsonPath, file.errorString()));
    }
    file.close();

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
    // Written like the window's save: from the start of the file, which is
    // created when missing and never shortened.
    const FileResult result = WriteConfigFile(NativePath(outPath), *image);
    if (!result.ok()) {
        return Fail(QStringLiteral("cannot write %1: %2")
                        .arg(outPath, QString::fromStdString(result.reason)));
    }
    return kExitOk;
}

} // namespace zrk71
