#!/usr/bin/env bash
# Builds everything and runs every test: the logic natively, plain and under
# sanitizers; the Windows build's tests under Wine; the program end to end
# under Wine in a private X server.
set -uo pipefail
source "$(dirname "$0")/common.sh"

bash "$VT_ROOT/scripts/install-deps.sh" || exit 1

trap vt_cleanup EXIT
trap 'exit 130' INT TERM

status=0
passed=0
failed=0
step() { echo; echo "=== $*"; }

step "build: Windows (MinGW-w64 i686)"; vt_build_win || exit 1
step "build: native";                   vt_build_native || exit 1
step "build: native with sanitizers";   vt_build_asan || exit 1

vt_wine_prefix || exit 1
vt_start_xvfb || exit 1
# Wine's server and services start here, outside ctest: started inside a
# test they would keep that test's output open until they exit.
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1

# A failed test runs once more before it counts: the tests that drive windows
# under Wine and Xvfb can lose an X event, while a real fault fails both runs.
run_ctest() {  # folder, label, parallel jobs
  step "tests: $2"
  local log=$1/ctest-last.log
  (cd "$1" && ctest --output-on-failure --timeout 600 -j "${3:-1}" --repeat until-pass:2) 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$line" ]; then
    bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* tests failed out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + total - bad)); failed=$((failed + bad))
  else
    status=1
  fi
}
run_ctest "$VT_BUILD/native" "native" "$VT_JOBS"
run_ctest "$VT_BUILD/asan" "native, sanitizers" "$VT_JOBS"
run_ctest "$VT_BUILD/win" "Windows build under Wine" 1

step "fuzz: libFuzzer targets, 5 s each"
if bash "$VT_ROOT/scripts/fuzz.sh" 5; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi

echo
echo "summary: $passed passed, $failed failed"
exit $status
