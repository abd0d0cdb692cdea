# Cross-building the Windows game on Debian with mingw-w64:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW64.cmake
# The -posix compilers: GoogleTest needs std::mutex, which the win32-threads
# compilers lack.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZARNOK_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ZARNOK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZARNOK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZARNOK_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZARNOK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One executable that needs nothing but the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
