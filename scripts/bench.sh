#!/usr/bin/env bash
# Builds the benchmarks and prints every figure: the text rules natively
# (Release, -O2), the dialog's events in process under Wine, start-up time
# and peak memory against a bare dialog of the same template, and the size of
# vantorel.exe. Figures are printed, never judged: the script ends 0 whatever
# they are, and fails only when something could not be built or run.
#
#   VT_BUILD=...            build folder (its bench-native, bench-win and wineprefix)
#   VT_BENCH_REPS=100       events per row of event_bench
#   VT_BENCH_RUNS=15        start-ups of each program in startup_bench
set -uo pipefail
source "$(dirname "$0")/common.sh"

REPS=${VT_BENCH_REPS:-100}
RUNS=${VT_BENCH_RUNS:-15}
native=$VT_BUILD/bench-native
win=$VT_BUILD/bench-win
status=0
step() { echo; echo "=== $*"; }

bash "$VT_ROOT/scripts/install-deps.sh" || exit 1

trap vt_cleanup EXIT
trap 'exit 130' INT TERM

# Own folders, tests left out: the benchmarks need only the program.
step "build: native, Release -O2"
vt_configure_and_build "$native" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DBUILD_TESTING=OFF -DVANTOREL_BENCH=ON || exit 1
step "build: Windows (MinGW-w64 i686, RelWithDebInfo as the program is built)"
vt_configure_and_build "$win" -DCMAKE_TOOLCHAIN_FILE="$VT_ROOT/cmake/mingw-i686.cmake" -DBUILD_TESTING=OFF \
  -DVANTOREL_BENCH=ON || exit 1

step "text rules, native (Google Benchmark)"
if [ -x "$native/bench/rules_bench" ]; then
  "$native/bench/rules_bench" 2>&1 || status=1
else
  echo "rules_bench was not built"; status=1
fi

step "size of the program file"
exe=$win/src/vantorel.exe
if [ -f "$exe" ]; then
  size_line() {  # label, file
    local bytes stripped tmp
    bytes=$(stat -c %s "$2")
    if i686-w64-mingw32-objdump -h "$2" | grep -q ' \.debug_'; then
      tmp=$(mktemp)
      i686-w64-mingw32-strip -o "$tmp" "$2"
      stripped=$(stat -c %s "$tmp")
      rm -f "$tmp"
      printf '%-16s %10d bytes, %10d bytes stripped of debug information\n' "$1" "$bytes" "$stripped"
    else
      printf '%-16s %10d bytes (no debug information)\n' "$1" "$bytes"
    fi
  }
  size_line vantorel.exe "$exe"
  [ -f "$win/bench/bare_dialog.exe" ] && size_line bare_dialog.exe "$win/bench/bare_dialog.exe"
  echo "(both linked statically with the C++ runtime)"
else
  echo "vantorel.exe was not built"; status=1
fi

if [ -x "$win/bench/event_bench.exe" ] && [ -x "$win/bench/startup_bench.exe" ]; then
  vt_wine_prefix || exit 1
  vt_start_xvfb || exit 1

  step "events of the dialog, under Wine in Xvfb"
  timeout -k 10 900 wine "$win/bench/event_bench.exe" "$REPS"
  rc=$?
  # 2: some rows could not be measured; the table says which and why.
  [ $rc -eq 0 ] || [ $rc -eq 2 ] || { echo "event_bench ended with status $rc"; status=1; }

  step "start-up and peak memory, under Wine in Xvfb"
  timeout -k 10 900 wine "$win/bench/startup_bench.exe" "$RUNS"
  rc=$?
  [ $rc -eq 0 ] || { echo "startup_bench ended with status $rc"; status=1; }
else
  echo "the Windows benchmarks were not built"; status=1
fi

echo
echo "command: VT_BUILD=$VT_BUILD VT_BENCH_REPS=$REPS VT_BENCH_RUNS=$RUNS bash scripts/bench.sh"
exit $status
