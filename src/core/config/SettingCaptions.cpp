/*
 * Supplies the captions and item positions for the setting controls. SIM-type and network captions
 * are read from the names in the record's field table, so the controls and the comparison text use
 * the same wording. The Shown functions map a stored byte to a control item and fall back to item
 * 0 when the byte has no item. Clip times go in 5-second steps from 10, an SMS-centre number is
 * matched to its operator, and input levels map one bit per input to a pair of button captions.
 */
#include "core/config/SettingCaptions.h"

#include "core/config/Class_zrk71_v100.h"
#include "core/config/RecordFields.h"

#include <cstring>

namespace zrk71 {

namespace {

// An item name of a choice field of the record's field table.
const char *ChoiceName(const char *key, int item) {
    // An unknown key or an item outside the field's names yields "" rather than nullptr.
    const RecordField *field = FindField(key);
    return field != nullptr && item >= 0 && static_cast<std::size_t>(item) < field->names.size()
               ? field->names[static_cast<std::size_t>(item)]
               : "";
}

struct Operator {
    const char *caption;
    const char *number;
};

const Operator kOperators[kSmsCentreOperators] = {
    {"T-MOBILE", "602951111"},
    {"PLUS", "601000310"},
    {"ORANGE\\NJU M.", "501200777"},
    {"PLAY\\VIRGIN M.", "790998250"},
};

} // namespace

const char *SimTypeCaption(int item) { return ChoiceName("simType", item); }

const char *NetworkCaption(int item) { return ChoiceName("preferredNetwork", item); }

// Item 0 is "10 sekund" and item 2 is "20 sekund".
std::string ClipCaption(int item) { return std::to_string(10 + 5 * item) + " sekund"; }

int ShownSimType(std::uint8_t simType) { return simType < kSimTypeItems ? simType : 0; }

int ShownNetwork(std::uint8_t network) { return network < kNetworkItems ? network : 0; }

int ShownClipItem(std::uint8_t clipTime) {
    // This inverts ClipCaption with rounding down: 25 gives item 3 and 12 gives item 0. A time
    // below 10 or past the last item also gives item 0.
    const int item = (static_cast<int>(clipTime) - 10) / 5;
    return item >= 0 && item < kClipItems ? item : 0;
}

const char *SmsCentreOperator(const char *centre) {
    for (const Operator &op : kOperators) {
        // The centre needs an exact, NUL-terminated match; any other number yields nullptr.
        if (std::strcmp(centre, op.number) == 0) {
            return op.caption;
        }
    }
    return nullptr;
}

std::array<const char *, 2> InputLevelCaptions(int input) {
    // Inputs 0 and 1 swap the pair, so a set bit shows "aktywne '0'" on them and "aktywne '1'" on
    // the rest, as in kInputLevelBits.
    if (input < 2) {
        return {"aktywne '1'", "aktywne '0'"};
    }
    return {"aktywne '0'", "aktywne '1'"};
}

int InputLevelButton(std::uint8_t levels, int input) {
    // Bit `input` of the levels byte selects the button, and an input outside 0 to kInputs-1 gives
    // button 0.
    return input >= 0 && input < kInputs ? (levels >> input) & 1 : 0;
}

const char *InputLevelCaption(int k, std::uint8_t inputLevels) {
    return InputLevelCaptions(k)[static_cast<std::size_t>(InputLevelButton(inputLevels, k))];
}

} // namespace zrk71
