// The numbered warnings, questions, errors and success notices of the main
// window and its editors. Texts are UTF-8; "\n" is a line break.
#pragma once

namespace zrk71 {

enum class MessageStyle { Information, Error, WarningQuestion, PlainQuestion };

// The answer of a message box, with the standard message-box codes.
enum class Answer { None = 0, Ok = 1, Yes = 6, No = 7 };

struct CatalogueEntry {
    int number;
    MessageStyle style;
    const char *text;
};

// The entry of the given number, or nullptr for a number outside the catalogue.
const CatalogueEntry *FindMessage(int number);

const char *CaptionOf(MessageStyle style); // "Informacja", "Błąd", "Uwaga"
bool IsQuestion(MessageStyle style);
// The standard message-box style code: 0x40, 0x10, 0x34 or 0x24.
int StyleCode(MessageStyle style);

} // namespace zrk71
