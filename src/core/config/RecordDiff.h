// The comparison of two configurations as the technician reads it: one line
// a value that differs, in the record's order, saying where it is, what it is,
// and what it was and became.
#pragma once

#include "core/config/Class_zrk71_v100.h"

#include <string>
#include <vector>

namespace zrk71 {

// "Telefon nr 5, Numer telefonu: 600100200 → 600100201",
// "Rodzaj karty SIM: ABONAMENT → PREPAID - PLAY". UTF-8; empty when the two
// records are equal. Phone-book slots named by entries and alarm numbers are
// shown with the number and user each record gives them.
std::vector<std::string> DifferenceLines(const TerminalConfig &a, const TerminalConfig &b);

} // namespace zrk71
