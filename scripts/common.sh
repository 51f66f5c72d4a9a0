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

# The libFuzzer targets with clang, and nothing else of that build.
vt_build_fuzz() {
  local dir=$VT_BUILD/fuzz
  mkdir -p "$dir"
  CC=clang CXX=clang++ cmake -S "$VT_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOREL_FUZZ=ON \
    >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j "$VT_JOBS" --target vantorel_fuzz >"$dir.build.log" 2>&1 ||
    { cat "$dir.build.log"; return 1; }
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

VT_XVFB_PIDS=()
VT_DISPLAY=""
# A private X server on a display that the server picks itself
# (-displayfd), so that scripts starting at the same time never pick the
# same one. Sets VT_DISPLAY to its number; vt_cleanup stops it.
vt_new_xvfb() {
  local ready pid i
  ready=$(mktemp) || return 1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac 3>"$ready" </dev/null >/dev/null 2>&1 &
  pid=$!
  VT_XVFB_PIDS+=("$pid")
  for i in $(seq 1 100); do
    # The number is written, with a newline, once the server takes clients.
    if [ "$(wc -l <"$ready")" -ge 1 ]; then
      VT_DISPLAY=$(head -n 1 "$ready")
      rm -f "$ready"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$ready"
  echo "could not start Xvfb" >&2
  return 1
}

# A private X server for this script's own DISPLAY.
vt_start_xvfb() {
  vt_new_xvfb || return 1
  export DISPLAY=":$VT_DISPLAY"
}

# Starts Wine's server and services for a prefix on a display, outside any
# test: started inside one they would keep that test's output open until
# they exit. vt_cleanup stops those of $WINEPREFIX and VT_STARTED_PREFIXES.
VT_STARTED_PREFIXES=()
vt_wine_start() {  # prefix, display
  WINEPREFIX=$1 DISPLAY=$2 wineserver -p </dev/null >/dev/null 2>&1
  WINEPREFIX=$1 DISPLAY=$2 wine cmd /c exit </dev/null >/dev/null 2>&1
}

# Stops everything this script started: the wineserver of each prefix used,
# then the X servers.
vt_cleanup() {
  local p
  for p in "$WINEPREFIX" "${VT_STARTED_PREFIXES[@]}"; do
    [ -d "$p" ] && WINEPREFIX=$p wineserver -k >/dev/null 2>&1
  done
  for p in "${VT_XVFB_PIDS[@]}"; do
    kill "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  VT_XVFB_PIDS=()
  return 0
}
