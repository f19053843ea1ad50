#!/usr/bin/env bash
# Checks that a Windows program file imports only DLLs that every Windows has.
set -euo pipefail
exe=${1:?usage: check-imports.sh PROGRAM.exe}
allowed='^(KERNEL32|USER32|GDI32|ADVAPI32|SHELL32|COMCTL32|COMDLG32|msvcrt|api-ms-win-crt-[a-z0-9-]+)\.dll$'
objdump=i686-w64-mingw32-objdump
mapfile -t dlls < <("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p')
[ ${#dlls[@]} -gt 0 ] || { echo "no imports found in $exe" >&2; exit 1; }
status=0
# DLL names are case-insensitive on Windows (the import library of comctl32 says COMCTL32.DLL).
shopt -s nocasematch
for dll in "${dlls[@]}"; do
  if [[ "$dll" =~ $allowed ]]; then echo "ok   $dll"; else echo "FAIL $dll is not part of Windows"; status=1; fi
done
exit $status
