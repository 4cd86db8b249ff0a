#include "core/app/SettingsCheck.h"

#include <gtest/gtest.h>

namespace zrk71 {
namespace {

struct CheckCase {
    const char *what;
    const char *centre;
    const char *pin;
    const char *io;
    int message;
    SettingsField field;
};

// The order is the window's: SMS centre, then PIN, then I/O code; the first
// failure is the one reported.
TEST(SettingsCheck, FirstFailingFieldInOrder) {
    const CheckCase cases[] = {
        {"all valid", "601000310", "1234", "7305", 0, SettingsField::None},
        {"all bad: the centre first", "", "12", "1", -18, SettingsField::SmsCentre},
        {"centre of 8 digits", "60100031", "1234", "7305", -18, SettingsField::SmsCentre},
        {"centre with a letter", "60100031a", "1234", "7305", -18, SettingsField::SmsCentre},
        {"the default PIN", "601000310", "????", "7305", -19, SettingsField::Pin},
        {"PIN of 3 digits", "601000310", "123", "7305", -19, SettingsField::Pin},
        {"I/O code of 3 digits", "601000310", "1234", "730", -20, SettingsField::IoCode},
        {"I/O code with a blank", "601000310", "1234", "73 5", -20, SettingsField::IoCode},
    };
    for (const CheckCase &c : cases) {
        TerminalConfig config{};
        config.SetSmsCentre(c.centre);
        config.SetPin(c.pin);
        config.SetIoCode(c.io);
        const SettingsFault fault = CheckGeneralSettings(config);
        EXPECT_EQ(fault.message, c.message) << c.what;
        EXPECT_EQ(fault.field, c.field) << c.what;
        EXPECT_EQ(fault.ok(), c.message == 0) << c.what;
    }
}

} // namespace
} // namespace zrk71
