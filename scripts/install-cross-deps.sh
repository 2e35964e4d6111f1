#!/usr/bin/env bash
# Installs the Debian packages the cross builds need (scripts/test-cross.sh): the 32-bit
# big-endian PowerPC compiler with its C library, and qemu's user-mode emulators. Safe to run
# again: it only installs what is missing, and uses sudo only when not run as root.
set -euo pipefail

packages=(
  g++-powerpc-linux-gnu # 32-bit big-endian PowerPC Linux, with libc6-dev-powerpc-cross
  qemu-user             # qemu-ppc runs its programs
  googletest            # GoogleTest's sources, built by each cross compiler
)

source "$(dirname "$0")/apt-install-missing.sh"
