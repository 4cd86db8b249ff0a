// What the GSM run needs from its window: the six step boxes with their
// colours and spinners, the phase the run is in, the window's own message
// boxes with their fixed texts, the cancel request and its confirmation, and
// the PIN field's focus. TfGSM implements it with Qt, the command line
// with lines on stderr, tests with a script.
#pragma once

#include <cstdint>
#include <string>

namespace zrk71 {

// The step boxes in the order the window shows them.
enum class GsmStep {
    Programmer,    // "Komunikacja z programatorem"
    Pin,           // "Sprawdzanie PIN"
    Network,       // "Zalogowanie do sieci GSM"
    Call,          // "Połączenie z modułem ZRK"
    Authorisation, // "Autoryzacja"
    Exchange,      // "Wymiana danych"
};
inline constexpr int kGsmStepCount = 6;

enum class StepState {
    Neutral, // unchecked, the button-face colour
    Done,    // checked, green
    Failed,  // red
};

// Where a run is. Each face shows it its own way: the window by its Connect
// and Close buttons, the command line not at all.
enum class GsmPhase {
    Opening,    // the port opens and the start pause runs; nothing can be pressed
    Running,    // the modem dialogue, the call and the exchange; a cancel may be requested
    EndingCall, // the call is being ended; too late for a cancel
    Finished,   // the run is over (on every path); the next one may start
};

enum class GsmMessage {
    PortUnavailable,
    NoProgrammer,
    ProgrammerError,
    PinMissing,
    WrongPin,
    SimLocked,
    NotRegistered,
    CannotConnect,
    UnsupportedType,
    NoRemote,
    BadVersion,
    WrongCode,
    Failed,
    Succeeded,
};

// UTF-8 captions and texts, exactly as the window shows them.
const char *StepCaption(GsmStep step);
// The caption with a blank and a slash (even counter) or a backslash (odd).
std::string SpinnerCaption(GsmStep step, int counter);
// "Wymiana danych " and done * 100 / count in whole numbers and "%".
std::string ExchangeCaption(int done, int count);
const char *MessageText(GsmMessage message);
// The line after "Operacja zakończona niepowodzeniem !!!" when a write ended
// after the terminal had acknowledged `written` (1 to 31) of the `count`
// packets: the terminal now holds part of the new configuration.
std::string PartlyWrittenNote(int written, int count);
// Errors go in a box captioned "Błąd" with the error icon; the success
// message in one captioned "Informacja" with the information icon.
bool IsErrorMessage(GsmMessage message);

inline constexpr char kCancelQuestion[] = "Czy na pewno chcesz przerwać ?";
inline constexpr char kCancelCaption[] = "Operacja w toku";

class GsmUi {
  public:
    virtual ~GsmUi() = default;
    virtual void SetStep(GsmStep step, StepState state) = 0;
    virtual void SetStepCaption(GsmStep step, const std::string &caption) = 0;
    virtual void SetPhase(GsmPhase phase) = 0;
    // The message's text, then the note on a line of its own unless it is
    // empty, in one box.
    virtual void ShowMessage(GsmMessage message, const std::string &note) = 0;
    // Asks kCancelQuestion with Yes and No; true on Yes.
    virtual bool ConfirmCancel() = 0;
    // True when the Connect button was pressed during the run since the last
    // call; clears the request.
    virtual bool TakeCancelRequest() = 0;
    // Lets the event loop handle what is pending, once.
    virtual void PumpEvents() = 0;
    // Lets the event loop handle what is pending and then wait for the next
    // event up to maxMs (0: no waiting); true when it waited, false when it
    // cannot wait for events and the caller should sleep instead.
    virtual bool WaitForEvents(std::uint32_t maxMs) {
        (void)maxMs;
        PumpEvents();
        return false;
    }
    // The PIN was refused before it was sent: what is typed next goes into it.
    virtual void FocusPin() = 0;
};

} // namespace zrk71
