#!/usr/bin/env bash
# Builds the libFuzzer targets of the logic with clang (in $VT_BUILD/fuzz)
# and runs each for a bounded time, seeded from tests/fuzz/corpus/<target>.
#   scripts/fuzz.sh        a minute per target
#   scripts/fuzz.sh 5      five seconds per target
# Exits non-zero when a target finds a failure (the input is saved under
# $VT_BUILD/fuzz/artifacts/) or the build fails; leaves nothing running.
set -uo pipefail
source "$(dirname "$0")/common.sh"

seconds=${1:-60}
case "$seconds" in
  ''|*[!0-9]*|0) echo "usage: $0 [SECONDS per target, at least 1]" >&2; exit 2 ;;
esac

dir=$VT_BUILD/fuzz
targets=(decimal bits check_edit flip_bits fixed_text)

child=""
stop() {
  if [ -n "$child" ]; then
    kill -TERM "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
    child=""
  fi
}
trap 'stop; exit 130' INT TERM
trap stop EXIT

echo "=== fuzz: build (clang, libFuzzer, ASan, UBSan) in $dir"
vt_build_fuzz || exit 1

status=0
for t in "${targets[@]}"; do
  exe=$dir/tests/fuzz/fuzz_$t
  seeds=$VT_ROOT/tests/fuzz/corpus/$t
  work=$dir/corpus/$t        # grows from run to run; the seeds stay as committed
  artifacts=$dir/artifacts/$t
  mkdir -p "$work" "$artifacts"
  dict=()
  [ -f "$VT_ROOT/tests/fuzz/$t.dict" ] && dict=(-dict="$VT_ROOT/tests/fuzz/$t.dict")
  echo "=== fuzz: $t for ${seconds}s"
  # libFuzzer stops itself after max_total_time; timeout is the backstop.
  timeout --kill-after=10 $((seconds + 120)) "$exe" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 "${dict[@]}" \
    "$work" "$seeds" >"$dir/$t.log" 2>&1 &
  child=$!
  wait "$child"
  rc=$?
  child=""
  grep -E '^(stat::number_of_executed_units|stat::new_units_added|#[0-9]+ +DONE)' "$dir/$t.log" | sed 's/^/    /'
  if [ "$rc" -ne 0 ]; then
    echo "FAIL: fuzz_$t exited with $rc; log $dir/$t.log, input in $artifacts/" >&2
    tail -40 "$dir/$t.log" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "=== fuzz: no finding"
exit "$status"
