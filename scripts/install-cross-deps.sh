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

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
