#!/usr/bin/env bash
# Installs the Debian packages the cross builds need (scripts/test-cross.sh): the 32-bit
# big-endian PowerPC compiler with its C library, the mingw-w64 compilers for 32- and 64-bit
# Windows, Wine to run the Windows programs (64-bit, and 32-bit from the i386 architecture), and
# qemu's user-mode emulators. Safe to run again: it only installs what is missing, and uses sudo
# only when not run as root.
set -euo pipefail

packages=(
  g++-powerpc-linux-gnu      # 32-bit big-endian PowerPC Linux, with libc6-dev-powerpc-cross
  g++-mingw-w64-x86-64-posix # 64-bit Windows, with the POSIX threads std::thread needs
  g++-mingw-w64-i686-posix   # 32-bit Windows
  wine64                     # runs the 64-bit Windows programs
  wine32:i386                # runs the 32-bit ones, under qemu-i386 (scripts/wine32-namespace.sh)
  qemu-user                  # qemu-ppc and qemu-i386
  googletest                 # GoogleTest's sources, built by each cross compiler
)

# wine32 is a package of the i386 architecture, which dpkg must know of first.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Adding the i386 architecture (for wine32)"
  $sudo dpkg --add-architecture i386
fi

source "$(dirname "$0")/apt-install-missing.sh"
