/*
 * Gives each numbered message of the catalogue its style and UTF-8 text, and gives each style a
 * caption, a question flag and a message-box code. FindMessage looks a number up in one fixed
 * table. The style it returns is then passed to CaptionOf, IsQuestion or StyleCode. These share no
 * state and may be called in any order.
 */
#include "core/text/MessageCatalogue.h"

#include <iterator>

namespace zrk71 {

namespace {

using S = MessageStyle;

// Positive numbers are success notices and negative numbers are errors, warnings and questions.
// The set of numbers is the same as the msg constants of the header, and no entry has -28, so
// FindMessage(-28) gives nullptr. Each text is a string literal, so a pointer to an entry or its
// text stays valid for the whole run.
const CatalogueEntry kCatalogue[] = {
    {3, S::Information, "Odczyt parametrów zakończony sukcesem."},
    {2, S::Information, "Zapis parametrów zakończony sukcesem."},
    {1, S::Information, "Wymiana firmware zakończona sukcesem."},
    {-1, S::Error, "Brak komunikacji z urządzeniem !!!"},
    {-2, S::Error,
     "Wybrany port do komunikacji z modułem nie jest dostępny !!!\nProszę wybrać inny port i "
     "spróbować ponownie."},
    {-3, S::WarningQuestion,
     "Urządzenie znajduje się w trybie bootloadera !!!\nChcesz kontynuować ?"},
    {-4, S::WarningQuestion,
     "Plik nie jest przeznaczony dla podłączonego urządzenia !!!\nChcesz kontynuować ?"},
    {-5, S::WarningQuestion,
     "Wersja pliku nie jest kompatybilna z wersją firmware podłączonego urządzenia "
     "!!!\nChcesz kontynuować ?"},
    {-6, S::Error, "Błąd transmisji !!!"},
    {-7, S::Error, "Transmisja zerwana !!!"},
    {-8, S::Error, "Podłączone urządzenie nie jest obsługiwane !!!"},
    {-9, S::Error, "Plik nie jest przeznaczony dla ZRK-71/01 !!!"},
    {-10, S::WarningQuestion, "Tylko część danych została zapisana.\nChcesz kontynuować ?"},
    {-11, S::WarningQuestion, "Tylko część danych została odczytana.\nChcesz kontynuować ?"},
    {-12, S::PlainQuestion, "Chcesz zapisać zmiany w danych ?"},
    {-13, S::WarningQuestion, "Czy chcesz skasować wszystkie dane z pól ?"},
    {-14, S::WarningQuestion,
     "Kasowanie treści sms powoduje utratę danych w zdarzeniach korzystających z tych "
     "treści.\nChcesz kontynuować ?"},
    {-15, S::Information,
     "Aby wprowadzić opis użytkownika należy najpierw zdefiniować jego numer telefonu."},
    {-16, S::Error, "Wprowadzony numer nie jest prawidłowy."},
    {-17, S::WarningQuestion,
     "Kasowanie numerów telefonów powoduje utratę danych w zdarzeniach korzystających z tych "
     "numerów.\nChcesz kontynuować ?"},
    {-18, S::Error, "Nieprawidłowy numer Centrum SMS !!!"},
    {-19, S::Error, "Nieprawidłowy kod PIN !!!"},
    {-20, S::Error, "Nieprawidłowy kod dostępu do przestrzeni I/O !!!"},
    {-21, S::WarningQuestion, "Nie przypisano danych do żadnego zdarzenia.\nChcesz kontynuować ?"},
    {-22, S::WarningQuestion,
     "Przed zapisem proszę sprawdzić poprawność numerów PIN i centrum SMS.\n\nChcesz przesłać "
     "dane do urządzenia ?"},
    {-23, S::Information, "Proszę zdefiniować numery telefonów w konfiguracji."},
    {-24, S::Information,
     "Proszę zdefiniować nazwy użytkowników wraz z ich numerami telefonów w konfiguracji."},
    {-25, S::Information, "Aby wybrać usługę należy najpierw wybrać nr telefonu lub użytkownika."},
    {-26, S::Information,
     "Aby zmienić usługę na SMS lub Flash SMS należy najpierw zdefiniować treści sms w "
     "konfiguracji."},
    {-27, S::Information, "Aby wybrać treść sms należy uprzednio wybrać usługę SMS lub Flash SMS."},
    {-29, S::Information,
     "Funkcja \"Numery VIP\" dostępna jest od wersji firmware 2.04.\nW celu jej wykorzystywania "
     "należy zaktualizować firmware w urządzeniu."},
    {-30, S::WarningQuestion, "Kasowanie numeru alarmowego.\n Chcesz kontynuować ?"},
    {-31, S::WarningQuestion, "Podany numer już istnieje.\n Czy chcesz wpisać go kolejny raz ?"},
};

} // namespace

// A linear search over the static table. The first entry with the number wins, although no number
// appears twice. The caller gets a pointer into the table and never owns it.
const CatalogueEntry *FindMessage(int number) {
    for (const CatalogueEntry &entry : kCatalogue) {
        if (entry.number == number) {
            return &entry;
        }
    }
    // This is reached for any number the table lacks, such as 0, 4, -28 or -32.
    return nullptr;
}

// WarningQuestion and PlainQuestion share one caption; only StyleCode tells them apart.
const char *CaptionOf(MessageStyle style) {
    switch (style) {
    case MessageStyle::Information:
        return "Informacja";
    case MessageStyle::Error:
        return "Błąd";
    case MessageStyle::WarningQuestion:
    case MessageStyle::PlainQuestion:
        return "Uwaga";
    }
    // This is reached only by a value outside the four enumerators, such as one made by a cast,
    // and then gives an empty caption.
    return "";
}

// True for both question styles, which expect a yes or no answer rather than a single
// acknowledgement.
bool IsQuestion(MessageStyle style) {
    return style == MessageStyle::WarningQuestion || style == MessageStyle::PlainQuestion;
}

// Each of the four styles has its own code, and 0 stands for a value outside the enumeration.
int StyleCode(MessageStyle style) {
    switch (style) {
    case MessageStyle::Information:
        return 0x40;
    case MessageStyle::Error:
        return 0x10;
    case MessageStyle::WarningQuestion:
        return 0x34;
    case MessageStyle::PlainQuestion:
        return 0x24;
    }
    return 0;
}

} // namespace zrk71
