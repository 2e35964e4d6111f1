#!/usr/bin/env bash
# wine32-namespace.sh COMMAND [ARGUMENTS...]: runs COMMAND where 32-bit x86 Linux programs, and so
# Debian's 32-bit Wine, can run although this machine's kernel runs none: in a user, mount and PID
# namespace of its own, binfmt_misc is mounted and qemu-i386 registered for i386 ELF programs,
# with the F flag (the emulator is opened once, at registration). Nothing changes outside the
# namespace, and everything started in it ends with it. QEMU_RESERVED_VA keeps Wine's address
# space reservation from taking a minute at each start.
set -euo pipefail
if [ "${QUORVANE_I386_NAMESPACE:-}" != 1 ]; then
  exec unshare --user --map-root-user --mount --pid --fork --mount-proc \
    env QUORVANE_I386_NAMESPACE=1 bash "$0" "$@"
fi
mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
# i386 ELF executables and shared objects (types 2 and 3).
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
echo ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386:F" >/proc/sys/fs/binfmt_misc/register
export QEMU_RESERVED_VA=0x81000000
exec "$@"
