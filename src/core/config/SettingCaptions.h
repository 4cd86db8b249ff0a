// The captions under which the window shows the record's settings, and the
// item a stored value selects, for everything that shows a configuration
// outside the window's own controls (the printed report, the comparison).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zrk71 {

inline constexpr int kSimTypeItems = 9;
inline constexpr int kNetworkItems = 5;
inline constexpr int kClipItems = 11;
inline constexpr int kSmsCentreOperators = 4;

// "ABONAMENT", "PREPAID - POP", ...; "" for an item out of range.
const char *SimTypeCaption(int item);
// "Automatycznie", "Orange", ...; "" for an item out of range.
const char *NetworkCaption(int item);
// "10 sekund" ... "60 sekund".
std::string ClipCaption(int item);

// The item the general-settings page selects for a stored value: a SIM type
// above 8 and a network above 4 show the first item; a ring length shows
// (clipTime - 10) / 5, the first item when that is out of the list.
int ShownSimType(std::uint8_t simType);
int ShownNetwork(std::uint8_t network);
int ShownClipItem(std::uint8_t clipTime);

// The operator whose SMS centre number the nine digits are ("T-MOBILE",
// "PLUS", "ORANGE\NJU M.", "PLAY\VIRGIN M."), or nullptr for any other number.
const char *SmsCentreOperator(const char *centre);

// The captions of an input's two level buttons (input 0-5): inputs 1 and 2
// list "aktywne '1'" first, inputs 3 to 6 "aktywne '0'".
std::array<const char *, 2> InputLevelCaptions(int input);
// Which of an input's two level buttons is selected: 1 when its bit of
// inputLevels is set.
int InputLevelButton(std::uint8_t levels, int input);

// "aktywne '0'" or "aktywne '1'": a set level bit selects the second button of
// input k (0-5), which is "aktywne '0'" for inputs 1-2 and "aktywne '1'" for 3-6.
const char *InputLevelCaption(int k, std::uint8_t inputLevels);

} // namespace zrk71
