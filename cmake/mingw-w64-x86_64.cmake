# Cross build for 64-bit Windows with Debian's MinGW-w64, the POSIX-threads
# flavour (g++-mingw-w64-x86-64-posix), which has std::thread and std::mutex.
# Executables run under Wine when it is installed (Debian's wine64).
#   cmake --preset windows-cross      or
#   cmake -S . -B b -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DZRK71_CORE_ONLY=ON
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZRK71_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZRK71_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZRK71_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZRK71_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZRK71_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime and winpthreads linked in, so an executable runs under Wine
# or on Windows without MinGW's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian's wine64 puts its loader in /usr/lib/wine; the wine package adds it
# to the PATH. ctest and test discovery run the executables through it.
find_program(ZRK71_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(ZRK71_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZRK71_WINE})
endif()
