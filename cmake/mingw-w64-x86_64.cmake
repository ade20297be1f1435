# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix-threads
# compilers, for std::thread and the rest of C++20's library):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The programs are linked statically, so graflip.exe, graflip-preview.exe,
# graflip-import.exe and graflip-sprites.exe run on their own, without the
# compiler's DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GRAFLIP_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GRAFLIP_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GRAFLIP_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${GRAFLIP_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GRAFLIP_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Release builds, the ones handed out, carry no symbols.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# zlib (for graflip-preview's PNG encoder) from libz-mingw-w64-dev, the
# static library, not the DLL's import library.
set(ZLIB_USE_STATIC_LIBS ON)
