/*
 * SearchStep scans the slots from a start position for an exact match of the number or the user
 * name, and returns where the next step begins. PhoneSearch keeps that position together with the
 * last kind and text, so repeated clicks walk through every match.
 */
#include "core/editor/PhoneSearch.h"

namespace zrk71 {

SearchResult SearchStep(const TerminalConfig &cfg, int from, SearchKind kind,
                        std::string_view text) {
    for (int slot = from < 0 ? 0 : from; slot < kPhoneSlots; ++slot) {
        const char *stored =
            kind == SearchKind::Number ? cfg.PhoneNumber(slot) : cfg.UserName(slot);
        if (text == std::string_view(stored)) {
            return {slot, slot + 1 < kPhoneSlots ? slot + 1 : 0};
        }
    }
    return {-1, 0};
}

SearchResult PhoneSearch::Step(const TerminalConfig &cfg, SearchKind kind, std::string_view text) {
    // A changed kind or text resets the scan to slot 0 before the new values are kept.
    if (kind != kind_ || text != text_) {
        position_ = 0;
    }
    kind_ = kind;
    text_.assign(text);
    const SearchResult result = SearchStep(cfg, position_, kind, text);
    position_ = result.next;
    return result;
}

void PhoneSearch::Restart() { position_ = 0; }

} // namespace zrk71
