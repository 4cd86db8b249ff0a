#include "core/app/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace zrk71;

namespace {

// The process's time zone for one test; the old one is put back afterwards.
class TimeZone {
  public:
    explicit TimeZone(const char *tz) {
        if (const char *old = std::getenv("TZ")) {
            old_ = old;
        }
        Set(tz);
    }
    ~TimeZone() { Set(old_ ? old_->c_str() : nullptr); }
    TimeZone(const TimeZone &) = delete;
    TimeZone &operator=(const TimeZone &) = delete;

  private:
    static void Set(const char *tz) {
#ifdef _WIN32
        _putenv_s("TZ", tz != nullptr ? tz : "");
        _tzset();
#else
        if (tz != nullptr) {
            setenv("TZ", tz, 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
#endif
    }
    std::optional<std::string> old_;
};

} // namespace

// Two hours east of UTC, no summer time: the same spelling on POSIX and in
// the Windows C library.
TEST(LocalTime, IsTheZonesTimeNotUtc) {
    const TimeZone zone("ZZZ-2");
    struct Case {
        std::time_t t;
        int year, month, day, hour, minute, second; // as std::tm counts them
    };
    const Case cases[] = {
        {0, 70, 0, 1, 2, 0, 0},
        {951782400, 100, 1, 29, 2, 0, 0},   // 2000-02-29 00:00:00 UTC
        {1735684200, 125, 0, 1, 0, 30, 0},  // 2024-12-31 22:30:00 UTC: a new year here
        {4102444799, 200, 0, 1, 1, 59, 59}, // 2099-12-31 23:59:59 UTC
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.t));
        std::tm local{};
        ASSERT_TRUE(LocalTime(c.t, local));
        EXPECT_EQ(c.year, local.tm_year);
        EXPECT_EQ(c.month, local.tm_mon);
        EXPECT_EQ(c.day, local.tm_mday);
        EXPECT_EQ(c.hour, local.tm_hour);
        EXPECT_EQ(c.minute, local.tm_min);
        EXPECT_EQ(c.second, local.tm_sec);
    }
}
