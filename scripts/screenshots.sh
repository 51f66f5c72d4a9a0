#!/usr/bin/env bash
# Screenshots of the dialog in both languages, at width 8 with a value
# typed, on a private virtual display: build/screenshots/vantorel-ro.png and
# vantorel-en.png. Prints their paths.
set -uo pipefail
source "$(dirname "$0")/common.sh"

bash "$VT_ROOT/scripts/install-deps.sh" || exit 1
vt_build_win || exit 1
trap vt_cleanup EXIT
vt_wine_prefix || exit 1
vt_start_xvfb || exit 1

out=$VT_BUILD/screenshots
mkdir -p "$out"
wine "$VT_BUILD/win/src/vantorel.exe" &
app=$!

# The window's place on the screen, from the X server.
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --name '^Vantorel$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "the dialog did not open" >&2; exit 1; }
sleep 2
eval "$(xdotool getwindowgeometry --shell "$win")"

# Clicks a control (its name in resource.h) at the centre that the probe
# reads from the control's window.
probe=$VT_BUILD/win/tests/e2e/probe/probe.exe
at() {
  local id answer x y
  id=$(awk -v name="$1" '$1 == "#define" && $2 == name { print $3 }' "$VT_ROOT/resources/resource.h")
  read -r answer x y < <(printf 'find 10000\ncentre %s\n' "$id" | wine "$probe" | tr -d '\r' | tail -n 1)
  [ "$answer" = ok ] || { echo "the probe found no control $1: $answer $x $y" >&2; exit 1; }
  xdotool mousemove "$x" "$y" click 1
  sleep 0.6
}
shoot() {
  import -window root -crop "$((WIDTH + 20))x$((HEIGHT + 20))+$((X - 10))+$((Y - 10))" "$1" && echo "screenshot: $1"
}

at IDC_KIND8                       # width button "8"
at IDC_VALUE                       # the value box
xdotool key End BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 60 -- "-1234567890123"
sleep 1
shoot "$out/vantorel-ro.png"
at IDC_FLAG_EN                     # the English flag
sleep 1
shoot "$out/vantorel-en.png"
xdotool key Escape
wait "$app"
