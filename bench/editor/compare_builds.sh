#!/usr/bin/env bash
# Runs editor_bench of the three builds on one X server and prints the CPU time
# of a whole repaint side by side. The Windows builds run under Wine, each in a
# prefix of its own with a wineserver started here, whose CPU time over the
# same repaints counts with the program's.
# usage: bench/editor/compare_builds.sh [REPAINTS [ROUNDS]]
# Each build runs ROUNDS times (3), the builds taking turns; the table gives
# each figure's median, which keeps out what other work on the machine adds.
# Reads build/linux, build/win32 and build/win64 (the Release presets); a build
# that is missing is left out. Without a display it runs itself under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/../.."
repaints=${1:-250}
rounds=${2:-3}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

# One build's lines: "SCENE MS".
run_linux() {
  build/linux/bench/editor/editor_bench --repaints "$repaints"
}

run_wine() {
  export WINEPREFIX=$PWD/build/$1/wine-prefix-bench WINEDEBUG=-all
  cmake/wine-run cmd /c exit > /dev/null 2>&1 || true  # makes the prefix once
  wineserver -w
  wineserver -f -p &
  local server=$!
  sleep 1
  local status=0
  wine "build/$1/bench/editor/editor_bench.exe" --repaints "$repaints" \
    --also-stat "Z:\\proc\\$server\\stat" || status=$?
  # Ends the prefix's processes (its services hold our output open) and the server.
  wineserver -k
  wait "$server" 2> /dev/null || true
  return $status
}

builds=()
for build in linux win64 win32; do
  if [ "$build" = linux ]; then
    [ -x build/linux/bench/editor/editor_bench ] && builds+=("$build")
  else
    [ -f "build/$build/bench/editor/editor_bench.exe" ] && builds+=("$build")
  fi
done
[ ${#builds[@]} -gt 0 ] || { echo "no build has editor_bench; build the presets first" >&2; exit 1; }

declare -A results  # BUILD.SCENE: the rounds' figures, one per line
for round in $(seq "$rounds"); do
  for build in "${builds[@]}"; do
    if [ "$build" = linux ]; then out=$(run_linux); else out=$(run_wine "$build"); fi
    echo "$out" | sed "s/^/round $round $build: /"
    while read -r scene ms _; do
      results[$build.$scene]+="$ms"$'\n'
    done <<< "$out"
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : "?" }'; }

echo
echo "CPU per whole repaint, ms (median of $rounds runs of $repaints repaints; wineserver included under Wine)"
printf '%-8s' scene; printf '%10s' "${builds[@]}"; echo
for scene in fresh busy moving; do
  [ -n "${results[${builds[0]}.$scene]:-}" ] || continue
  printf '%-8s' "$scene"
  for build in "${builds[@]}"; do
    printf '%10s' "$(printf '%s' "${results[$build.$scene]:-}" | grep . | median)"
  done
  echo
done
