#!/usr/bin/env bash
# check-module.sh OBJDUMP WINDRES MODULE EXE SCRIPT: the Windows plug-in MODULE exports PluginMain
# and nothing else; MODULE and EXE import only DLLs of Windows itself (libgcc, libstdc++ and
# winpthread are linked in); MODULE's resources are exactly those of its resource SCRIPT (both
# decompiled by windres; a module keeps no memory flags, so those are left out).
set -euo pipefail
objdump=$1 windres=$2 module=$3 exe=$4 script=$5
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

exports=$("$objdump" -p "$module" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
  sed -n 's/^\s*\[ *[0-9]*\] //p')
if [ "$exports" = "PluginMain" ]; then
  echo "ok: $(basename "$module") exports PluginMain only"
else
  fail "$(basename "$module") exports: ${exports:-nothing}"
fi

# Windows's own DLLs; anything else would have to be shipped beside the program.
system='^(KERNEL32|msvcrt|USER32|ADVAPI32|SHELL32|ole32|OLEAUT32|WS2_32|bcrypt|ntdll)\.dll$'
for file in "$module" "$exe"; do
  imports=$("$objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p' | sort -u)
  [ -n "$imports" ] || fail "$(basename "$file") imports nothing"
  while read -r dll; do
    [[ "$dll" =~ $system ]] || fail "$(basename "$file") needs $dll"
  done <<<"$imports"
  echo "ok: $(basename "$file") imports only" $imports
done

decompiled() {
  "$windres" -i "$1" -O rc | sed 's/ MOVEABLE PURE DISCARDABLE$//'
}
held=$(decompiled "$module")
for resource in '16000 "QVPROPERTIES"' '16100 "QVDIALOG"' 'STRINGTABLE' '1 VERSIONINFO'; do
  grep -qx "$resource" <<<"$held" || fail "$(basename "$module") holds no $resource"
done
if diff <(decompiled "$script") <(echo "$held") >/dev/null; then
  echo "ok: $(basename "$module") holds the property list, the dialog, the string table and" \
    "the version resource of $(basename "$script"), and nothing else"
else
  fail "$(basename "$module")'s resources differ from $(basename "$script")"
  diff <(decompiled "$script") <(decompiled "$module") | head -20
fi
[ "$failures" -eq 0 ]
