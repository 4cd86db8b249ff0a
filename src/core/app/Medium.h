// The two ways a configuration travels to and from the terminal.
#pragma once

namespace zrk71 {

enum class Medium { Cable = 0, Gsm = 1 };

} // namespace zrk71
