#!/usr/bin/env bash
# Start-up and rest figures of the real program under Xvfb, as medians of five runs: exec to
# window shown and to the first presented frame of a normal start, peak memory, and the CPU
# used over ten seconds resting on the title, on level 1 and on a crowded level of the fifth
# world (832x520), and on level 1 in a window of four times the view (3328x2080), by the
# program and by the X server, for the software renderer, the one the program picks by itself,
# and OpenGL. Prints figures; judges nothing.
#   bench/sdl/startup.sh [BUILD_DIR [BASELINE_BUILD_DIR]]   (default: build; needs xvfb, xauth and time)
# With a baseline the two programs take turns, run by run, so that a machine whose speed
# drifts (a shared or virtual one) weighs on both alike; each gets its own table.
# QUABRIX_BENCH_RUNS and QUABRIX_BENCH_IDLE (seconds) change the number of runs and the rest;
# QUABRIX_BENCH_RENDERERS (default "software default opengl") which columns are measured.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
prog="$(realpath "$build/bin/quabrix")"
[ -x "$prog" ] || { echo "no program at $prog; build the quabrix target first" >&2; exit 1; }
progs=("$prog") names=("$build")
if [ -n "${2:-}" ]; then
  base="$(realpath "$2/bin/quabrix")"
  [ -x "$base" ] || { echo "no program at $base; build the quabrix target first" >&2; exit 1; }
  progs=("$base" "$prog") names=("$2" "$build")
fi
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb xauth" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 1; }

runs="${QUABRIX_BENCH_RUNS:-5}"
idle="${QUABRIX_BENCH_IDLE:-10}"
renderers="${QUABRIX_BENCH_RENDERERS:-software default opengl}"
# The rests: "scene scale sound label", one a line. Scene 2 is the title, 17 level 1, 100 level
# 84 (seven boxes and three drifting clouds). Xvfb machines have no sound device, and without one
# the game runs no sound thread; "sounding" gives it SDL's dummy device, which mixes as a real
# one does, so the music's decoding is counted as on a machine with sound.
rests="2 1 quiet title
17 1 quiet level 1
100 1 quiet level 84, world 5
17 4 quiet level 1 at --scale 4
100 1 sounding level 84, world 5, with a sound device"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A normal start, as a player's, on a laptop-sized screen: the first scene, one second of it.
# Appends "window_ms first_ms start_rss_kb" to $work/start.
start_run() {
  xvfb-run -a -s "-screen 0 1280x800x24" bash -s "$prog" "$work" <<'INNER'
set -euo pipefail
prog="$1" work="$2"
export SDL_NO_SIGNAL_HANDLERS=1
stamp() { sed -n "s/^bench: $1_ns=//p" "$work/stdout"; }
rm -rf "$work/save"
t0=$(date +%s%N)
/usr/bin/time -f "%M" -o "$work/rss" "$prog" --bench-startup --frames 60 --save-dir "$work/save" \
  >"$work/stdout" 2>"$work/stderr"
awk -v t0="$t0" -v w="$(stamp window)" -v f="$(stamp first_frame)" -v r="$(cat "$work/rss")" \
  'BEGIN { printf "%.1f %.1f %d\n", (w - t0) / 1e6, (f - t0) / 1e6, r }' >>"$work/start"
INNER
}

