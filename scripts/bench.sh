#!/usr/bin/env bash
# Builds the benchmarks and prints every figure: the text rules natively
# (Release, -O2), the dialog's events in process under Wine, start-up time
# and peak memory against a bare dialog of the same template, and the size of
# vantorel.exe. Draws the event rows as a chart into docs/bench-events.png.
# Figures are printed, never judged; the script fails only when something
# could not be built or run. Its last line sums the run up for tracking:
#   bench: events worst R, start-up R, memory R, exe N bytes
# each R the program's figure over the bare program's, N the size of the
# built vantorel.exe ("n/a" for a figure that could not be measured).
#
#   VT_BUILD=...            build folder (its bench-native, bench-win and wineprefix)
#   VT_BENCH_REPS=100       events per row of event_bench
#   VT_BENCH_RUNS=15        start-ups of each program in startup_bench
#   VT_BENCH_CHART=...      where the chart goes (docs/bench-events.png)
set -uo pipefail
source "$(dirname "$0")/common.sh"

REPS=${VT_BENCH_REPS:-100}
RUNS=${VT_BENCH_RUNS:-15}
CHART=${VT_BENCH_CHART:-$VT_ROOT/docs/bench-events.png}
native=$VT_BUILD/bench-native
win=$VT_BUILD/bench-win
log=$VT_BUILD/bench-last.log
status=0
step() { echo; echo "=== $*"; }

bash "$VT_ROOT/scripts/install-deps.sh" || exit 1
mkdir -p "$VT_BUILD" || exit 1

trap vt_cleanup EXIT
trap 'exit 130' INT TERM

# Own folders, tests left out: the benchmarks need only the program.
step "build: native, Release -O2"
vt_configure_and_build "$native" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DBUILD_TESTING=OFF -DVANTOREL_BENCH=ON || exit 1
step "build: Windows (MinGW-w64 i686, RelWithDebInfo and stripped, as the program is built)"
vt_configure_and_build "$win" -DCMAKE_TOOLCHAIN_FILE="$VT_ROOT/cmake/mingw-i686.cmake" \
  -DBUILD_TESTING=OFF -DVANTOREL_BENCH=ON || exit 1

: >"$log"
# The figures go to the screen and to $log, where the summary reads them.
run() { "$@" 2>&1 | tee -a "$log"; return "${PIPESTATUS[0]}"; }

step "text rules, native (Google Benchmark: 9 repetitions in random interleaving, medians)"
rules_json=$VT_BUILD/bench-rules.json
run "$native/bench/rules_bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_out="$rules_json" --benchmark_out_format=json || status=1
echo
echo "each rule against its yardstick, which does the same work (medians of items per second):"
run python3 - "$rules_json" <<'EOF' || status=1
import json, sys
rate = {b["run_name"]: b["items_per_second"] for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name") == "median"}
for rule, yardstick in (("ReadDecimal", "ReadDecimalFromChars"), ("WriteDecimal", "WriteDecimalToChars"),
                        ("ReadBits", "ReadBitsPlainLoop"), ("WriteBits", "WriteBitsPlainLoop")):
    print(f"{rule:<14} {rate[rule] / rate[yardstick]:5.2f} x {yardstick}")
EOF

step "size of the program file"
exe=$win/src/vantorel.exe
exe_bytes=$(stat -c %s "$exe")
for f in "$exe" "$win/bench/bare_dialog.exe"; do
  printf '%-16s %8d bytes as built; its debug information apart in %s.debug, %d bytes\n' \
    "$(basename "$f")" "$(stat -c %s "$f")" "$(basename "$f")" "$(stat -c %s "$f.debug")"
done
echo "(both linked statically with the C++ runtime)"

vt_wine_prefix || exit 1
vt_start_xvfb || exit 1

step "events of the dialog, under Wine in Xvfb"
run timeout -k 10 900 wine "$win/bench/event_bench.exe" "$REPS"
rc=$?
# 2: some rows could not be measured; the table says which and why.
[ $rc -eq 0 ] || [ $rc -eq 2 ] || { echo "event_bench ended with status $rc"; status=1; }

step "start-up and peak memory, under Wine in Xvfb"
run timeout -k 10 900 wine "$win/bench/startup_bench.exe" "$RUNS" || { echo "startup_bench failed"; status=1; }

step "chart of the events"
python3 "$VT_ROOT/scripts/bench_chart.py" "$CHART" "$log" || status=1

echo
echo "command: VT_BUILD=$VT_BUILD VT_BENCH_REPS=$REPS VT_BENCH_RUNS=$RUNS bash scripts/bench.sh"
figure() {  # the figure after a line's leading words, e.g. figure "events worst"
  local v
  v=$(sed -n -E "s/^$1 ([0-9]+\.[0-9]+)\r?$/\1/p" "$log" | tail -n 1)
  echo "${v:-n/a}"
}
events=$(figure "events worst")
startup=$(figure "start-up")
memory=$(figure "memory")
[[ "$events $startup $memory" == *n/a* ]] && status=1
echo "bench: events worst $events, start-up $startup, memory $memory, exe $exe_bytes bytes"
exit $status
