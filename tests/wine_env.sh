#!/bin/sh
# The command ctest runs a test with where Wine is involved: the project's
# own Wine prefix, never ~/.wine, and Wine's quiet settings.
#   wine_env.sh PREFIX COMMAND [ARGUMENT...]
# A test that drives windows gets a display from ctest's resource
# allocation. By default there is one, "caller": the caller's DISPLAY with
# PREFIX, one test at a time (one_display.json). scripts/test.sh gives out
# several to run such tests side by side: "g<k>_<n>" stands for the X
# display :<n> and the prefix PREFIX-<k>, both made and started by it.
prefix=$1
shift
group=${CTEST_RESOURCE_GROUP_0_DISPLAY:-}  # e.g. "id:g2_93,slots:1"
id=${group#id:}
id=${id%%,*}
case $id in
  g*_*)
    k=${id%%_*}
    prefix=$prefix-${k#g}
    DISPLAY=:${id#*_}
    export DISPLAY
    ;;
esac
if [ ! -f "$prefix/.vantorel-ready" ]; then
  echo "wine_env.sh: no Wine prefix in $prefix; scripts/test.sh or scripts/run.sh makes it" >&2
  exit 1
fi
WINEPREFIX=$prefix
WINEARCH=win32
WINEDEBUG=${WINEDEBUG:--all}
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES
exec "$@"
