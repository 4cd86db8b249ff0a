#include "core/app/SettingsCheck.h"

#include "core/editor/Validators.h"
#include "core/text/MessageCatalogue.h"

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
