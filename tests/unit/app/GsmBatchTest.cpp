// One configuration sent to several modules on virtual time against the
// device model: the calls in order with each module's phone and code, a
// failure that does not stop the rest, a cancel or a failing programmer that
// does, the history of each success, and the results table as text.
#include "gsm/GsmRig.h"

#include "core/app/GsmBatch.h"
#include "core/app/TransferHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace zrk71 {
namespace {

namespace fs = std::filesystem;
using test::Rig;

struct FreshDir {
    fs::path path =
        fs::temp_directory_path() /
        ("zrk71_batch_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    FreshDir() { fs::remove_all(path); }
    ~FreshDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Every call to the observer as a line: "start 1/3 600000002", "done 1".
struct RecordedObserver : BatchObserver {
    std::vector<std::string> events;
    std::vector<BatchResult> finished;
    int historyWarnings = 0;
    void ModuleStarted(int index, int count, const Module &module) override {
        events.push_back("start " + std::to_string(index) + "/" + std::to_string(count) + " " +
                         module.Phone());
    }
    void ModuleFinished(int index, const BatchResult &result) override {
        events.push_back("done " + std::to_string(index));
        finished.push_back(result);
    }
    void HistoryNotKept(const fs::path &, const FileError &) override { ++historyWarnings; }
};

// Three terminals of their own, each with its code; the one the image would
// set ("7305") is none of them, so a code that worked once keeps working.
struct BatchRig : Rig {
    FreshDir history;
    RecordedObserver observer;
    GsmBatchInputs inputs;

    BatchRig() {
        gsm().codeForNumber = {{"600000001", "1111"}, {"600000002", "2222"}, {"600000003", "3333"}};
        inputs.authDelay = 10;
        inputs.modules = {Module("Dom", "1111", "600000001"), Module("Sklep", "2222", "600000002"),
                          Module("Hala", "3333", "600000003")};
        std::memcpy(image.data() + img::kIoCode, "7305", 4);
    }
    std::vector<BatchResult> Send() {
        GsmBatch batch(sim::SimPortFactory(model, clock, &log), clock, ui, observer, history.path);
        return batch.Send(inputs, image);
    }
    // What followed "IO=" on the wire, call by call.
    std::vector<std::string> CodesSent() const {
        std::vector<std::string> out;
        for (const auto &w : log.writes) {
            if (w.bytes.rfind("IO=", 0) == 0) {
                out.push_back(w.bytes.substr(3));
            }
        }
        return out;
    }
    std::vector<std::string> Kept() const {
        FileError error;
        std::vector<std::string> out;
        for (const fs::path &p : ListHistory(history.path, error)) {
            const auto name = ParseHistoryName(p.filename().string());
            out.push_back(name ? name->module + (name->direction == TransferDirection::Sent
                                                     ? " wysłano"
                                                     : " odebrano")
                               : p.filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

std::vector<BatchOutcome> Outcomes(const std::vector<BatchResult> &results) {
    std::vector<BatchOutcome> out;
    for (const BatchResult &r : results) {
        out.push_back(r.outcome);
    }
    return out;
}

std::vector<std::string> TextsOf(const std::vector<BatchResult> &results) {
    std::vector<std::string> out;
    for (const BatchResult &r : results) {
        out.push_back(r.text);
    }
    return out;
}

constexpr auto S = BatchOutcome::Succeeded;
constexpr auto F = BatchOutcome::Failed;
constexpr auto N = BatchOutcome::NotDone;

TEST(GsmBatch, CallsEachModuleInOrderAndAWrongCodeDoesNotStopTheRest) {
    BatchRig rig;
    rig.inputs.modules[1].SetAccessCode("9999");
    const auto results = rig.Send();

    EXPECT_EQ(rig.model.modem().log().dialled,
              (std::vector<std::string>{"+48600000001", "+48600000002", "+48600000003"}));
    EXPECT_EQ(rig.CodesSent(), (std::vector<std::string>{"1111", "9999", "3333"}));
    EXPECT_EQ(Outcomes(results), (std::vector<BatchOutcome>{S, F, S}));
    EXPECT_EQ(TextsOf(results), (std::vector<std::string>{
                                    "Operacja zakończona powodzeniem !!!",
                                    "Błędny kod dostępu do urządzenia !!!",
                                    "Operacja zakończona powodzeniem !!!",
                                }));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[1].message, GsmMessage::WrongCode);
    EXPECT_EQ(results[2].module.Description(), "Hala");
    for (const BatchResult &r : results) {
        // At least the start pause and the authorisation delay.
        EXPECT_GT(r.durationMs, 2000u) << r.module.Phone();
    }
    // A success and a failure take their own time, not the batch's so far.
    EXPECT_LT(results[1].durationMs, results[0].durationMs);
    EXPECT_EQ(rig.model.params(), rig.image);
    EXPECT_EQ(rig.Kept(), (std::vector<std::string>{"600000001 wysłano", "600000003 wysłano"}));

    EXPECT_EQ(rig.observer.events,
              (std::vector<std::string>{"start 0/3 600000001", "done 0", "start 1/3 600000002",
                                        "done 1", "start 2/3 600000003", "done 2"}));
    EXPECT_EQ(TextsOf(rig.observer.finished), TextsOf(results));
    // No box per module; the buttons return to idle once, at the end.
    EXPECT_TRUE(rig.ui.messages.empty());
    EXPECT_EQ(std::count(rig.ui.phases.begin(), rig.ui.phases.end(), GsmPhase::Finished), 1);
    EXPECT_EQ(rig.ui.phases.back(), GsmPhase::Finished);
    // The step boxes show the last call.
    EXPECT_EQ(rig.ui.Boxes(), "++++++");
}

TEST(GsmBatch, WithReadBackEachResultSaysWhatTheTerminalHolds) {
    BatchRig rig;
    rig.inputs.verify = true;
    rig.inputs.modules.resize(2);
    const auto results = rig.Send();
    const std::string same = "Operacja zakończona powodzeniem !!!\nOdczyt kontrolny: terminal ma "
                             "dokładnie wysłaną konfigurację.";
    EXPECT_EQ(TextsOf(results), (std::vector<std::string>{same, same}));
    EXPECT_EQ(Outcomes(results), (std::vector<BatchOutcome>{S, S}));
    EXPECT_EQ(rig.Kept(), (std::vector<std::string>{"600000001 odebrano", "600000001 wysłano",
                                                    "600000002 odebrano", "600000002 wysłano"}));
}

// The Connect button pressed during the second call; the question answered
// as given.
TEST(GsmBatch, ACancelStopsTheBatchAndMarksTheRestNotDone) {
    struct Case {
        const char *name;
        bool duringExchange; // else while dialling
        bool yes;
        std::vector<BatchOutcome> outcomes;
        std::string secondText;
        std::vector<std::string> dialled;
    };
    // Pressed once the terminal has taken the third packet, before its
    // acknowledgement arrives: two are confirmed.
    const std::string partly = "Operacja zakończona niepowodzeniem !!!\nTylko część danych została "
                               "zapisana: urządzenie potwierdziło 2 z 32 pakietów.";
    const std::vector<std::string> two = {"+48600000001", "+48600000002"};
    const std::vector<std::string> three = {"+48600000001", "+48600000002", "+48600000003"};
    const Case cases[] = {
        {"dialling, yes", false, true, {S, N, N}, "nie wykonano", two},
        {"exchange, yes", true, true, {S, F, N}, partly, two},
        {"dialling, no", false, false, {S, S, S}, "Operacja zakończona powodzeniem !!!", three},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BatchRig rig;
        rig.ui.cancelAnswers = {c.yes};
        bool pressed = false;
        rig.ui.onPump = [&] {
            const auto &log = rig.model.modem().log();
            const bool now =
                log.dialled.size() == 2 && (!c.duringExchange || log.packetsWritten >= 32 + 3);
            if (now && !pressed) {
                pressed = true;
                rig.ui.PressCancel();
            }
        };
        const auto results = rig.Send();
        EXPECT_EQ(rig.ui.cancelQuestions, 1);
        EXPECT_EQ(Outcomes(results), c.outcomes);
        ASSERT_EQ(results.size(), 3u);
        EXPECT_EQ(results[1].text, c.secondText);
        EXPECT_EQ(rig.model.modem().log().dialled, c.dialled);
        if (c.yes) {
            EXPECT_EQ(results[2].text, "nie wykonano");
            EXPECT_EQ(results[2].durationMs, 0u);
            EXPECT_EQ(rig.Kept(), std::vector<std::string>{"600000001 wysłano"});
        }
        // Every row gets its result, the ones not reached too.
        EXPECT_EQ(rig.observer.finished.size(), 3u);
        EXPECT_EQ(rig.ui.phases.back(), GsmPhase::Finished);
    }
}

// A failure of the programmer itself would meet every next call; a wrong PIN
// entered again for each would lock the SIM.
TEST(GsmBatch, AFailingProgrammerStopsTheBatchAfterOneCall) {
    struct Case {
        const char *name;
        int port;
        const char *simState;
        const char *pin;
        std::string text;
    };
    const Case cases[] = {
        {"wrong PIN", 1, "SIM PIN", "0000", "Błędny PIN !!!"},
        {"port missing", 2, "READY", "",
         "Wybrany port do komunikacji z modułem nie jest dostępny !!!\nProszę wybrać inny port "
         "i spróbować ponownie."},
        {"SIM locked", 1, "SIM PUK", "", "Karta SIM zablokowana"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BatchRig rig;
        rig.gsm().simState = c.simState;
        rig.inputs.portNumber = c.port;
        rig.inputs.pin = c.pin;
        const auto results = rig.Send();
        EXPECT_EQ(Outcomes(results), (std::vector<BatchOutcome>{F, N, N}));
        EXPECT_EQ(TextsOf(results),
                  (std::vector<std::string>{c.text, "nie wykonano", "nie wykonano"}));
        const auto pinEntries = std::count_if(
            rig.log.writes.begin(), rig.log.writes.end(),
            [](const sim::PortLog::Written &w) { return w.bytes.rfind("AT+CPIN=", 0) == 0; });
        EXPECT_LE(pinEntries, 1);
        EXPECT_TRUE(rig.model.modem().log().dialled.empty());
        EXPECT_TRUE(rig.Kept().empty());
    }
}

TEST(GsmBatch, TheTableIsTabSeparatedWithAHeaderAndOneLinePerModule) {
    BatchResult ok;
    ok.module = Module("Dom", "1111", "600000001");
    ok.outcome = BatchOutcome::Succeeded;
    ok.text = "Operacja zakończona powodzeniem !!!";
    ok.durationMs = 21449;
    BatchResult unnamed; // an empty description keeps its column
    unnamed.module = Module("", "2222", "600000002");
    unnamed.outcome = BatchOutcome::Failed;
    unnamed.text = "Operacja zakończona niepowodzeniem !!!\nTylko część";
    unnamed.durationMs = 950;
    BatchResult odd; // Windows-1250 "Łódź", a tab inside
    odd.module = Module("\xA3\xF3\x64\x9F\tA", "3333", "600000003");
    odd.text = kNotDoneText;
    EXPECT_EQ(FormatBatchTable({ok, unnamed, odd}),
              "Moduł\tNr tel.\tWynik\tCzas [s]\n"
              "Dom\t600000001\tOperacja zakończona powodzeniem !!!\t21,4\n"
              "\t600000002\tOperacja zakończona niepowodzeniem !!! Tylko część\t1,0\n"
              "Łódź\\tA\t600000003\tnie wykonano\t\n");

    struct Rounding {
        std::uint32_t ms;
        const char *shown;
    };
    for (const Rounding r : {Rounding{949, "0,9"}, Rounding{21450, "21,5"}, Rounding{60000, "60,0"},
                             Rounding{1, "0,0"}}) {
        ok.durationMs = r.ms;
        EXPECT_EQ(BatchCells(ok).back(), r.shown) << r.ms;
    }

    const BatchSummary summary = Summarise({ok, unnamed, odd, ok});
    EXPECT_EQ(summary.succeeded, 2);
    EXPECT_EQ(summary.failed, 1);
    EXPECT_EQ(summary.notDone, 1);
    EXPECT_FALSE(summary.allSucceeded());
    EXPECT_TRUE(Summarise({ok, ok}).allSucceeded());
    EXPECT_FALSE(Summarise({ok, odd}).allSucceeded());
}

} // namespace
} // namespace zrk71
