// import CONFIG LIST OUT: the phone book and the SMS texts of a sheet put into
// a configuration, written as the window's "Importuj" followed by Zapisz.
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/editor/ListImport.h"

#include <cerrno>
#include <memory>

namespace zrk71 {

namespace {

// Every refused row on stderr with its line: "zrk71: lista.csv:12: reason".
void SayRefusedRows(const QByteArray &listPath, const ListImport &preview) {
    for (const ImportRow &row : preview.rows) {
        if (row.refused()) {
            Emit(stderr, "zrk71: " + listPath + ':' + QByteArray::number(row.line) + ": " +
                             Bytes(RefusalText(row)) + '\n');
        }
    }
}

} // namespace

// Nothing is written unless every row with data is accepted and the record
// passes the checks of Zapisz.
int RunImport(const CliArgs &args, const CliContext & /*context*/) {
    const QByteArray &configPath = args.at(0);
    const QByteArray &listPath = args.at(1);
    const QByteArray &outPath = args.at(2);
    for (const QByteArray *input : {&configPath, &listPath}) {
        if (IsSameFile(*input, outPath)) {
            return UsageError(WritesOverInput("import", *input));
        }
    }
    const auto config = std::make_unique<TerminalConfig>();
    if (!OpenConfigFile(configPath, *config)) {
        return kExitFailed;
    }
    const auto preview = std::make_unique<ListImport>();
    *preview = ReadListImport(*config, NativePath(listPath));
    switch (preview->status) {
    case ImportStatus::Ok:
        break;
    case ImportStatus::Unreadable:
        if (preview->error.code == EFBIG && preview->error.type == FileType::Regular) {
            return Fail("cannot read " + listPath + ": File too large (a list holds at most " +
                        QByteArray::number(static_cast<qulonglong>(kMaxListFileBytes >> 20)) +
                        " MiB)");
        }
        return FailFile("read", listPath, preview->error);
    case ImportStatus::NotText:
        return Fail(listPath +
                    ": not a sheet of text (UTF-16?): save it as CSV in UTF-8 or Windows-1250");
    case ImportStatus::MixedEncoding:
        return Fail(listPath + ": Polish letters in UTF-8 beside bytes of another encoding: save "
                               "it as CSV in UTF-8 or Windows-1250");
    case ImportStatus::Empty:
        return Fail(listPath + ": no phone number or SMS text to import");
    case ImportStatus::TooManyRows:
        return Fail(listPath + ": more than " + QByteArray::number(kMaxListRows) +
                    " rows of data: no list of 128 numbers and 16 SMS texts");
    }
    if (const int refused = preview->Refused(); refused > 0) {
        SayRefusedRows(listPath, *preview);
        return Fail(listPath + ": " + QByteArray::number(refused) +
                    (refused == 1 ? " row refused" : " rows refused") + ", nothing written");
    }
    // What Zapisz would write: the window's checks of every field.
    if (const FieldFault fault = CheckRecordFields(preview->config); !fault.ok()) {
        return FailField(configPath, fault);
    }
    const auto image = std::make_unique<ParameterImage>();
    PackImage(preview->config, *image);
    // Written like the window's save: whole or not at all, and a longer file
    // keeps its length.
    const FileResult result = WriteConfigFile(NativePath(outPath), *image);
    if (!result.ok()) {
        return FailFile("write", outPath, result.error);
    }
    return kExitOk;
}

} // namespace zrk71
