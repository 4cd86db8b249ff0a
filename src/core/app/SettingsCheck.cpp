/*
 * Checks a terminal record in two ways. CheckGeneralSettings gives the catalogue message and the
 * control for the first bad SMS centre, PIN or I/O code. The local Checker walks every field and
 * keeps only the first failing value, with its record name, its on-screen place and a reason.
 * CheckRecordFields and CheckPhoneDigits each run a fresh Checker, so the order of its calls
 * decides which fault is reported. CheckBeforeWriting chains the general check, the digit check
 * for file records and the no-event question.
 */
#include "core/app/SettingsCheck.h"

#include "core/config/RecordFields.h"
#include "core/editor/PhoneBook.h"
#include "core/editor/Validators.h"
#include "core/text/ConsoleText.h"
#include "core/text/Cp1250.h"
#include "core/text/MessageCatalogue.h"

#include <cstdint>
#include <string_view>

namespace zrk71 {

// Same three tests in the same order as Checker::GeneralSettings, but reported as a catalogue
// number and a focus field; a default-constructed fault means all passed.
SettingsFault CheckGeneralSettings(const TerminalConfig &config) {
    if (!IsSmsCentreValid(config.SmsCentre())) {
        return {msg::kInvalidSmsCentre, SettingsField::SmsCentre};
    }
    if (!IsCodeValid(config.Pin())) {
        return {msg::kInvalidPin, SettingsField::Pin};
    }
    if (!IsCodeValid(config.IoCode())) {
        return {msg::kInvalidIoCode, SettingsField::IoCode};
    }
    return {};
}

namespace {

// The limits the editors keep.
constexpr int kSimTypeItems = 9; // "ABONAMENT" ... "PREPAID - NJU MOBILE"
constexpr int kNetworkItems = 5; // "Automatycznie" ... "Play"
constexpr int kClipFirst = 10;   // "10 sekund", then steps of 5 ...
constexpr int kClipLast = 60;    // ... up to "60 sekund"
constexpr int kTempLowest = -55; // the temperature fields' limit rule
constexpr int kTempHighest = 125;
constexpr int kHysteresisLowest = 1; // the hysteresis fields' limit rule
constexpr int kHysteresisHighest = 15;
constexpr int kInputTimeShownMax = 9999; // the input time fields hold four digits
// Input levels may use only the low six bits, one per input, so a value of 64 or more fails.
constexpr std::uint8_t kInputBits = 0x3F;

// Builds the record's indexed name: Indexed("events", 2) gives "events[2]".
std::string Indexed(const char *key, int i) {
    return std::string(key) + '[' + std::to_string(i) + ']';
}

// A record's text as the message shows it, in quotes.
std::string Quoted(std::string_view cp1250) {
    // Converted from CP1250 first, so the escapes and quotes act on the UTF-8 text that the reason
    // strings hold.
    return '"' + EscapeControls(Cp1250ToUtf8(cp1250)) + '"';
}

// Collects the first fault; later checks do nothing once one is found.
class Checker {
  public:
    explicit Checker(const TerminalConfig &config) : c_(config) {}

    FieldFault fault;

    bool Failed() const { return !fault.ok(); }

    // key and index name the field as RecordFields and the JSON form do.
    void Require(bool ok, const char *key, FieldIndex index, std::string field,
                 std::string reason) {
        // Once a fault is stored every later call returns here, so the first failing check in call
        // order is the one reported; callers still build the reason string each time.
        if (ok || Failed()) {
            return;
        }
        fault.field = std::move(field);
        // When RecordFields has no entry for key, place stays empty while field and reason are
        // still set.
        if (const RecordField *f = FindField(key)) {
            fault.place = PlaceOf(*f, index);
        }
        fault.reason = std::move(reason);
    }

    void GeneralSettings() {
        Require(IsSmsCentreValid(c_.SmsCentre()), "smsCentre", {}, "smsCentre",
                Quoted(c_.SmsCentre()) + ": the SMS centre is 9 digits");
        Require(IsCodeValid(c_.Pin()), "pin", {}, "pin",
                Quoted(c_.Pin()) + ": the PIN is 4 digits");
        Require(IsCodeValid(c_.IoCode()), "ioCode", {}, "ioCode",
                Quoted(c_.IoCode()) + ": the I/O access code is 4 digits");
    }

