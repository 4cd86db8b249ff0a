// How a benchmark ends: a run that failed is named on a line that starts with
// "FAILED", its figures count for no target, and the benchmark exits with 1,
// so that neither a reader nor a script takes a failed run for a met target.
#pragma once

#include <cstdio>
#include <string>

namespace bench {

class Verdict {
  public:
    // Prints "FAILED: what" and remembers the failure.
    void Fail(const std::string &what) {
        ++failures_;
        std::printf("FAILED: %s\n", what.c_str());
        std::fflush(stdout);
    }
    // Fails with what unless ok; returns ok.
    bool Check(bool ok, const std::string &what) {
        if (!ok) {
            Fail(what);
        }
        return ok;
    }
    bool Failed() const { return failures_ > 0; }
    // The exit status: 0, or 1 after a last line that says how many failed.
    int Exit() const {
        if (failures_ == 0) {
            return 0;
        }
        std::printf("FAILED: %d run(s) failed\n", failures_);
        std::fflush(stdout);
        return 1;
    }

  private:
    int failures_ = 0;
};

} // namespace bench
