# 64-bit Windows (x86-64) with mingw-w64; programs run under Debian's wine64, in a Wine prefix
# of the build folder's own.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(QUORVANE_CROSS_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run.sh
                                   ${CMAKE_BINARY_DIR}/wine-prefix)
