# Windows with Debian's mingw-w64 cross compiler; included by mingw-x64.cmake and
# mingw-i686.cmake once they have named QUORVANE_CROSS_TRIPLE and the processor.
set(CMAKE_SYSTEM_NAME Windows)
# The -posix variant: std::thread and std::mutex need its threads.
set(CMAKE_C_COMPILER ${QUORVANE_CROSS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVANE_CROSS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORVANE_CROSS_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${QUORVANE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Windows 7 and later: the wide-character file and folder calls the host uses are there.
# x87 arithmetic (the 32-bit default) keeps more precision than a double between steps and
# would round differently from the Linux build: SSE2 does it as x86-64 does. No fused
# multiply-add either, as on every other target.
set(_flags "-ffp-contract=off -D_WIN32_WINNT=0x0601 -DUNICODE -D_UNICODE")
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86")
  string(APPEND _flags " -msse2 -mfpmath=sse")
endif()
set(CMAKE_C_FLAGS_INIT "${_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_flags}")
# libgcc, libstdc++ and winpthread are linked in: the module and the programs need no DLL beyond
# the system's own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
