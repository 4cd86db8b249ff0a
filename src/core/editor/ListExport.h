// The list export: the phone book, the SMS texts, the alarm numbers and, for
// every number, the events it is assigned to, as one semicolon-separated
// text in Windows-1250 with CR LF line ends.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/config/ConfigFile.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zrk71 {

// The whole file. Lists 1-3 hold what the grids show (header row, row
// numbers, "+48" numbers, "TAK"/"NIE"); list 4 one line per used number
// that an event names. A value holding ";", a double quote, CR or LF is
// written between double quotes with its inner quotes doubled, so that it
// stays one column in a spreadsheet.
std::string BuildListExport(const TerminalConfig &cfg);

// One value followed by ";", quoted when it must be.
void AppendCsvValue(std::string &out, std::string_view value);

// Writes the export to a file: the whole text or nothing, an earlier file
// stays as it was when the write fails.
FileResult WriteExportFile(const std::filesystem::path &path, const std::string &bytes);

} // namespace zrk71
