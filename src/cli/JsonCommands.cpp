// The configuration file commands: defaults, dump and build, with the
// configuration as JSON.
#include "cli/Commands.h"

#include "cli/CommandSupport.h"
#include "cli/ConfigJson.h"
#include "cli/ExitCodes.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/io/SafeFile.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zrk71 {

namespace {

int PrintJson(const TerminalConfig &config) {
    if (!Emit(stdout, JsonForConsole(QJsonDocument(ConfigToJson(config))))) {
        return Fail("cannot write to standard output");
    }
    return kExitOk;
}

// A configuration in JSON is some 100 KiB; a file far beyond that is no
// configuration.
constexpr std::size_t kMaxJsonBytes = 64u << 20;

} // namespace

int RunDefaults(const CliArgs & /*args*/, const CliContext & /*context*/) {
    return PrintJson(DefaultConfig());
}

// dump FILE
int RunDump(const CliArgs &args, const CliContext & /*context*/) {
    TerminalConfig config;
    if (!OpenConfigFile(args.at(0), config)) {
        return kExitFailed;
    }
    return PrintJson(config);
}

// build JSON OUT
int RunBuild(const CliArgs &args, const CliContext & /*context*/) {
    const QByteArray &jsonPath = args.at(0);
    const QByteArray &outPath = args.at(1);
    if (IsSameFile(jsonPath, outPath)) {
        return UsageError(WritesOverInput("build", jsonPath));
    }
    std::vector<std::uint8_t> bytes;
    if (const FileError e = ReadRegularFile(NativePath(jsonPath), bytes, kMaxJsonBytes); !e.ok()) {
        return Fail("cannot read " + jsonPath + ": " + FileReason(e));
    }
    const QByteArray data(reinterpret_cast<const char *>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return Fail(jsonPath + ": not valid JSON at offset " +
                    QByteArray::number(parseError.offset) + ": " + Utf8(parseError.errorString()));
    }
    if (!document.isObject()) {
        return Fail(jsonPath + ": expected a JSON object");
    }
    QString error;
    if (!CheckJsonText(data, error)) {
        return Fail(jsonPath + ": " + Utf8(error));
    }
    TerminalConfig config;
    if (!ConfigFromJson(document.object(), config, error)) {
        return Fail(jsonPath + ": " + Utf8(error));
    }
    // What Zapisz would write: the window's checks of every field.
    if (const FieldFault fault = CheckRecordFields(config); !fault.ok()) {
        return FailField(jsonPath, fault);
    }

    const auto image = std::make_unique<ParameterImage>();
    PackImage(config, *image);
    // Written like the window's save: whole or not at all, and a longer file
    // keeps its length.
    const FileResult result = WriteConfigFile(NativePath(outPath), *image);
    if (!result.ok()) {
        return Fail("cannot write " + outPath + ": " + FileReason(result.error));
    }
    return kExitOk;
}

} // namespace zrk71
