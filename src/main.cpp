#include "app/Startup.h"

int main(int argc, char **argv) { return zrk71::RunProgram(argc, argv); }
