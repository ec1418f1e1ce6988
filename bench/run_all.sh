#!/usr/bin/env bash
# Runs every benchmark of the project, one after another, and prints their figures. Judges
# nothing: the figures are for docs/benchmarks.md and for comparing two builds.
#   bench/run_all.sh [BUILD_DIR]      (default: build; a Release build gives the true figures)
# Runs each bench_* program the build made, each script under bench/, and the end-to-end
# journey's frame figures. QUABRIX_BENCH_RUNS and QUABRIX_BENCH_IDLE go on to the start-up
# script (runs per renderer, seconds of rest on the title).
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ -f "$build/CMakeCache.txt" ] || { echo "no build in $build; configure it first (see README)" >&2; exit 1; }
build="$(realpath "$build")"

targets="quabrix"
for t in bench_engine bench_blends bench_levelcheck e2e_journey_test; do
  if cmake --build "$build" --target help 2>/dev/null | grep -q "^$t:"; then targets="$targets $t"; fi
done
# shellcheck disable=SC2086
cmake --build "$build" -j"$(nproc)" --target $targets >/dev/null || { echo "the build failed" >&2; exit 1; }

failed=0
section() { printf '\n== %s\n' "$*"; }
note() { echo "-- $1 exited with status $2" >&2; failed=1; }

section "machine"
echo "cpu: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1), $(nproc) threads"
echo "memory: $(awk '/MemTotal/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo)"
echo "kernel: $(uname -sr); load now: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "build: $build ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt"))"
echo "commit: $(git rev-parse --short HEAD 2>/dev/null || echo unknown)"

# Every benchmark program of the build, by name.
for prog in "$build"/bin/bench_*; do
  [ -x "$prog" ] || continue
  section "$(basename "$prog")"
  "$prog" || note "$(basename "$prog")" $?
done

# Every benchmark script under bench/, this one aside.
while IFS= read -r script; do
  section "${script#./}"
  bash "$script" "$build" || note "$script" $?
done < <(find ./bench -name '*.sh' ! -name run_all.sh | sort)

# The end-to-end journey on the real backend with the dummy drivers: frames and time.
if [ -x "$build/bin/e2e_journey_test" ]; then
  section "end-to-end journey (real SDL backend, dummy drivers, unpaced)"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_NO_SIGNAL_HANDLERS=1 SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1 \
    QUABRIX_E2E_SHOTS="$(mktemp -d)" "$build/bin/e2e_journey_test" --gtest_brief=1 2>&1 |
    grep -E '^journey:|FAILED' || note e2e_journey_test $?
fi

exit "$failed"
