// The numbered warnings, questions, errors and success notices of the main
// window and its editors. Texts are UTF-8; "\n" is a line break.
#pragma once

namespace zrk71 {

// The catalogue's numbers by name.
namespace msg {
inline constexpr int kReadDone = 3;
inline constexpr int kWriteDone = 2;
inline constexpr int kFirmwareDone = 1;
inline constexpr int kNoCommunication = -1;
inline constexpr int kPortUnavailable = -2;
inline constexpr int kBootLoaderMode = -3;
inline constexpr int kFileNotForDevice = -4;
inline constexpr int kFileVersionIncompatible = -5;
inline constexpr int kTransmissionError = -6;
inline constexpr int kTransferBroken = -7;
inline constexpr int kDeviceUnsupported = -8;
inline constexpr int kFileNotForZrk71 = -9;
inline constexpr int kPartlyWritten = -10;
inline constexpr int kPartlyRead = -11;
inline constexpr int kSaveChanges = -12;
inline constexpr int kClearAllFields = -13;
inline constexpr int kDeleteSmsTexts = -14;
inline constexpr int kUserNeedsNumber = -15;
inline constexpr int kInvalidNumber = -16;
inline constexpr int kDeletePhoneNumbers = -17;
inline constexpr int kInvalidSmsCentre = -18;
inline constexpr int kInvalidPin = -19;
inline constexpr int kInvalidIoCode = -20;
inline constexpr int kNoEventAssigned = -21;
inline constexpr int kConfirmSend = -22;
inline constexpr int kDefinePhones = -23;
inline constexpr int kDefineUsers = -24;
inline constexpr int kChooseNumberFirst = -25;
inline constexpr int kDefineSmsTexts = -26;
inline constexpr int kChooseSmsServiceFirst = -27;
inline constexpr int kVipNeedsFirmware = -29;
inline constexpr int kDeleteAlarmNumber = -30;
inline constexpr int kNumberExists = -31;
} // namespace msg

enum class MessageStyle { Information, Error, WarningQuestion, PlainQuestion };

// The answer of a message box, with the standard message-box codes.
enum class Answer { None = 0, Ok = 1, Yes = 6, No = 7 };

struct CatalogueEntry {
    int number;
    MessageStyle style;
    const char *text;
};

// The entry of the given number, or nullptr for a number outside the catalogue.
const CatalogueEntry *FindMessage(int number);

const char *CaptionOf(MessageStyle style); // "Informacja", "Błąd", "Uwaga"
bool IsQuestion(MessageStyle style);
// The standard message-box style code: 0x40, 0x10, 0x34 or 0x24.
int StyleCode(MessageStyle style);

} // namespace zrk71
