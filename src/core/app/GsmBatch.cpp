/*
 * Sends one parameter image to a list of GSM modules, one call after another, and turns each call
 * into a result row. GsmBatch::Send wraps the face's GsmUi in a CallUi and the observer in a
 * CallReport, resets both before each call, and builds the row's text from the message and
 * read-back result they caught. The observer hears ModuleStarted and then ModuleFinished for a
 * module that is called. The batch stops early on a confirmed cancel or on a failure of the
 * programmer or its SIM, and the modules not reached are still passed to ModuleFinished with their
 * untouched results. Summarise, BatchCells and FormatBatchTable turn the results into counts and
 * tab-separated text.
 */
#include "core/app/GsmBatch.h"

#include "core/app/TransferSteps.h"
#include "core/link/Clock.h"
#include "core/link/ReadBackCheck.h"
#include "core/text/ConsoleText.h"
#include "core/text/Cp1250.h"

#include <memory>
#include <utility>

namespace zrk71 {

namespace {

// The failures of the programmer and its SIM, before any module is dialled:
// the next call would meet the same.
bool IsProgrammerFailure(GsmMessage message) {
    switch (message) {
    case GsmMessage::PortUnavailable:
    case GsmMessage::NoProgrammer:
    case GsmMessage::ProgrammerError:
    case GsmMessage::PinMissing:
    case GsmMessage::WrongPin:
    case GsmMessage::SimLocked:
    case GsmMessage::NotRegistered:
        return true;
    default:
        return false;
    }
}

// The face's GsmUi for one call of the batch: the call's message is kept as
// its result instead of being shown, a confirmed cancel is noted, and the
// idle buttons wait for the end of the batch.
class CallUi : public GsmUi {
  public:
    explicit CallUi(GsmUi &face) : face_(face) {}

    // Must run before each call, so that a message or a cancel from the previous module is not
    // taken as this module's result.
    void Begin() {
        message_.reset();
        note_.clear();
        cancelled_ = false;
    }
    const std::optional<GsmMessage> &message() const { return message_; }
    const std::string &note() const { return note_; }
    bool cancelled() const { return cancelled_; }

    void SetStep(GsmStep step, StepState state) override { face_.SetStep(step, state); }
    void SetStepCaption(GsmStep step, const std::string &caption) override {
        face_.SetStepCaption(step, caption);
    }
    // Finished is held back here because Send sets it once on the face, after the last module.
    void SetPhase(GsmPhase phase) override {
        if (phase != GsmPhase::Finished) {
            face_.SetPhase(phase);
        }
    }
    // The message is kept instead of shown, and a later message replaces an earlier one, so only
    // the call's last message and note reach the result.
    void ShowMessage(GsmMessage message, const std::string &note) override {
        message_ = message;
        note_ = note;
    }
    // cancelled_ stays true once any confirmation said yes, even when a later confirmation is
    // declined.
    bool ConfirmCancel() override {
        const bool yes = face_.ConfirmCancel();
        cancelled_ = cancelled_ || yes;
        return yes;
    }
    bool TakeCancelRequest() override { return face_.TakeCancelRequest(); }
    void PumpEvents() override { face_.PumpEvents(); }
    bool WaitForEvents(std::uint32_t maxMs) override { return face_.WaitForEvents(maxMs); }
    void FocusPin() override { face_.FocusPin(); }

  private:
    GsmUi &face_;
    std::optional<GsmMessage> message_;
    std::string note_;
    bool cancelled_ = false;
};

// The read-back result of one call; the history warning goes to the face.
class CallReport : public TransferReport {
  public:
    explicit CallReport(BatchObserver &observer) : observer_(observer) {}

    void Begin() { readBack_.reset(); }
    const std::optional<ReadBackResult> &readBack() const { return readBack_; }

    void HistoryNotKept(const std::filesystem::path &folder, const FileError &error) override {
        observer_.HistoryNotKept(folder, error);
    }
    // Only the last read-back result of the call is kept; Begin clears it for the next module.
    void ReadBackChecked(const ReadBackResult &result) override { readBack_ = result; }

