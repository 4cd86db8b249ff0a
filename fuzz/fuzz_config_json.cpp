// The command line's JSON reader: any text is refused with a message or read
// into a record that writes out as JSON reading back to the same record; a
// refusal leaves the record untouched.
#include "cli/ConfigJson.h"
#include "core/config/ParameterImage.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdlib>

using namespace zrk71;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(
        reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (!document.isObject()) {
        return 0;
    }
    static const TerminalConfig kSentinel = [] {
        TerminalConfig c = DefaultConfig();
        c.SetPin("9876");
        c.SetSmsText(5, "znacznik");
        return c;
    }();
    static TerminalConfig config;
    config = kSentinel;
    QString error;
    if (!ConfigFromJson(document.object(), config, error)) {
        if (error.isEmpty() || !(config == kSentinel)) {
            std::abort();
        }
        return 0;
    }
    static TerminalConfig again;
    again = kSentinel;
    if (!ConfigFromJson(ConfigToJson(config), again, error) || !(again == config)) {
        std::abort();
    }
    static ParameterImage image;
    PackImage(config, image);
    return 0;
}