    void PhoneBook() {
        for (int i = 0; i < kPhoneSlots; ++i) {
            const FieldIndex at{i, 0};
            // Each slot runs all its rules before the next slot, so a bad user name in slot 3 is
            // reported ahead of a bad number in slot 4.
            Require(IsPhoneValid(c_.PhoneNumber(i)), "phoneNumbers", at, Indexed("phoneNumbers", i),
                    Quoted(c_.PhoneNumber(i)) + ": a phone number is empty or 9 digits");
            const bool used = !c_.IsPhoneFree(i);
            // A free slot may hold only an empty name; a used slot may hold any name that passes
            // the control check below.
            Require(used || c_.UserName(i)[0] == '\0', "userNames", at, Indexed("userNames", i),
                    Quoted(c_.UserName(i)) + ": a user name needs a phone number in its slot");
            Require(!HasControls(Cp1250ToUtf8(c_.UserName(i))), "userNames", at,
                    Indexed("userNames", i),
                    Quoted(c_.UserName(i)) + ": a user name holds no control characters");
            Require(c_.vipFlags[i] <= 1, "vipFlags", at, Indexed("vipFlags", i),
                    std::to_string(c_.vipFlags[i]) + ": a VIP mark is 0 or 1");
            Require(used || c_.vipFlags[i] == 0, "vipFlags", at, Indexed("vipFlags", i),
                    "a VIP mark needs a phone number in its slot");
        }
    }

    void SmsTexts() {
        for (int t = 0; t < kSmsTexts; ++t) {
            const std::string_view text = c_.SmsText(t);
            // Tested on the raw stored bytes, so any byte above 127 fails the 7-bit rule.
            Require(!HasNonAscii(text) && !HasControls(text), "smsTexts", {t, 0},
                    Indexed("smsTexts", t),
                    Quoted(text) + ": an SMS text holds 7-bit characters and no control "
                                   "characters");
        }
    }

    void Lists() {
        Require(c_.simType < kSimTypeItems, "simType", {}, "simType",
                std::to_string(c_.simType) + ": the SIM type is an item 0 to 8 of its list");
        const int clip = c_.clipTime;
        // Accepts 10, 15, ... 60: 25 passes, 12 fails the step of 5 and 65 fails the upper limit.
        Require(clip >= kClipFirst && clip <= kClipLast && clip % 5 == 0, "clipTime", {},
                "clipTime",
                std::to_string(clip) + ": the CLIP length is one of 10, 15, ... 60 seconds");
        // A record from elsewhere must carry the same marker value 1 that saving writes.
        Require(c_.validMarker == 1, "validMarker", {}, "validMarker",
                std::to_string(c_.validMarker) + ": every save writes 1");
        Require(c_.preferredNetwork < kNetworkItems, "preferredNetwork", {}, "preferredNetwork",
                std::to_string(c_.preferredNetwork) +
                    ": the preferred network is an item 0 to 4 of its list");
    }

    void Outputs() {
        for (int k = 0; k < kOutputs; ++k) {
            Require(c_.outputTimes[k] >= 1, "outputTimes", {k, 0}, Indexed("outputTimes", k),
                    "0: a pulse time is 1 to 255");
        }
    }

    void Events() {
        for (int e = 0; e < kEvents; ++e) {
            const std::string event = Indexed("events", e);
            for (int j = 0; j < kEntriesPerEvent; ++j) {
                // The entry's field joins event and entry, as "events[2].entries[7]"; all entries
                // are checked before the event's outputs.
                Entry(e, j, event + '.' + Indexed("entries", j));
            }
            for (int k = 0; k < kOutputs; ++k) {
                const std::uint8_t v = c_.events[e].outputs[k];
                const std::string field = event + '.' + Indexed("outputs", k);
                Require(v <= 1, "outputs", {e, k}, field,
                        std::to_string(v) + ": an output of an event is 0 or 1");
                // A set output is allowed only when that output is enabled and monostable; a value
                // of 0 always passes.
                Require(v == 0 || (c_.OutputEnabled(k) && c_.OutputMonostable(k)), "outputs",
                        {e, k}, field,
                        "an event switches only an output that is enabled and monostable");
            }
        }
    }

