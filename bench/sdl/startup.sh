#!/usr/bin/env bash
# Start-up and idle figures of the real program under Xvfb, as medians of five runs:
# exec to window shown, exec to first presented frame, peak memory, and CPU over ten
# seconds resting on the title screen. Prints the figures; judges nothing.
#   bench/sdl/startup.sh [BUILD_DIR]      (default: build; needs xvfb and xauth)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
prog="$(realpath "$build/bin/quabrix")"
[ -x "$prog" ] || { echo "no program at $prog; build the quabrix target first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb xauth" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 1; }

runs="${QUABRIX_BENCH_RUNS:-5}"
idle_s="${QUABRIX_BENCH_IDLE:-10}"
title_scene=2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One run inside its own X server. Writes "window_ms first_ms rss_kb cpu_percent".
one_run() {
  local out="$1"
  xvfb-run -a -s "-screen 0 1280x800x24" bash -s "$prog" "$work" "$out" "$title_scene" "$idle_s" <<'INNER'
set -euo pipefail
prog="$1" work="$2" out="$3" scene="$4" idle="$5"
rm -rf "$work/save"
frames=$(( (idle + 4) * 60 ))
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
t0=$(date +%s%N)
SDL_NO_SIGNAL_HANDLERS=1 /usr/bin/time -f "%M" -o "$work/rss" \
  "$prog" --bench-startup --scene "$scene" --frames "$frames" --save-dir "$work/save" \
  >"$work/stdout" 2>"$work/stderr" &
timer=$!
pid=""
for _ in $(seq 100); do pid=$(pgrep -P "$timer" || true); [ -n "$pid" ] && break; sleep 0.02; done
sleep 2
c1=$(ticks "$pid"); s1=$(date +%s%N)
sleep "$idle"
c2=$(ticks "$pid"); s2=$(date +%s%N)
wait "$timer"
hz=$(getconf CLK_TCK)
window=$(sed -n 's/^bench: window_ns=//p' "$work/stdout")
first=$(sed -n 's/^bench: first_frame_ns=//p' "$work/stdout")
awk -v t0="$t0" -v w="$window" -v f="$first" -v rss="$(cat "$work/rss")" \
    -v c="$((c2 - c1))" -v hz="$hz" -v dt="$((s2 - s1))" \
    'BEGIN { printf "%.1f %.1f %d %.1f\n", (w - t0) / 1e6, (f - t0) / 1e6, rss, 100 * c / hz / (dt / 1e9) }' >"$out"
grep -h "^bench: steps" "$work/stdout" >>"$work/details" || true
INNER
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() {
  local name="$1"; shift
  : >"$work/all"
  : >"$work/details"
  for i in $(seq "$runs"); do
    env "$@" bash -c "$(declare -f one_run); prog='$prog' work='$work' title_scene=$title_scene idle_s=$idle_s one_run '$work/run'"
    cat "$work/run" >>"$work/all"
  done
  echo "== $name ($runs runs, medians; the single runs in brackets)"
  local col label unit
  for col in 1 2 3 4; do
    case $col in
      1) label="exec to window shown"; unit="ms" ;;
      2) label="exec to first frame"; unit="ms" ;;
      3) label="peak memory"; unit="MB" ;;
      4) label="CPU resting on the title"; unit="% of one core" ;;
    esac
    local values
    values=$(awk -v c=$col '{ v = $c; if (c == 3) v = v / 1024; printf "%.1f\n", v }' "$work/all")
    printf "  %-26s %8s %s   [%s]\n" "$label" "$(echo "$values" | median)" "$unit" "$(echo "$values" | tr '\n' ' ' | sed 's/ $//')"
  done
  sed -n '1p' "$work/details" | sed 's/^bench: /  loop: /'
}

measure "software renderer" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
measure "default renderer"
