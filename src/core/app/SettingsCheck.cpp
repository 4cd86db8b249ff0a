#include "core/app/SettingsCheck.h"

#include "core/app/MessageCatalogue.h"
#include "core/editor/Validators.h"

namespace zrk71 {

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

} // namespace zrk71
