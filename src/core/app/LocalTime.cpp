/*
 * Converts a time_t to local calendar fields, copying into out only when the system call succeeds.
 */
#include "core/app/LocalTime.h"

namespace zrk71 {

bool LocalTime(std::time_t t, std::tm &out) {
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &t) != 0) {
        return false;
    }
#else
    if (localtime_r(&t, &local) == nullptr) {
        return false;
    }
#endif
    out = local;
    return true;
}

} // namespace zrk71
