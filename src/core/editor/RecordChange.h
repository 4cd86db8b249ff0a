// One change of the configuration record as undo and redo keep it: the bytes
// of the record from the first to the last one the change touched, as they
// were before and after it. A phone number typed keeps a few dozen bytes; a
// delete with its cascade into the events and the alarm numbers keeps the
// span from the events to the alarm slots, still less than two records.
#pragma once

#include "core/config/Class_zrk71_v100.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace zrk71 {

class RecordChange {
  public:
    RecordChange() = default;

    // What turned before into after; Empty() when the two are equal.
    static RecordChange Between(const TerminalConfig &before, const TerminalConfig &after);
    // Runs change on config and keeps what it did.
    static RecordChange Of(TerminalConfig &config,
                           const std::function<void(TerminalConfig &)> &change);

    bool Empty() const { return before_.empty(); }
    // config as it was before the change, where the change touched it.
    void Undo(TerminalConfig &config) const { Put(config, before_); }
    // config as it was after the change, where the change touched it.
    void Redo(TerminalConfig &config) const { Put(config, after_); }
    // next, which came right after this change and left the record as config
    // holds it now, becomes part of this change: undoing the result undoes
    // both. The result is Empty() when next put back what this one changed.
    void Join(const RecordChange &next, const TerminalConfig &config);

    // The bytes of the record this change keeps, twice (before and after).
    std::size_t KeptBytes() const { return before_.size() + after_.size(); }

  private:
    void Put(TerminalConfig &config, const std::vector<unsigned char> &bytes) const;

    std::size_t offset_ = 0;
    std::vector<unsigned char> before_;
    std::vector<unsigned char> after_;
};

} // namespace zrk71
