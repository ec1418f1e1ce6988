#!/usr/bin/env bash
# Start-up and idle figures of the real program under Xvfb, as medians of five runs:
# exec to window shown and to the first presented frame of a normal start, peak memory, and
# the CPU used over ten seconds resting on the title screen, for the software renderer, the
# one the program picks by itself, and OpenGL. Prints figures; judges nothing.
#   bench/sdl/startup.sh [BUILD_DIR]      (default: build; needs xvfb, xauth and time)
# QUABRIX_BENCH_RUNS and QUABRIX_BENCH_IDLE (seconds) change the number of runs and the rest.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
prog="$(realpath "$build/bin/quabrix")"
[ -x "$prog" ] || { echo "no program at $prog; build the quabrix target first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb xauth" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 1; }

runs="${QUABRIX_BENCH_RUNS:-5}"
idle="${QUABRIX_BENCH_IDLE:-10}"
title_scene=2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One X server per run; the program gets a fresh save folder each time. Appends
# "window_ms first_ms start_rss_kb title_rss_kb cpu_percent" to $work/all.
one_run() {
  xvfb-run -a -s "-screen 0 1280x800x24" bash -s "$prog" "$work" "$title_scene" "$idle" <<'INNER'
set -euo pipefail
prog="$1" work="$2" scene="$3" idle="$4"
export SDL_NO_SIGNAL_HANDLERS=1
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
stamp() { sed -n "s/^bench: $1_ns=//p" "$work/stdout"; }

# A normal start, as a player's: the first scene, one second of it.
rm -rf "$work/save"
t0=$(date +%s%N)
/usr/bin/time -f "%M" -o "$work/rss" "$prog" --bench-startup --frames 60 --save-dir "$work/save" \
  >"$work/stdout" 2>"$work/stderr"
window=$(stamp window) first=$(stamp first_frame) start_rss=$(cat "$work/rss")

# Resting on the title: CPU counted after it has settled.
rm -rf "$work/save"
/usr/bin/time -f "%M" -o "$work/rss" "$prog" --bench-startup --scene "$scene" \
  --frames $(( (idle + 4) * 60 )) --save-dir "$work/save" >"$work/stdout" 2>"$work/stderr" &
timer=$!
pid=""
for _ in $(seq 200); do pid=$(pgrep -P "$timer" || true); [ -n "$pid" ] && break; sleep 0.01; done
sleep 2
c1=$(ticks "$pid") s1=$(date +%s%N)
sleep "$idle"
c2=$(ticks "$pid") s2=$(date +%s%N)
wait "$timer"
grep -h "^bench: steps" "$work/stdout" >"$work/loop" || true
awk -v t0="$t0" -v w="$window" -v f="$first" -v r1="$start_rss" -v r2="$(cat "$work/rss")" \
    -v c="$((c2 - c1))" -v hz="$(getconf CLK_TCK)" -v dt="$((s2 - s1))" \
    'BEGIN { printf "%.1f %.1f %d %d %.1f\n", (w - t0) / 1e6, (f - t0) / 1e6, r1, r2, 100 * c / hz / (dt / 1e9) }' \
    >>"$work/all"
INNER
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() {
  local name="$1"; shift
  : >"$work/all"
  for _ in $(seq "$runs"); do
    env "$@" bash -c "$(declare -f one_run); prog='$prog' work='$work' title_scene=$title_scene idle=$idle one_run"
  done
  echo "== $name: medians of $runs runs [each run]"
  local col label unit values
  for col in 1 2 3 4 5; do
    case $col in
      1) label="exec to window shown"; unit="ms" ;;
      2) label="exec to first frame"; unit="ms" ;;
      3) label="peak memory, first scene"; unit="MB" ;;
      4) label="peak memory, title"; unit="MB" ;;
      5) label="CPU resting on the title"; unit="% of one core" ;;
    esac
    values=$(awk -v c=$col '{ v = $c; if (c == 3 || c == 4) v = v / 1024; printf "%.1f\n", v }' "$work/all")
    printf "  %-26s %7s %-14s [%s]\n" "$label" "$(echo "$values" | median)" "$unit" \
      "$(echo "$values" | tr '\n' ' ' | sed 's/ $//')"
  done
  sed 's/^bench: /  title loop: /' "$work/loop"
}

echo "quabrix start-up under Xvfb; machine load now: $(cut -d' ' -f1-3 /proc/loadavg)"
measure "software renderer" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
# Without a GPU the program picks the software renderer by itself; OpenGL is then drawn by
# the CPU (Mesa llvmpipe), measured here only when asked for by name.
measure "default renderer"
measure "OpenGL, asked for by name" SDL_RENDER_DRIVER=opengl
