#!/usr/bin/env bash
# Builds vantorel.exe and opens it under Wine: on the user's X display when
# there is one, otherwise on a private virtual display, where it saves a
# screenshot, prints its path and closes the program again.
set -uo pipefail
source "$(dirname "$0")/common.sh"

bash "$VT_ROOT/scripts/install-deps.sh" || exit 1
vt_build_win || exit 1
exe=$VT_BUILD/win/src/vantorel.exe
[ -f "$exe" ] || { echo "vantorel.exe was not built" >&2; exit 1; }

trap vt_cleanup EXIT
vt_wine_prefix || exit 1

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  wine "$exe"
  exit $?
fi

vt_start_xvfb || exit 1
wine "$exe" &
app=$!
shot=$VT_BUILD/vantorel-screenshot.png
for _ in $(seq 1 100); do
  xdotool search --name '^Vantorel$' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1
import -window root -crop 700x500+0+0 "$shot" && echo "screenshot: $shot"
xdotool key Escape
wait "$app"
