# Cross compiling seltrace.exe for 64-bit Windows with Debian's MinGW-w64
# (package g++-mingw-w64-x86-64). The POSIX-threads variant of the compiler
# is taken where it is installed: its runtime has std::thread and the like.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(seltrace_mingw_triple x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${seltrace_mingw_triple}-g++-posix ${seltrace_mingw_triple}-g++ REQUIRED)
# GoogleTest's own project also enables C.
find_program(CMAKE_C_COMPILER NAMES ${seltrace_mingw_triple}-gcc-posix ${seltrace_mingw_triple}-gcc REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${seltrace_mingw_triple}-windres)

# Statically linked, so that the program and the tests run on a plain
# Windows system (or Wine) with no MinGW runtime libraries beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Programs of the build machine, libraries and headers of the target only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
