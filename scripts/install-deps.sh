#!/usr/bin/env bash
# Installs, on Debian 12, whatever the build, the scripts and the tests use and is not there yet.
# Does nothing when everything is present. Needs root (or sudo) only when something is missing.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# The build: cmake, make, g++ and MinGW-w64; the tests: GoogleTest's sources,
# Python for the resource checks and icon generator, Wine, Xvfb, xdotool,
# clang with libFuzzer; run.sh and screenshots.sh: xdpyinfo (x11-utils) and
# ImageMagick's import; bench.sh: Google Benchmark.
pkgs=(cmake make g++ g++-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-i686-dev
      googletest python3 wine wine32:i386 fonts-wine xvfb xdotool clang libclang-rt-14-dev
      x11-utils imagemagick libbenchmark-dev)
for p in "${pkgs[@]}"; do have_pkg "$p" || need+=("$p"); done

[ ${#need[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${need[*]}" >&2
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
if [[ " ${need[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
