#!/usr/bin/env bash
# The audio library's figures, measured side by side with Debian's decoders in
# one run. Fixtures are generated into a temporary folder.
#
#   bench/audio/run_audio_bench.sh [BUILD_DIR]      (default: build)
#
# Decode speed is given as a real-time factor (audio seconds per second) both
# over wall time (best of 5) and over CPU time (user + system, best of 5); on a
# shared machine the CPU figure is the steadier of the two.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
bench="$build/bench/audio_bench"
make_module="$build/vornacle_make_module"
for tool in "$bench" "$make_module"; do
  [ -x "$tool" ] || { echo "missing $tool: build the targets audio_bench and vornacle_make_module" >&2; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"

echo "== fixtures (in $tmp)"
sox -n -r 44100 -c 2 -b 16 long.wav synth 600 pinknoise vol 0.5 \
    synth 600 sine mix 220-880 vol 0.5
lame --quiet -b 192 long.wav long.mp3
oggenc --quiet -q 5 -o long.ogg long.wav
sox long.wav five.wav trim 0 300
lame --quiet -b 128 five.wav five.mp3
"$make_module" long.mod 600
sox -n -r 44100 -c 2 -b 16 tone.wav synth 3 sine 1000 vol 0.5
rm -f long.wav five.wav

# best_of CMD...: prints "wall_s cpu_s" (the smallest of five runs each)
best_of() {
  local best_wall=999999 best_cpu=999999
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f "%e %U %S" -o t.txt "$@" >/dev/null 2>&1
    read -r wall user sys < t.txt
    best_wall=$(echo "$wall $best_wall" | awk '{print ($1 < $2) ? $1 : $2}')
    best_cpu=$(echo "$user $sys $best_cpu" | awk '{c = $1 + $2; print (c < $3) ? c : $3}')
  done
  echo "$best_wall $best_cpu"
}

report() { # name audio_seconds ours(wall cpu) theirs(wall cpu)
  awk -v n="$1" -v a="$2" -v ow="$3" -v oc="$4" -v tw="$5" -v tc="$6" 'BEGIN {
    printf "%-8s ours: rtf_wall %7.1f rtf_cpu %7.1f | reference: rtf_wall %7.1f rtf_cpu %7.1f | ratio wall %.2f cpu %.2f\n",
      n, a/ow, a/oc, a/tw, a/tc, (a/ow)/(a/tw), (a/oc)/(a/tc) }'
}

echo "== decode throughput (open, decode to float, discard)"
read -r ow oc < <(best_of "$bench" decode long.mp3)
read -r tw tc < <(best_of mpg123 -q -w /dev/null long.mp3)
report mp3 600 "$ow" "$oc" "$tw" "$tc"
read -r ow oc < <(best_of "$bench" decode long.ogg)
read -r tw tc < <(best_of oggdec --quiet -o /dev/null long.ogg)
report ogg 600 "$ow" "$oc" "$tw" "$tc"
mod_seconds=$(openmpt123 --info long.mod 2>/dev/null | awk -F'[.:]+' '/Duration/ {print $2 * 60 + $3 "." $4}')
read -r ow oc < <(best_of "$bench" decode long.mod)
read -r tw tc < <(best_of openmpt123 --render --force long.mod)
report module "$mod_seconds" "$ow" "$oc" "$tw" "$tc"

echo "== StreamCreateFile + ChannelGetLength + StreamFree, 5-minute CBR MP3"
"$bench" open-length five.mp3 2000

# One run swings by a third with the other load on a shared host: the figure
# is the median of CPU_ROUNDS runs, each printed with its split.
rounds=${CPU_ROUNDS:-5}
echo "== CPU while one MP3 plays on the null device, FFT every 33 ms, 20 s, $rounds runs"
for _ in $(seq "$rounds"); do
  "$bench" play-cpu long.mp3 20 | tee -a cpu.txt
done
sed -n 's/.*core_percent=\([0-9.]*\).*/\1/p' cpu.txt | sort -g |
  awk '{v[NR] = $1} END {printf "play-cpu median core_percent=%.2f over %d runs (min %.2f, max %.2f)\n", v[int((NR + 1) / 2)], NR, v[1], v[NR]}'

echo "== pause latency and start latency on the capture device"
"$bench" pause-latency tone.wav 20
