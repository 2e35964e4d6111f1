# 32-bit big-endian PowerPC Linux, with Debian's cross compiler; programs run under qemu-ppc.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR powerpc)
set(QUORVANE_CROSS_TRIPLE powerpc-linux-gnu)
set(CMAKE_C_COMPILER ${QUORVANE_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${QUORVANE_CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${QUORVANE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Build steps (the resource generator) and tests run through the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc -L /usr/${QUORVANE_CROSS_TRIPLE})
# A multiply-add fused here (PowerPC has the instruction, the x86-64 baseline has not) would
# round differently from the Linux x86-64 build: every platform draws the same grid.
# 64-bit file offsets and inode numbers: without them stat() fails with EOVERFLOW on today's
# file systems, whose inode numbers do not fit in 32 bits.
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off -D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off -D_FILE_OFFSET_BITS=64")
