// Exit codes of every command of the command line.
#pragma once

namespace zrk71 {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

} // namespace zrk71
