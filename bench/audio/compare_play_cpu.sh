#!/usr/bin/env bash
# Compares the playing CPU of two builds under the same host load: each pair
# runs both builds' play-cpu at the same time, so a busy spell of a shared
# host weighs on both alike (one run alone swings by a third or more).
#
#   bench/audio/compare_play_cpu.sh BUILD_A BUILD_B [PAIRS] [SECONDS]   (defaults: 5 pairs of 60 s)
set -euo pipefail

a=$(cd "$1" && pwd)/bench/audio_bench
b=$(cd "$2" && pwd)/bench/audio_bench
pairs=${3:-5}
seconds=${4:-60}
for tool in "$a" "$b"; do
  [ -x "$tool" ] || { echo "missing $tool: build the target audio_bench" >&2; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -n -r 44100 -c 2 -b 16 "$tmp/long.wav" synth 300 pinknoise vol 0.5 synth 300 sine mix 220-880 vol 0.5
lame --quiet -b 192 "$tmp/long.wav" "$tmp/long.mp3"

# summary FILE: "total T reader R getdata G (U us a call) library L"
summary() {
  tr '\n' ' ' < "$1" | sed -E 's/.*core_percent=([0-9.]+).*reading thread ([0-9.]+)%.*in GetData ([0-9.]+)%, ([0-9.]+) us.*library threads ([0-9.]+)%.*/total \1 reader \2 getdata \3 (\4 us a call) library \5/'
}
for i in $(seq "$pairs"); do
  "$a" play-cpu "$tmp/long.mp3" "$seconds" > "$tmp/a.txt" &
  "$b" play-cpu "$tmp/long.mp3" "$seconds" > "$tmp/b.txt"
  wait
  echo "pair $i  A: $(summary "$tmp/a.txt")"
  echo "pair $i  B: $(summary "$tmp/b.txt")"
done
