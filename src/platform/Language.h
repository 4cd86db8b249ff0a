// The language the program speaks: Polish, the texts it is written in, or
// English from the translation built into the program. The window and the
// command line choose it once at start; Polish is the default whatever the
// system's locale. Files, the wire, the CSV and the report keep their Polish
// bytes in either language: only what is shown or printed for a person is
// translated.
#pragma once

#include <QString>

#include <optional>

namespace zrk71 {

enum class Language { Polish, English };

// ZRK71_LANG: "en" English, "pl" Polish; nullopt when unset or naming
// neither (letter case and a region such as "en_GB" do not matter).
std::optional<Language> LanguageFromEnvironment();
// ZRK71_LANG when it names a language, else `stored` (the window's setting),
// else Polish.
Language ChosenLanguage(std::optional<Language> stored = std::nullopt);

// Makes `language` the one the program speaks: English installs the built-in
// translation into the running application (QCoreApplication must exist);
// Polish removes it. False when English was asked for and the translation
// could not be loaded (the program then stays Polish).
bool InstallLanguage(Language language);
bool EnglishChosen();

// The text as the chosen language shows it. Polish: the text itself, at no
// cost. English: the translation of the text; a text put together from a
// translated pattern ("Wyjście %1", "Nie można odczytać pliku %1:\n%2") is
// matched against the patterns and its parts translated in turn; a text of
// several lines without a translation of its own is translated line by line.
// A text without a translation comes back unchanged.
QString Translated(const QString &polish);
QString Translated(const char *utf8);

} // namespace zrk71