  private:
    BatchObserver &observer_;
    std::optional<ReadBackResult> readBack_;
};

// Empty lines are skipped, and a newline is added only between lines. For example, adding "a",
// then "", then "b" gives "a\nb".
void AddLine(std::string &text, const std::string &line) {
    if (line.empty()) {
        return;
    }
    if (!text.empty()) {
        text += '\n';
    }
    text += line;
}

// What the window would have said for the call, one message a line.
std::string CallText(const CallUi &ui, const CallReport &report) {
    // The message comes first, then its note, then the read-back line. The text stays empty when
    // the call showed no message and made no read-back.
    std::string text;
    if (ui.message()) {
        AddLine(text, MessageText(*ui.message()));
        AddLine(text, ui.note());
    }
    if (const auto &back = report.readBack()) {
        AddLine(text, back->received ? ReadBackMessage(back->firstDifferingBlock)
                                     : ReadBackFailedMessage());
    }
    return text;
}

} // namespace

BatchSummary Summarise(const std::vector<BatchResult> &results) {
    BatchSummary summary;
    for (const BatchResult &r : results) {
        switch (r.outcome) {
        case BatchOutcome::Succeeded:
            ++summary.succeeded;
            break;
        case BatchOutcome::Failed:
            ++summary.failed;
            break;
        case BatchOutcome::NotDone:
            ++summary.notDone;
            break;
        }
    }
    return summary;
}

// A column outside 0 to kBatchColumnCount - 1 gets an empty caption.
const char *BatchColumnCaption(int column) {
    static const char *const kCaptions[kBatchColumnCount] = {"Moduł", "Nr tel.", "Wynik",
                                                             "Czas [s]"};
    return column >= 0 && column < kBatchColumnCount ? kCaptions[column] : "";
}

// Newlines become spaces so that a row stays on one line of the tab-separated table. The duration
// is rounded to tenths with a comma: 1234 ms gives (1234 + 50) / 100 = 12 tenths, "1,2", and 1250
// ms gives 13 tenths, "1,3". A module left not done with 0 ms gets no duration at all.
std::vector<std::string> BatchCells(const BatchResult &result) {
    std::string text = result.text;
    for (char &c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    std::string duration;
    if (result.outcome != BatchOutcome::NotDone || result.durationMs > 0) {
        const std::uint32_t tenths = (result.durationMs + 50) / 100;
        duration = std::to_string(tenths / 10) + ',' + std::to_string(tenths % 10);
    }
    return {EscapeControls(Cp1250ToUtf8(result.module.Description())), result.module.Phone(),
            EscapeControls(text), duration};
}

// BatchCells always returns four cells, so front() always has a cell to read.
std::string FormatBatchRow(const BatchResult &result) {
    const std::vector<std::string> cells = BatchCells(result);
    std::string row = cells.front();
    for (std::size_t c = 1; c < cells.size(); ++c) {
        row += '\t';
        row += cells[c];
    }
    return row;
}

// The caption line uses the same tabs as the rows, and every line ends in a newline, the last row
// included.
std::string FormatBatchTable(const std::vector<BatchResult> &results) {
    std::string table;
    for (int c = 0; c < kBatchColumnCount; ++c) {
        table += BatchColumnCaption(c);
        table += c + 1 < kBatchColumnCount ? '\t' : '\n';
    }
    for (const BatchResult &r : results) {
        table += FormatBatchRow(r);
        table += '\n';
    }
    return table;
}

GsmBatch::GsmBatch(PortFactory ports, Clock &clock, GsmUi &ui, BatchObserver &observer,
                   std::filesystem::path historyFolder)
    : ports_(std::move(ports)), clock_(clock), ui_(ui), observer_(observer),
      historyFolder_(std::move(historyFolder)) {}

std::vector<BatchResult> GsmBatch::Send(const GsmBatchInputs &inputs, const ParameterImage &image) {
    const int count = static_cast<int>(inputs.modules.size());
    // Every result starts with its module and the not-done text, so a module that is never called
    // still has a row to show.
    std::vector<BatchResult> results(inputs.modules.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        results[i].module = inputs.modules[i];
        results[i].text = kNotDoneText;
    }
    CallUi callUi(ui_);
    CallReport report(observer_);
    TransferSteps steps(historyFolder_, report);
    int next = 0;
    // When a module's call ends with a failure of the programmer or its SIM, no more modules are
    // called, because the next call would meet the same failure.
    while (next < count) {
        // A press while the last call was being ended is honoured before the
        // port is opened again.
        if (next > 0 && ui_.TakeCancelRequest() && ui_.ConfirmCancel()) {
            break;
        }
        BatchResult &result = results[static_cast<std::size_t>(next)];
        observer_.ModuleStarted(next, count, result.module);
        callUi.Begin();
        report.Begin();
        // The phone and the access code are copied into the lambdas, so the call keeps its own
        // copies of them.
        const std::string phone = result.module.Phone();
        const std::string code = result.module.AccessCode();
        GsmCall call(ports_, clock_, inputs.portNumber, inputs.authDelay, callUi,
                     {inputs.pin, [phone] { return phone; }, [code] { return code; }});
        // The duration covers the whole send of this module, read-back included, as the difference
        // of two clock ticks.
        const std::uint32_t start = clock_.Tick();
        const bool ok = steps.Send(call, image, inputs.verify);
        // The message is copied before CallText and the outcome checks, because those rules depend
        // on it.
        result.durationMs = static_cast<std::uint32_t>(clock_.Tick() - start);
        result.message = callUi.message();
        result.text = CallText(callUi, report);
        // A call that was cancelled and showed no message counts as not done. Any other failed
        // call counts as failed, and gets the generic failure text when it caught no text of its
        // own.
        if (ok) {
            result.outcome = BatchOutcome::Succeeded;
        } else if (callUi.cancelled() && !result.message) {
            // Cancelled before the exchange: nothing was written.
            result.outcome = BatchOutcome::NotDone;
            result.text = kNotDoneText;
        } else {
            result.outcome = BatchOutcome::Failed;
            if (result.text.empty()) {
                result.text = MessageText(GsmMessage::Failed);
            }
        }
        observer_.ModuleFinished(next, result);
        ++next;
        // The break comes after ModuleFinished and ++next, so the module that stopped the batch is
        // counted as reported.
        if (callUi.cancelled() || (result.message && IsProgrammerFailure(*result.message))) {
            break;
        }
    }
    // The remaining modules are reported with their pre-filled results, so the observer hears
    // ModuleFinished once for every module in the list.
    for (; next < count; ++next) {
        observer_.ModuleFinished(next, results[static_cast<std::size_t>(next)]);
    }
    ui_.SetPhase(GsmPhase::Finished);
    return results;
}

} // namespace zrk71