# Resting in one scene at one scale, on a screen large enough for four times the view: CPU
# of the program and of the X server counted after the scene has settled. Appends
# "rss_kb cpu_percent xserver_cpu_percent" to $work/rest.$tag.
rest_run() {
  local scene="$1" scale="$2" tag="$3"
  xvfb-run -a -s "-screen 0 3400x2200x24" bash -s "$prog" "$work" "$scene" "$scale" "$idle" "$tag" <<'INNER'
set -euo pipefail
prog="$1" work="$2" scene="$3" scale="$4" idle="$5" tag="$6"
export SDL_NO_SIGNAL_HANDLERS=1
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
xserver=$(pgrep -f "^Xvfb $DISPLAY( |$)" | head -n1 || true)
rm -rf "$work/save"
/usr/bin/time -f "%M" -o "$work/rss" "$prog" --bench-startup --scene "$scene" --scale "$scale" \
  --frames $(( (idle + 4) * 60 )) --save-dir "$work/save" >"$work/stdout" 2>"$work/stderr" &
timer=$!
pid=""
for _ in $(seq 200); do pid=$(pgrep -P "$timer" || true); [ -n "$pid" ] && break; sleep 0.01; done
sleep 2
c1=$(ticks "$pid") x1=$(ticks "${xserver:-$pid}") s1=$(date +%s%N)
sleep "$idle"
c2=$(ticks "$pid") x2=$(ticks "${xserver:-$pid}") s2=$(date +%s%N)
wait "$timer"
[ -n "$xserver" ] || x2=$x1
grep -h "^bench: steps" "$work/stdout" | sed "s/^bench: //" >"$work/loop.$tag" || true
awk -v r="$(cat "$work/rss")" -v c="$((c2 - c1))" -v x="$((x2 - x1))" -v hz="$(getconf CLK_TCK)" \
    -v dt="$((s2 - s1))" 'BEGIN { s = dt / 1e9; printf "%d %.1f %.1f\n", r, 100 * c / hz / s, 100 * x / hz / s }' \
    >>"$work/rest.$tag"
INNER
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Prints one row: label, unit, then the median and every run of column COL of FILE (kB
# become MB).
row() {
  local label="$1" unit="$2" file="$3" col="$4" mb="${5:-}" values
  values=$(awk -v c="$col" -v mb="$mb" '{ v = $c; if (mb) v = v / 1024; printf "%.1f\n", v }' "$file")
  printf "  %-40s %7s %-14s [%s]\n" "$label" "$(echo "$values" | median)" "$unit" \
    "$(echo "$values" | tr '\n' ' ' | sed 's/ $//')"
}

measure() {
  local name="$1"; shift
  local run i k scene scale sound label
  for k in "${!progs[@]}"; do rm -rf "${work:?}/$k"; mkdir -p "$work/$k"; done
  for run in $(seq "$runs"); do
    for k in "${!progs[@]}"; do
      env "$@" bash -c "$(declare -f start_run); prog='${progs[$k]}' work='$work/$k' start_run"
    done
    i=0
    while read -r scene scale sound label; do
      local device=()
      [ "$sound" = sounding ] && device=(SDL_AUDIODRIVER=dummy)
      for k in "${!progs[@]}"; do
        env "$@" "${device[@]}" bash -c "$(declare -f rest_run); prog='${progs[$k]}' work='$work/$k' idle='$idle' rest_run $scene $scale $i"
      done
      i=$((i + 1))
    done <<<"$rests"
  done
  for k in "${!progs[@]}"; do
    local w="$work/$k"
    if [ "${#progs[@]}" -gt 1 ]; then echo "== $name, ${names[$k]}: medians of $runs runs [each run]"
    else echo "== $name: medians of $runs runs [each run]"; fi
    row "exec to window shown" ms "$w/start" 1
    row "exec to first frame" ms "$w/start" 2
    row "peak memory, first scene" MB "$w/start" 3 mb
    row "peak memory, title" MB "$w/rest.0" 1 mb
    i=0
    while read -r scene scale sound label; do
      row "CPU resting on $label" "% of one core" "$w/rest.$i" 2
      row "  X server meanwhile" "% of one core" "$w/rest.$i" 3
      i=$((i + 1))
    done <<<"$rests"
    i=0
    while read -r scene scale sound label; do
      echo "  $label loop: $(cat "$w/loop.$i")"
      i=$((i + 1))
    done <<<"$rests"
  done
}

echo "quabrix start-up and rest under Xvfb; machine load now: $(cut -d' ' -f1-3 /proc/loadavg)"
for r in $renderers; do
  case $r in
    software) measure "software renderer" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ;;
    # Without a GPU the program picks the software renderer by itself; OpenGL is then drawn
    # by the CPU (Mesa llvmpipe), measured here only when asked for by name.
    default) measure "default renderer" ;;
    opengl) measure "OpenGL, asked for by name" SDL_RENDER_DRIVER=opengl ;;
    *) echo "unknown renderer $r (software, default, opengl)" >&2; exit 2 ;;
  esac
done
