// One configuration sent to many terminals over GSM: one data call after
// another, each with its module's phone and access code, every successful
// transfer kept in the history as a single send keeps it, and one result per
// module (module, phone, result with its message, duration).
//
// How a face uses it (the GSM window with several modules selected, the
// command line with --module A --module B or --all-modules):
//
//   GsmBatchInputs in;                 // port, pause, PIN, read-back, modules in order
//   GsmBatch batch(ports, clock, ui, observer, historyFolder);
//   std::vector<BatchResult> results = batch.Send(in, image);
//
// - ui is the face's GsmUi, as for a single run: the step boxes show the call
//   in progress (each call begins by setting them all neutral), the Connect
//   button requests a cancel, ConfirmCancel asks as today. The messages of
//   the calls are not shown through ui.ShowMessage: a box per terminal would
//   stop the batch until it is closed. Each one becomes its module's result
//   instead. Between two calls the phase stays as the ending call left it
//   (EndingCall); GsmPhase::Finished comes once, when the batch is over.
// - observer hears which module is current (ModuleStarted, before its call:
//   show it above the step boxes) and each result (ModuleFinished, in module
//   order, also for the modules not reached, so a results table fills every
//   row), and the history warning (once per batch).
// - Send returns the results in module order. A confirmed cancel stops the
//   batch: a call cancelled before its exchange and every module after it are
//   "nie wykonano"; a call cancelled during the exchange failed with the
//   exchange's message (and how many packets the terminal holds). A failure
//   of the programmer itself (port, modem, SIM and PIN, network) stops the
//   batch the same way: every next call would fail alike, and each would
//   enter the PIN again, which locks the SIM after three wrong entries.
// - FormatBatchTable(results) is the results table as text to copy (a header
//   line, then one tab-separated line per module); FormatBatchRow is one of
//   its lines; Summarise counts the outcomes.
#pragma once

#include "core/config/ParameterImage.h"
#include "core/gsm/Class_module.h"
#include "core/gsm/GsmTransfer.h"
#include "core/gsm/GsmUi.h"
#include "core/io/SafeFile.h"
#include "core/link/PortSession.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zrk71 {

class Clock;

using Module_v100::Module;

// What a batch is given: the programmer's port and SIM PIN, the pause before
// the authorisation, whether each send is read back in its call, and the
// modules in the order they are called.
struct GsmBatchInputs {
    int portNumber = 1;
    int authDelay = kMaxAuthDelay;
    std::string pin;
    bool verify = false;
    std::vector<Module> modules;
};

enum class BatchOutcome {
    Succeeded,
    Failed,
    NotDone, // not reached, or cancelled before anything was written
};

// The result text of a module that was not called.
inline constexpr char kNotDoneText[] = "nie wykonano";

struct BatchResult {
    Module module;
    BatchOutcome outcome = BatchOutcome::NotDone;
    // The call's message (none for a module not called, or one cancelled
    // before the call said anything).
    std::optional<GsmMessage> message;
    // What the window would have said for this call, UTF-8, one message a
    // line: the message, its note, then with a read-back its result.
    // kNotDoneText for NotDone.
    std::string text;
    // From the port's opening to the call's end; 0 when not called.
    std::uint32_t durationMs = 0;
};

struct BatchSummary {
    int succeeded = 0;
    int failed = 0;
    int notDone = 0;
    bool allSucceeded() const { return failed == 0 && notDone == 0; }
};
BatchSummary Summarise(const std::vector<BatchResult> &results);

// The columns of the results table, as the window heads them: "Moduł",
// "Nr tel.", "Wynik", "Czas [s]".
inline constexpr int kBatchColumnCount = 4;
const char *BatchColumnCaption(int column);

// The cells of one result, UTF-8: the description (control characters
// written as escapes, so a tab or line break cannot split the row), the
// phone's nine digits, the result text on one line (its lines joined by a
// blank), the duration in seconds with one decimal and a decimal comma
// ("21,4"; empty when not called).
std::vector<std::string> BatchCells(const BatchResult &result);
// The cells joined by tabs, without a line end.
std::string FormatBatchRow(const BatchResult &result);
// The header and every row, each ended by a line feed.
std::string FormatBatchTable(const std::vector<BatchResult> &results);

class BatchObserver {
  public:
    virtual ~BatchObserver() = default;
    // Module index (0 to count - 1) is called next.
    virtual void ModuleStarted(int index, int count, const Module &module) = 0;
    // Its result; after a stop, one call for each module not reached.
    virtual void ModuleFinished(int index, const BatchResult &result) = 0;
    // An image could not be kept in folder (empty when none is known); said
    // once per batch.
    virtual void HistoryNotKept(const std::filesystem::path &folder, const FileError &error) = 0;
};

class GsmBatch {
  public:
    GsmBatch(PortFactory ports, Clock &clock, GsmUi &ui, BatchObserver &observer,
             std::filesystem::path historyFolder);

    // Sends image to every module of inputs in order; the results in that
    // order.
    std::vector<BatchResult> Send(const GsmBatchInputs &inputs, const ParameterImage &image);

  private:
    PortFactory ports_;
    Clock &clock_;
    GsmUi &ui_;
    BatchObserver &observer_;
    std::filesystem::path historyFolder_;
};

} // namespace zrk71
