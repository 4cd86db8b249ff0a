// The search step of the "Znajdź" dialog: the next phone-book slot whose
// number or user name equals the text, from a position on.
#pragma once

#include "core/config/Class_zrk71_v100.h"

#include <string>
#include <string_view>

namespace zrk71 {

enum class SearchKind { Number = 0, UserName = 1 };

struct SearchResult {
    int match = -1; // the slot found, or -1
    int next = 0;   // where the next step starts: after the match, 0 after slot 127 or none
};

// Compares the text byte for byte with the stored number (the nine digits,
// without "+48") or user name of slots from..127 and returns the first that
// equals it.
SearchResult SearchStep(const TerminalConfig &cfg, int from, SearchKind kind,
                        std::string_view text);

// The search across the dialog's clicks: a step goes on after the previous
// match of the same search; a text or kind other than the previous step's
// starts again from slot 0.
class PhoneSearch {
  public:
    SearchResult Step(const TerminalConfig &cfg, SearchKind kind, std::string_view text);
    // A step that can match nothing (a text no slot can hold): the next
    // step starts from slot 0.
    void Restart();
    // Where the next step of the same search starts.
    int position() const { return position_; }

  private:
    int position_ = 0;
    SearchKind kind_ = SearchKind::Number;
    std::string text_;
};

} // namespace zrk71
