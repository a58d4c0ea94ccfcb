#!/usr/bin/env bash
# Wake-ups of the idle window under Xvfb, counted from the voluntary context switches in
# /proc (each a sleep the program was woken from):
#   1. kyrel_bench's BM_PlatformIdleWakeUps (the program's loop in-process, with no timer
#      and with a blinking caret, beside an event-driven SDL program doing the same);
#   2. the real program on the sample list at --scale 2, left alone on the main screen,
#      then with the folder question of File, Cambia cartella open (a blinking caret).
# Usage: bench/idle_wakeups.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
seconds="${2:-10}"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (tools/ensure_packages.sh)" >&2; exit 2; }
done
scratch="$(mktemp -d)"
cp "$build"/sample/* "$scratch"/
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
read -r -t 20 number <&"$displayfd" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

"$build/kyrel_bench" --benchmark_filter=BM_PlatformIdleWakeUps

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
switches() {
  awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }' "/proc/$program/status"
}
measure() {
  local before start end
  before="$(switches)"; start="$(date +%s.%N)"
  sleep "$seconds"
  end="$(date +%s.%N)"
  awk -v n="$(( $(switches) - before ))" -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", n / (b - a) }'
}
echo "main screen, idle:      $(measure) wake-ups a second over $seconds s"
xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
xdotool key alt+f; sleep 0.5; xdotool key Return; sleep 1
echo "text field, caret:      $(measure) wake-ups a second over $seconds s"
