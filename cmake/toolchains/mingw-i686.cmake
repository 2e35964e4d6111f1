# 32-bit Windows (x86) with mingw-w64. This machine's kernel runs no 32-bit x86 programs, so
# there is no emulator for the build: scripts/test-windows.sh runs the programs with 32-bit Wine
# under qemu-i386 in a namespace of its own.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(QUORVANE_CROSS_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
