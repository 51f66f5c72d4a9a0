# Shared by the scripts: build folders, the project's own Wine prefix and a
# private X server. Source it; it defines functions and changes nothing yet.

VT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VT_BUILD=${VT_BUILD:-$VT_ROOT/build}
VT_JOBS=${VT_JOBS:-$(nproc)}

export WINEPREFIX=$VT_BUILD/wineprefix
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="

# Fails with the build's own status, so that a compile error ends the
# caller; the progress lines are left out of what it shows.
vt_configure_and_build() {  # folder, then extra cmake arguments
  local dir=$1; shift
  cmake -S "$VT_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOREL_WINEPREFIX="$WINEPREFIX" "$@" \
    >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
  local rc
  cmake --build "$dir" -j "$VT_JOBS" 2>&1 | grep -v -E '^\[ *[0-9]+%\]'
  rc=${PIPESTATUS[0]}
  return "$rc"
}

vt_build_win() {
  mkdir -p "$VT_BUILD"
  vt_configure_and_build "$VT_BUILD/win" -DCMAKE_TOOLCHAIN_FILE="$VT_ROOT/cmake/mingw-i686.cmake" "$@"
}

vt_build_native() {
  mkdir -p "$VT_BUILD"
  vt_configure_and_build "$VT_BUILD/native" -DBUILD_TESTING=ON -DVANTOREL_WIN_BIN="$VT_BUILD/win" "$@"
}

vt_build_asan() {
  mkdir -p "$VT_BUILD"
  vt_configure_and_build "$VT_BUILD/asan" -DBUILD_TESTING=ON -DVANTOREL_SANITIZE=ON "$@"
}

# A 32-bit prefix inside the build folder, made once: no window manager
# waits, no crash dialog, no Mono or Gecko installer.
vt_wine_prefix() {
  if [ -f "$WINEPREFIX/.vantorel-ready" ]; then vt_wine_fonts; return 0; fi
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  echo "setting up the Wine prefix in $WINEPREFIX ..." >&2
  wineboot --init >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  vt_wine_fonts
  touch "$WINEPREFIX/.vantorel-ready"
}

# Wine's own fonts (Tahoma for "MS Shell Dlg", Marlett for the caption
# buttons) are not found in Debian's data folder: give the prefix a copy.
vt_wine_fonts() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts f
  mkdir -p "$fonts"
  for f in /usr/share/wine/fonts/*.ttf; do
    [ -e "$f" ] && [ ! -e "$fonts/$(basename "$f")" ] && cp "$f" "$fonts/"
  done
  return 0
}

VT_XVFB_PID=""
# A private X server on a free display, unless VT_USE_DISPLAY keeps the user's.
vt_start_xvfb() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -ac </dev/null >/dev/null 2>&1 &
    VT_XVFB_PID=$!
    local i
    for i in $(seq 1 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
      kill -0 "$VT_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$VT_XVFB_PID" 2>/dev/null; VT_XVFB_PID=""
  done
  echo "could not start Xvfb" >&2
  return 1
}

# Stops everything this script started: the prefix's wineserver and Xvfb.
vt_cleanup() {
  if [ -d "$WINEPREFIX" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "$VT_XVFB_PID" ]; then
    kill "$VT_XVFB_PID" 2>/dev/null || true
    wait "$VT_XVFB_PID" 2>/dev/null || true
    VT_XVFB_PID=""
  fi
}
