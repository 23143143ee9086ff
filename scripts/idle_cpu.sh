#!/bin/sh
# Idle CPU of the game showing a still board: starts `wordsearch` headless (dummy video driver,
# software renderer) on a fresh data folder, lets it settle, then reads the process's user and
# system ticks from /proc/PID/stat over a window and prints the share of one core.
# SIZE "menu" measures the main menu instead of a board.
# Usage: scripts/idle_cpu.sh [BINARY] [SECONDS] [SIZE] [SETTLE_SECONDS]
set -eu
binary=${1:-build/release/src/app/wordsearch}
seconds=${2:-20}
size=${3:-9x9}
settle=${4:-6}
data=$(mktemp -d)
if [ "$size" = menu ]; then board=""; else board="--size $size"; fi
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$binary" $board --data-dir "$data" >/dev/null 2>&1 &
pid=$!
sleep "$settle"  # start-up, the board's generation and fade-in
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
echo "$size${board:+ board}, $seconds s: $(echo "$before $after $hz $seconds" |
    awk '{ printf "%.2f", ($2 - $1) * 100 / $3 / $4 }') % of a core"
