#!/bin/sh
# Idle CPU of the game showing a still board: starts `wordsearch` headless (dummy video driver,
# software renderer) on a fresh data folder, lets it settle, then reads the process's user and
# system ticks from /proc/PID/stat over a window and prints the share of one core.
# SIZE "menu" measures the main menu instead of a board (a first start: the welcome card with its
# demo over it); "menu-again" the main menu of a second start (the daily gift's card over it).
# Usage: scripts/idle_cpu.sh [BINARY] [SECONDS] [SIZE] [SETTLE_SECONDS]
set -eu
binary=${1:-build/release/src/app/wordsearch}
seconds=${2:-20}
size=${3:-9x9}
settle=${4:-6}
data=$(mktemp -d)
case "$size" in
    menu | menu-again) board="" ;;
    *) board="--size $size" ;;
esac
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$data"' EXIT
if [ "$size" = menu-again ]; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
        "$binary" --data-dir "$data" --frames 60 >/dev/null 2>&1
fi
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