    void Alarms() {
        const int tempMin = c_.tempMin;
        const int tempMax = c_.tempMax;
        Require(tempMin >= kTempLowest && tempMin <= kTempHighest, "tempMin", {}, "tempMin",
                std::to_string(tempMin) + ": a threshold is -55 to 125 °C");
        Require(tempMax >= kTempLowest && tempMax <= kTempHighest, "tempMax", {}, "tempMax",
                std::to_string(tempMax) + ": a threshold is -55 to 125 °C");
        // Runs even when a threshold is out of range; only the first failing of the three tests is
        // reported.
        Require(tempMin <= tempMax, "tempMin", {}, "tempMin",
                std::to_string(tempMin) + ": the MIN threshold is above the MAX threshold " +
                    std::to_string(tempMax));
        // Both parts must be 1 to 15. 0x35 gives 5 and 3 and passes. 0x05 gives 5 and 0 and fails
        // on its high part. Both parts report the whole value.
        for (const int part : {c_.hysteresis & 0x0F, c_.hysteresis >> 4}) {
            Require(part >= kHysteresisLowest && part <= kHysteresisHighest, "hysteresis", {},
                    "hysteresis",
                    std::to_string(c_.hysteresis) + ": the MIN (low 4 bits) and MAX (high 4 bits) "
                                                    "hysteresis are each 1 to 15 °C");
        }
        for (int s = 0; s < kAlarmNumbers; ++s) {
            const std::uint8_t slot = c_.alarmNumbers[s];
            // kNone marks an unused alarm number; any other value must index a phone-book slot,
            // though that slot need not hold a number.
            Require(slot < kPhoneSlots || slot == kNone, "alarmNumbers", {s, 0},
                    Indexed("alarmNumbers", s),
                    std::to_string(slot) + ": an alarm number is a phone-book slot 0 to 127, or "
                                           "255 for none");
        }
    }

    void Inputs() {
        Require((c_.inputLevels & ~kInputBits) == 0, "inputLevels", {}, "inputLevels",
                std::to_string(c_.inputLevels) + ": only the bits of the six inputs (0 to 63)");
        for (int k = 0; k < kInputs; ++k) {
            const std::int32_t t = c_.inputTimes[k];
            // The stored value is twice the shown one: 20 shows as 10 and passes, 19999 is odd and
            // fails, and 20000 exceeds 2 × 9999.
            Require(t >= 0 && t <= 2 * kInputTimeShownMax && t % 2 == 0, "inputTimes", {k, 0},
                    Indexed("inputTimes", k),
                    std::to_string(t) + ": an input time is stored as twice the shown 0 to 9999, "
                                        "an even number 0 to 19998");
        }
    }

  private:
    void Entry(int e, int j, const std::string &field) {
        const EventEntry &entry = c_.events[e].entries[j];
        const FieldIndex at{e, j};
        const std::string value =
            '[' + std::to_string(entry.phoneIndex) + ", " + std::to_string(entry.service) + ']';
        // An entry that IsEmpty judges empty passes only when both bytes are kNone, and it then
        // skips the service and slot tests.
        if (EventRecord::IsEmpty(entry)) {
            Require(entry.phoneIndex == kNone && entry.service == kNone, "entries", at, field,
                    value + ": an empty entry is [255, 255]");
            return;
        }
        const std::uint8_t service = entry.service;
        // 0x1F and 0x8F are accepted directly; any other service must satisfy IsSmsKind.
        const bool known = service == 0x1F || service == 0x8F || EventRecord::IsSmsKind(entry);
        Require(known, "entries", at, field,
                value + ": the service is CLIP (31), SMS (32 to 47), FSMS (64 to 79) or J.A. "
                        "(143)");
        // The range test comes first, so IsPhoneFree is never asked about an index past the phone
        // book.
        Require(entry.phoneIndex < kPhoneSlots && !c_.IsPhoneFree(entry.phoneIndex), "entries", at,
                field, value + ": an entry names a phone-book slot that holds a number");
    }

    const TerminalConfig &c_;
};

} // namespace

// The order of these calls sets the priority: a bad event entry is reported ahead of a bad phone
// number, because Events runs before PhoneBook.
FieldFault CheckRecordFields(const TerminalConfig &config) {
    Checker check(config);
    check.GeneralSettings();
    check.Events();
    check.SmsTexts();
    check.PhoneBook();
    check.Lists();
    check.Outputs();
    check.Alarms();
    check.Inputs();
    return check.fault;
}

// The same Checker reports the first slot, in index order, whose number holds a non-digit, with
// its place and quoted value.
FieldFault CheckPhoneDigits(const TerminalConfig &config) {
    Checker check(config);
    for (int i = 0; i < kPhoneSlots; ++i) {
        check.Require(AllDigits(config.PhoneNumber(i)), "phoneNumbers", {i, 0},
                      Indexed("phoneNumbers", i),
                      Quoted(config.PhoneNumber(i)) + ": a phone number holds digits only");
    }
    return check.fault;
}

// Each stage returns early, so at most one of settings, field and askNoEvent is set; the digit
// check runs only for file records.
WriteCheck CheckBeforeWriting(const TerminalConfig &config, RecordSource source) {
    WriteCheck check;
    check.settings = CheckGeneralSettings(config);
    if (!check.settings.ok()) {
        return check;
    }
    if (source == RecordSource::File) {
        check.field = CheckPhoneDigits(config);
        if (!check.field.ok()) {
            return check;
        }
    }
    check.askNoEvent = !config.AnyEventAssigned();
    return check;
}

} // namespace zrk71
