#!/usr/bin/env bash
# Installs the Debian packages that building and testing Kolmun needs, skipping those already there.
# Usage: scripts/install-deps.sh [core|windows|web|screenshots|all]   (default: all)
set -euo pipefail

core=(cmake ninja-build g++ python3 libgtest-dev libbenchmark-dev clang libclang-rt-14-dev)
# Everything the win64 and win32 presets need, tests included (GoogleTest's sources, Python for the
# resource check), and what runs them under Wine.
windows=(cmake ninja-build python3 libgtest-dev g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine64 xvfb
         fonts-wine locales)
# The 32-bit Wine, beside wine64, runs the shipped 32-bit Kolmun.exe. On a kernel that runs no
# 32-bit program it could not start anything, so there it is left out, with the i386 architecture
# (the tests then say what they ran instead).
windows32=(wine32:i386)
# The web page: Debian's Emscripten builds it, Debian's Chromium runs its tests (the test driver
# comes from npm: "npm ci" in tests/browser).
web=(cmake ninja-build python3 emscripten chromium)
# scripts/screenshots.sh: ImageMagick takes the pictures.
screenshots=(imagemagick)

case "${1:-all}" in
  core) wanted=("${core[@]}") ;;
  windows) wanted=("${windows[@]}") ;;
  web) wanted=("${web[@]}") ;;
  screenshots) wanted=("${windows[@]}" "${screenshots[@]}") ;;
  all) wanted=("${core[@]}" "${windows[@]}" "${web[@]}" "${screenshots[@]}") ;;
  *) echo "usage: $0 [core|windows|web|screenshots|all]" >&2; exit 2 ;;
esac

# The end-to-end tests also run once under a Cyrillic ANSI code page (1251), which Wine takes from
# this locale.
need_locale() {
  [[ " ${wanted[*]} " == *" locales "* ]] && ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'
}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

if [[ " ${wanted[*]} " == *" wine64 "* ]]; then
  if no_32bit=$("$(dirname "$0")/runs-32bit.sh"); then
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
      echo "Adding the i386 architecture"
      $sudo dpkg --add-architecture i386
    fi
    wanted+=("${windows32[@]}")
  else
    echo "install-deps: $no_32bit; the 32-bit Wine is not installed" >&2
  fi
fi

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if need_locale; then
  $sudo localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
