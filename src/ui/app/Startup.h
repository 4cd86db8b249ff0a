#pragma once

namespace zrk71 {
// Runs the window without arguments, the command-line face otherwise.
int RunProgram(int argc, char **argv);
} // namespace zrk71
