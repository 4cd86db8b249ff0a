/*
 * Turns the run's steps and messages into the fixed UTF-8 texts the window shows, and builds step
 * captions with a spinning mark or a percentage.
 */
#include "core/gsm/GsmUi.h"

namespace zrk71 {

const char *StepCaption(GsmStep step) {
    switch (step) {
    case GsmStep::Programmer:
        return "Komunikacja z programatorem";
    case GsmStep::Pin:
        return "Sprawdzanie PIN";
    case GsmStep::Network:
        return "Zalogowanie do sieci GSM";
    case GsmStep::Call:
        return "Połączenie z modułem ZRK";
    case GsmStep::Authorisation:
        return "Autoryzacja";
    case GsmStep::Exchange:
        return "Wymiana danych";
    }
    // Reached only for a value outside the six steps, and gives an empty caption.
    return "";
}

std::string SpinnerCaption(GsmStep step, int counter) {
    // The mark alternates with each counter value; a negative odd counter also gets a backslash,
    // since -1 % 2 is -1.
    return std::string(StepCaption(step)) + (counter % 2 == 0 ? " /" : " \\");
}

std::string ExchangeCaption(int done, int count) {
    // Integer division rounds down: 1 of 32 packets shows 3%, and 32 of 32 shows 100%.
    return std::string(StepCaption(GsmStep::Exchange)) + " " + std::to_string(done * 100 / count) +
           "%";
}

const char *MessageText(GsmMessage message) {
    switch (message) {
    case GsmMessage::PortUnavailable:
        return "Wybrany port do komunikacji z modułem nie jest dostępny !!!\n"
               "Proszę wybrać inny port i spróbować ponownie.";
    case GsmMessage::NoProgrammer:
        return "Brak komunikacji z programatorem !!!";
    case GsmMessage::ProgrammerError:
        return "Błąd komunikacji z programatorem !!!";
    case GsmMessage::PinMissing:
        return "Brak lub wpisany niepoprawny PIN !!!";
    case GsmMessage::WrongPin:
        return "Błędny PIN !!!";
    case GsmMessage::SimLocked:
        return "Karta SIM zablokowana";
    case GsmMessage::NotRegistered:
        return "Programator nie jest zalogowany do sieci GSM !!!";
    case GsmMessage::CannotConnect:
        return "Nie można nawiązać połączenia z wybranym modułem ZRK-71 !!!";
    case GsmMessage::UnsupportedType:
        return "Typ zdalnego urządzenia nie jest obsługiwany !!!";
    case GsmMessage::NoRemote:
        return "Brak komunikacji z wybranym modułem ZRK-71 !!!";
    case GsmMessage::BadVersion:
        return "Wersja firmware zdalnego urządzenia nie jest poprawna !!!";
    case GsmMessage::WrongCode:
        return "Błędny kod dostępu do urządzenia !!!";
    case GsmMessage::Failed:
        return "Operacja zakończona niepowodzeniem !!!";
    case GsmMessage::Succeeded:
        return "Operacja zakończona powodzeniem !!!";
    }
    return "";
}

std::string PartlyWrittenNote(int written, int count) {
    // Worded as the cable transfer's question after a cancel.
    return "Tylko część danych została zapisana: urządzenie potwierdziło " +
           std::to_string(written) + " z " + std::to_string(count) + " pakietów.";
}

// Every message except Succeeded counts as an error, Failed included.
bool IsErrorMessage(GsmMessage message) { return message != GsmMessage::Succeeded; }

} // namespace zrk71
