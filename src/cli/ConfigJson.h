// The configuration record as a JSON object, for the command line.
//
// The object carries every field of TerminalConfig under the field's own name.
// Texts are UTF-8 in JSON and Windows-1250 in the record. Reading starts from
// the record of a new configuration, so an absent key keeps its default; every
// value that is present must fit its field exactly, otherwise the whole object
// is refused with a message that names the field ("userNames[3]: ...").
#pragma once

#include "core/config/Class_zrk71_v100.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace zrk71 {

QJsonObject ConfigToJson(const TerminalConfig &config);

// On success fills config and returns true. On a refusal leaves config
// untouched, sets error to a message naming the field and returns false.
// Keys that are not fields of the record are refused as well.
bool ConfigFromJson(const QJsonObject &json, TerminalConfig &config, QString &error);

// What Qt's JSON reader lets through and RFC 8259 does not: a control
// character (U+0000 to U+001F) written raw inside a string, and a name that
// appears twice in one object (the reader would keep one of them silently).
// For a text that parsed. On a fault sets error to a message that names the
// place, as the record's fields are named ("events[2]: duplicate key
// \"outputs\""), and returns false.
bool CheckJsonText(const QByteArray &text, QString &error);

// A document as the command line prints it: indented, with DEL and the C1
// controls escaped too (Qt escapes only U+0000 to U+001F), so that no text in
// it acts on the terminal.
QByteArray JsonForConsole(const QJsonDocument &document);

} // namespace zrk71
