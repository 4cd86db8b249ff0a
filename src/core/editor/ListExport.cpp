/*
 * Builds the four-list export text in memory from TerminalConfig, then writes it in a single call.
 * Header and data rows of lists 1-3 go through AppendRow, which ends each value with ";" through
 * AppendCsvValue and each row with CR LF. Titles and headers are converted from UTF-8 to
 * Windows-1250, while record texts are appended without conversion. Lists are separated by
 * kListSeparator.
 */
#include "core/editor/ListExport.h"

#include "core/editor/Alarms.h"
#include "core/io/SafeFile.h"
#include "core/text/Cp1250.h"

#include <initializer_list>

namespace zrk71 {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The line between two lists: two LF characters.
constexpr std::string_view kListSeparator = "\n\n\r\n";

// A title or header text of the program, in the file's code page.
std::string Text(std::string_view utf8) { return Utf8ToCp1250(utf8).value_or(std::string()); }

void AppendTitle(std::string &out, std::string_view utf8) {
    out += Text(utf8);
    out += kLineEnd;
}

void AppendRow(std::string &out, std::initializer_list<std::string_view> values) {
    for (const std::string_view v : values) {
        AppendCsvValue(out, v);
    }
    out += kLineEnd;
}

bool SlotUsedByEvent(const EventRecord &ev, int slot) {
    for (const EventEntry &e : ev.entries) {
        if (e.phoneIndex == slot) {
            return true;
        }
    }
    return false;
}

} // namespace

void AppendCsvValue(std::string &out, std::string_view value) {
    // A value holding none of ";", quote, CR or LF is written bare, while a"b becomes "a""b".
    // Every value, the last of a row too, ends with ";".
    if (value.find_first_of(";\"\r\n") == std::string_view::npos) {
        out += value;
    } else {
        out += '"';
        for (const char c : value) {
            if (c == '"') {
                out += '"';
            }
            out += c;
        }
        out += '"';
    }
    out += ';';
}

std::string BuildListExport(const TerminalConfig &cfg) {
    std::string out;
    out.reserve(16 * 1024);
    const std::string prefix(kPhonePrefix);

    AppendTitle(out, "Lista telefonów");
    AppendRow(out, {"Lp.", "Telefon", Text("Użytkownik"), "VIP"});
    for (int i = 0; i < kPhoneSlots; ++i) {
        // A free slot shows no VIP mark, and a used one shows "TAK" for any nonzero Vip.
        const char *vip = cfg.IsPhoneFree(i) ? "" : (cfg.Vip(i) != 0 ? "TAK" : "NIE");
        AppendRow(out, {std::to_string(i + 1), prefix + cfg.PhoneNumber(i), cfg.UserName(i), vip});
    }
    out += kListSeparator;

    AppendTitle(out, "Treści SMS");
    AppendRow(out, {"Lp.", Text("Treść SMS")});
    for (int t = 0; t < kSmsTexts; ++t) {
        AppendRow(out, {std::to_string(t + 1), cfg.SmsText(t)});
    }
    out += kListSeparator;

    AppendTitle(out, "Lista telefonów alarmowych");
    AppendRow(out, {"Lp.", "Telefon", Text("Użytkownik")});
    for (int s = 0; s < kAlarmNumbers; ++s) {
        const AlarmRow row = AlarmRowOf(cfg, s);
        AppendRow(out, {std::to_string(s + 1), row.phone, row.user});
    }
    out += kListSeparator;

    AppendTitle(out, "Lista telefonów i przypisanych zdarzeń");
    for (int i = 0; i < kPhoneSlots; ++i) {
        if (cfg.IsPhoneFree(i)) {
            continue;
        }
        std::string line;
        for (int e = 0; e < kEvents; ++e) {
            // List 4 writes the bare number without "+48", then one value per event naming the
            // slot, so a slot named by events 1 and 3 gives number;1;3;. A used slot that no event
            // names is left out.
            if (SlotUsedByEvent(cfg.events[e], i)) {
                AppendCsvValue(line, std::to_string(e + 1));
            }
        }
        if (!line.empty()) {
            AppendCsvValue(out, cfg.PhoneNumber(i));
            out += line;
            out += kLineEnd;
        }
    }
    return out;
}

FileResult WriteExportFile(const std::filesystem::path &path, const std::string &bytes) {
    // Whole or not at all: an older list stays as it was when the write fails.
    if (const FileError e = WriteFileSafely(path, bytes.data(), bytes.size()); !e.ok()) {
        return {FileStatus::IoError, e};
    }
    return {};
}

} // namespace zrk71
