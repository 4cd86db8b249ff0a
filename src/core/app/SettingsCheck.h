// The check of the general settings that comes before every save and send:
// the SMS centre, the PIN and the I/O access code, in this order.
#pragma once

#include "core/config/Class_zrk71_v100.h"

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

} // namespace zrk71
