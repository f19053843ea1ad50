#!/usr/bin/env bash
# Tells whether this machine runs 32-bit x86 programs: exit 0 if it does, 1 with the reason if not.
# Usage: scripts/runs-32bit.sh
# It runs a hand-made i386 ELF of 96 bytes that only exits with code 42. A 64-bit kernel without
# IA-32 emulation refuses it ("Exec format error"), and then no 32-bit Wine can run either: the
# 32-bit Kolmun.exe cannot be started here at all. KOLMUN_NO_32BIT=1 answers "no" without trying,
# so that what depends on the answer can be shown to take its other path on any machine.
set -uo pipefail

if [ "${KOLMUN_NO_32BIT:-0}" = 1 ]; then
  echo "no 32-bit programs: KOLMUN_NO_32BIT=1 says so"
  exit 1
fi

repo=$(cd "$(dirname "$0")/.." && pwd)
# In the build folder, not in /tmp, which may be mounted without the right to run programs.
mkdir -p "$repo/build"
probe=$(mktemp "$repo/build/.i386-probe.XXXXXX") || exit 1
trap 'rm -f "$probe"' EXIT

# ELF header: 32-bit, little-endian, an executable for the 386, entry right after the headers.
elf_header='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
elf_header+='\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00'
elf_header+='\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'
# One loadable segment, read and execute: the whole file at 0x08048000.
segment='\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08'
segment+='\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
# mov ebx, 42; mov eax, 1 (exit); int 0x80
code='\xbb\x2a\x00\x00\x00\xb8\x01\x00\x00\x00\xcd\x80'
printf "$elf_header$segment$code" >"$probe"
chmod +x "$probe"

error=$("$probe" 2>&1)
status=$?
if [ $status -eq 42 ]; then
  exit 0
fi
echo "no 32-bit programs: a 32-bit test program ended with status $status${error:+ ($error)}"
exit 1
