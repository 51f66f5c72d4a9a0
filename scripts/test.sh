#!/usr/bin/env bash
# Builds what the tests need and runs every test: the logic natively, plain
# and under sanitizers; the Windows build's tests under Wine; the program end
# to end under Wine; the fuzz targets for a few seconds each. The suites that
# drive windows run side by side, each test on a private X server with a Wine
# prefix of its own (ctest's resource "display", see tests/wine_env.sh); the
# others run beside them. Ends with one line "summary: N passed, N failed".
#   VT_DISPLAYS=8   X servers, with a prefix each, for the window suites
set -uo pipefail
source "$(dirname "$0")/common.sh"
# Every test that needs a display gets a private one: none uses the caller's.
unset DISPLAY

bash "$VT_ROOT/scripts/install-deps.sh" || exit 1

logs=$VT_BUILD/test-logs
displays=${VT_DISPLAYS:-8}
[[ $displays =~ ^[0-9]+$ ]] && [ "$displays" -ge 2 ] || { echo "VT_DISPLAYS: at least 2" >&2; exit 2; }
step() { echo; echo "=== $*"; }

# Jobs run in process groups of their own, so that an interrupt can end
# each job with everything it started.
set -m
job_pids=()
job_names=()
job_titles=()
stop_jobs() {
  local p
  for p in "${job_pids[@]}"; do kill -TERM -- "-$p" 2>/dev/null; done
  for p in "${job_pids[@]}"; do wait "$p" 2>/dev/null; done
  job_pids=()
}
trap 'stop_jobs; vt_cleanup' EXIT
trap 'exit 130' INT TERM

start_job() {  # name, title, command...: output to $logs/<name>.log
  local name=$1 title=$2; shift 2
  "$@" >"$logs/$name.log" 2>&1 </dev/null &
  job_pids+=("$!")
  job_names+=("$name")
  job_titles+=("$title")
}
# Waits for every job; sets job_status to the status of each, in order.
wait_jobs() {
  local i
  job_status=()
  for i in "${!job_pids[@]}"; do
    wait "${job_pids[$i]}"
    job_status[$i]=$?
  done
  job_pids=()
}

rm -rf "$logs"
mkdir -p "$logs"

# The builds side by side, and the Wine prefix; a compile error ends the
# script here, with the compiler's message.
step "build: Windows (MinGW-w64 i686), native, native with sanitizers, fuzz targets; Wine prefix"
start_job build-win "build: Windows" vt_build_win
start_job build-native "build: native" vt_build_native
start_job build-asan "build: native with sanitizers" vt_build_asan
start_job build-fuzz "build: fuzz targets" vt_build_fuzz
start_job prefix "Wine prefix" vt_wine_prefix
wait_jobs
built=0
for i in "${!job_names[@]}"; do
  if [ "${job_status[$i]}" -ne 0 ]; then
    step "${job_titles[$i]} failed"
    cat "$logs/${job_names[$i]}.log"
    built=1
  fi
done
job_names=()
job_titles=()
[ $built -eq 0 ] || exit 1

# The base prefix runs the Windows build's tests that open no window;
# copies of it, one per X server, run the window suites.
vt_wine_start "$WINEPREFIX" ""
groups=()
starting=()
for k in $(seq 1 "$displays"); do
  copy=$WINEPREFIX-$k
  if [ ! "$copy/.vantorel-ready" -nt "$WINEPREFIX/.vantorel-ready" ]; then
    rm -rf "$copy"
    cp -a "$WINEPREFIX" "$copy" && touch "$copy/.vantorel-ready" || exit 1
  fi
  vt_new_xvfb || exit 1
  VT_STARTED_PREFIXES+=("$copy")
  vt_wine_start "$copy" ":$VT_DISPLAY" &
  starting+=("$!")
  groups+=("g${k}_$VT_DISPLAY")
done
wait "${starting[@]}"

# ctest's resource file: the dialog layer's tests get the first groups, the
# end-to-end tests (which take longest) the others.
dlg_groups=$(( (displays + 3) / 4 ))
resources() {  # first group, last group
  local k sep=""
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"display": ['
  for k in $(seq "$1" "$2"); do
    printf '%s{"id": "%s", "slots": 1}' "$sep" "${groups[$((k - 1))]}"
    sep=", "
  done
  printf ']}]}\n'
}
resources 1 "$dlg_groups" >"$logs/displays-dlg.json"
resources $((dlg_groups + 1)) "$displays" >"$logs/displays-e2e.json"

# A failed test that drives windows under Wine and Xvfb runs once more
# before it counts: such a test can lose an X event, while a real fault
# fails both runs. The other tests are deterministic and run once.
suite() {  # folder, then ctest arguments
  local dir=$1; shift
  ctest --test-dir "$dir" --output-on-failure --no-tests=error --timeout 600 "$@"
}
window_suite() {  # folder, resource file, then ctest arguments
  local dir=$1 displays_file=$2; shift 2
  suite "$dir" --resource-spec-file "$displays_file" --repeat until-pass:2 "$@"
}
# The test lists are made once, before ctests run side by side in a folder.
for dir in win native asan; do
  suite "$VT_BUILD/$dir" -N >"$logs/list-$dir.log" || { cat "$logs/list-$dir.log"; exit 1; }
done
step "tests: side by side, logs in $logs"
start_job native "native" suite "$VT_BUILD/native" -LE 'e2e|stress' -j "$VT_JOBS"
start_job asan "native, sanitizers" suite "$VT_BUILD/asan" -j "$VT_JOBS"
start_job win "Windows build under Wine, no windows" suite "$VT_BUILD/win" -LE dlg -j "$VT_JOBS"
start_job dlg "dialog layer under Wine" window_suite "$VT_BUILD/win" "$logs/displays-dlg.json" \
  -L dlg -j "$dlg_groups"
start_job e2e "end to end under Wine" window_suite "$VT_BUILD/native" "$logs/displays-e2e.json" \
  -L 'e2e|stress' -j $((displays - dlg_groups))
start_job fuzz "fuzz: libFuzzer targets, 5 s each" bash "$VT_ROOT/scripts/fuzz.sh" 5
wait_jobs

status=0
passed=0
failed=0
for i in "${!job_names[@]}"; do
  name=${job_names[$i]}
  log=$logs/$name.log
  step "tests: ${job_titles[$i]}"
  cat "$log"
  [ "${job_status[$i]}" -eq 0 ] || status=1
  if [ "$name" = fuzz ]; then
    if [ "${job_status[$i]}" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    continue
  fi
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$line" ]; then
    bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* tests failed out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + total - bad)); failed=$((failed + bad))
  else
    status=1
  fi
done

echo
echo "summary: $passed passed, $failed failed"
exit $status
