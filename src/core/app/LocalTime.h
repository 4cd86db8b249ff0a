// The local date and time of a moment, through each system's thread-safe call
// (localtime_r on POSIX, localtime_s on Windows): GCC 12's library has no
// std::chrono::current_zone yet.
#pragma once

#include <ctime>

namespace zrk71 {

// False, and out untouched, when t cannot be shown in local time.
bool LocalTime(std::time_t t, std::tm &out);

} // namespace zrk71
