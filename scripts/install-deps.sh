#!/usr/bin/env bash
# Installs, on Debian 12, whatever the build and the tests need and is not there yet.
# Does nothing when everything is present. Needs root (or sudo) only when something is missing.
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

pkgs=(cmake make g++ g++-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-i686-dev
      googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick icoutils
      clang libclang-rt-14-dev wine wine32:i386 fonts-wine xauth procps psmisc python3)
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
