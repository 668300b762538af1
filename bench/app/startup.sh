#!/usr/bin/env bash
# Start-up of the player under Xvfb with a 1,000-entry default playlist:
# milliseconds from just before exec until the main window is first mapped
# (median of RUNS runs after one warm-up run), and resident memory 1.5 s after
# that. Debian's Audacious is measured the same way in the same run, with the
# same 1,000 files in its playlist, and the ratios are printed.
#
#   bench/app/startup.sh [BUILD_DIR] [RUNS]
#
# Runs a copy of the build in a temporary program folder, so the build's own
# playlist and the user's settings are not touched. Installs audacious with
# apt-get when it is missing (needs root or sudo); without it only the
# player's figures are printed.
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-10}
settle_ms=1500
here=$(dirname "$(realpath "$0")")
source_data=$(realpath "$here/../../data")
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

gcc -O2 -Wall "$here/startup_probe.c" -lxcb -o "$work/startup_probe"

# The program folder: the executable, its libraries and the data files.
program="$work/program"
mkdir -p "$program"
cp "$build/vornacle" "$build"/*.so "$program/"
for entry in "$source_data"/*; do
  name=$(basename "$entry")
  [ "$name" = CMakeLists.txt ] || cp -r "$build/$name" "$program/"
done

# 1,000 one-second tracks (hard links of one WAV file) in the default playlist.
music="$work/music"
mkdir -p "$music"
sox -n -r 44100 -c 2 "$music/track0000.wav" synth 1 sine 440 2>/dev/null
{
  printf '#EXTM3U\r\n'
  for i in $(seq -w 0 999); do
    [ -e "$music/track$i.wav" ] || ln "$music/track0000.wav" "$music/track$i.wav"
    printf '#EXTINF:001,%d. Bench - Track %s\r\n%s\r\n' "$((10#$i + 1))" "$i" "$music/track$i.wav"
  done
} > "$program/playlist.m3u"

# A private X server.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
read -r -u "$fd" number
export DISPLAY=":$number"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure NAME COMMAND...: prints "<median_ms> <median_rss_mib> <median_ready_ms>".
measure() {
  local name=$1
  shift
  "$work/startup_probe" "$settle_ms" "$@" >/dev/null  # warm-up: caches, first-run files
  : > "$work/$name.runs"
  for _ in $(seq "$runs"); do
    "$work/startup_probe" "$settle_ms" "$@" >> "$work/$name.runs"
  done
  local ms rss ready
  ms=$(cut -d' ' -f1 "$work/$name.runs" | median)
  rss=$(cut -d' ' -f2 "$work/$name.runs" | median)
  ready=$(cut -d' ' -f3 "$work/$name.runs" | median)
  echo "$ms $(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }') $ready"
}

export QT_QPA_PLATFORM=xcb VORNACLE_AUDIO_DEVICE=null XDG_CONFIG_HOME="$work/config"
read -r player_ms player_mib player_ready < <(measure vornacle "$program/vornacle")
printf 'vornacle : window mapped after %s ms (median of %d), resident %s MiB, start-up done ("Ready") after %s ms\n' \
  "$player_ms" "$runs" "$player_mib" "$player_ready"
printf '           runs (map_ms rss_KiB ready_ms): %s\n' "$(tr '\n' ',' < "$work/vornacle.runs")"

if ! command -v audacious >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y audacious >/dev/null 2>&1 || true
  else sudo apt-get install -y audacious >/dev/null 2>&1 || true; fi
fi
if ! command -v audacious >/dev/null; then
  echo "audacious is not installed: no comparison"
  exit 0
fi

# Audacious keeps its playlists in its own configuration folder; give it the
# same 1,000 files as its one playlist.
export XDG_CONFIG_HOME="$work/audacious-config"
mkdir -p "$XDG_CONFIG_HOME/audacious/playlists"
printf 1000 > "$XDG_CONFIG_HOME/audacious/playlists/order"
{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<playlist version="1" xmlns="http://xspf.org/ns/0/"><title>Bench</title><trackList>'
  for i in $(seq -w 0 999); do echo "<track><location>file://$music/track$i.wav</location></track>"; done
  echo '</trackList></playlist>'
} > "$XDG_CONFIG_HOME/audacious/playlists/1000.xspf"
unset QT_QPA_PLATFORM
read -r other_ms other_mib _ < <(measure audacious audacious)
printf 'audacious: window mapped after %s ms (median of %d), resident %s MiB\n' "$other_ms" "$runs" "$other_mib"
printf '           runs (map_ms rss_KiB -): %s\n' "$(tr '\n' ',' < "$work/audacious.runs")"
awk -v a="$player_ms" -v b="$other_ms" -v c="$player_mib" -v d="$other_mib" \
  'BEGIN { printf "ratio vornacle/audacious: start-up %.2f, memory %.2f\n", a / b, c / d }'
