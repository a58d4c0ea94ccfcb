#!/usr/bin/env bash
# Processor time of the real window while the pointer moves over it, under Xvfb: the
# program shows the sample list at --scale 2, xdotool moves the pointer 100 times a
# second for 10 seconds, and the program's own processor time (utime + stime from
# /proc) over that time is printed as a share of one core, beside the same figure for
# 10 seconds without input. Usage: bench/pointer_motion_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
seconds="${2:-10}"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (tools/ensure_packages.sh)" >&2; exit 2; }
done
display=":$((90 + RANDOM % 100))"
scratch="$(mktemp -d)"
cp "$build"/sample/* "$scratch"/
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
"$build/kyrel98" --scale 2 "$scratch" >/dev/null 2>&1 &
program=$!
window=""
for _ in $(seq 100); do
  window="$(xdotool search --class kyrel98 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$program/stat"; }
hz="$(getconf CLK_TCK)"
geometry="$(xdotool getwindowgeometry --shell "$window")"
eval "$geometry"  # X, Y, WIDTH, HEIGHT
share() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.1f", 100 * t / hz / s }'; }

before="$(ticks)"; start="$(date +%s.%N)"
sleep "$seconds"
idle=$(( $(ticks) - before )); idleWall="$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')"

# One xdotool run: a move every 10 ms, back and forth across the middle of the window.
moves=()
for i in $(seq 0 $((seconds * 100 - 1))); do
  offset=$(( i % 200 )); [ $(( (i / 200) % 2 )) -eq 1 ] && offset=$(( 200 - offset ))
  moves+=(mousemove $(( X + WIDTH / 4 + offset * 2 )) $(( Y + HEIGHT / 3 + offset )) sleep 0.01)
done
before="$(ticks)"; start="$(date +%s.%N)"
xdotool "${moves[@]}"
moving=$(( $(ticks) - before )); movingWall="$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')"
echo "idle:   $(share "$idle" "$idleWall") % of a core over ${idleWall%.*} s"
echo "moving: $(share "$moving" "$movingWall") % of a core over ${movingWall%.*} s ($((seconds * 100)) moves)"
