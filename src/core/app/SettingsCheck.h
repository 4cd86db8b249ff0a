// The checks the window applies before a record can be saved or sent: the
// general settings that Zapisz and every send check (the SMS centre, the PIN
// and the I/O access code, in this order), and every other field as the
// editors keep it, for a record that comes from outside the window.
#pragma once

#include "core/config/Class_zrk71_v100.h"

#include <string>

namespace zrk71 {

// The field a refused check is about; its control gets the focus.
enum class SettingsField { None, SmsCentre, Pin, IoCode };

struct SettingsFault {
    int message = 0; // the catalogue number to show; 0 when every check passed
    SettingsField field = SettingsField::None;

    bool ok() const { return message == 0; }
};

// The first check the record fails, or ok().
SettingsFault CheckGeneralSettings(const TerminalConfig &config);

// A value that the window would not have let into the record.
struct FieldFault {
    std::string field;  // the record's name of it, indexed from 0: "phoneNumbers[5]",
                        // "events[2].entries[7]"; empty when every check passed
    std::string place;  // where the technician finds it (UTF-8): "Telefon nr 6"; may be empty
    std::string reason; // English, with the value as it was (UTF-8, controls escaped)

    bool ok() const { return field.empty(); }
};

// Every field of the record checked as the window keeps it, the general
// settings first:
// - phone numbers empty or 9 digits; a user name or a VIP mark only in a slot
//   that holds a number;
// - user names and SMS texts without control characters, SMS texts in 7-bit
//   characters (what the editors let the user type);
// - the SIM type, the preferred network and the CLIP length one of the items
//   of their lists; the valid marker 1, as every gather sets it;
// - pulse times 1 to 255; an event switches only enabled monostable outputs;
// - an entry empty (both bytes 0xFF) or a used phone-book slot with one of
//   the four services; an alarm number a phone-book slot or 0xFF;
// - the thresholds -55 to 125 °C, MIN not above MAX, each hysteresis 1 to 15;
// - input levels in the six input bits; input times twice a shown value of
//   0 to 9999.
// Returns the first fault in that order, or ok().
FieldFault CheckRecordFields(const TerminalConfig &config);

// What a send refuses on top of the general check: a phone-book number that
// holds anything but digits would reach the terminal's phone book.
FieldFault CheckPhoneDigits(const TerminalConfig &config);

// Where a record to be saved or sent comes from: the window's editors, or a
// file made elsewhere (the command line), whose phone numbers are checked too.
enum class RecordSource { Window, File };

// What stands before a record is saved or sent, in this order: a general
// setting (its message shown, its field focused), a phone-book number with
// anything but digits (a record from a file), and a record in which no event
// is assigned, which the user must confirm (kNoEventAssigned).
struct WriteCheck {
    SettingsFault settings;
    FieldFault field;
    bool askNoEvent = false;
};

WriteCheck CheckBeforeWriting(const TerminalConfig &config, RecordSource source);

} // namespace zrk71
