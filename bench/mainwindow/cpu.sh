#!/usr/bin/env bash
# CPU of the whole player over 20 s under Xvfb: idle with the title scrolling,
# and playing an MP3 with the position tick running. Runs a copy of the build
# in a temporary program folder, so the build's own playlist is not touched.
#
#   bench/mainwindow/cpu.sh [BUILD_DIR] [SECONDS]
#
# With audacious installed (apt-get install audacious) it measures Audacious
# playing the same file in the same run and prints the ratio.
set -euo pipefail
build=$(realpath "${1:-build}")
seconds=${2:-20}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# One 5-minute MP3 at 192 kbps.
sox -n -r 44100 -c 2 "$work/tone.wav" synth 300 sine 440 sine 660 gain -6 2>/dev/null
lame --quiet -b 192 "$work/tone.wav" "$work/tone.mp3"
rm "$work/tone.wav"

program="$work/program"
mkdir -p "$program"
cp -r "$build/vornacle" "$build/libvornacle_bass.so" "$build/Skins" "$build/Skins.ini" \
      "$build/fonts" "$build/menuicons.png" "$build"/*display.png "$build/vornacle.png" "$program/"
printf '#EXTM3U\r\n#EXTINF:300,1. Bench - Tone\r\n%s\r\n' "$work/tone.mp3" > "$program/playlist.m3u"
export XDG_CONFIG_HOME="$work/config"
export VORNACLE_AUDIO_DEVICE=null

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 800x600x24 >/dev/null 2>&1 &
export DISPLAY=$display
sleep 1

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
measure() {  # pid -> percent of one core over $seconds
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(cpu_ticks "$1"); sleep "$seconds"; after=$(cpu_ticks "$1")
    awk -v d=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * d / hz / s }'
}

"$program/vornacle" >/dev/null 2>&1 &
pid=$!
xdotool search --sync --name '^Ready$' >/dev/null
sleep 4  # let the start-up chime (2.6 s) end
echo "vornacle idle (title scrolling): $(measure $pid)% of one core"

# Open the playlist window with the playlist button and double-click the row.
main=$(xdotool search --name '^Ready$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 270)) $((Y + 108)) click 1
list=$(xdotool search --sync --onlyvisible --name '^Vornacle PlayList$' | head -1)
sleep 0.6
eval "$(xdotool getwindowgeometry --shell "$list")"
xdotool mousemove $((X + 40)) $((Y + 26)) click --repeat 2 --delay 80 1
xdotool search --sync --name 'Bench - Tone' >/dev/null
sleep 1
ours=$(measure $pid)
echo "vornacle playing MP3 (position tick): $ours% of one core"
kill -TERM $pid; wait $pid || true

if command -v audacious >/dev/null; then
    audacious --headless "$work/tone.mp3" >/dev/null 2>&1 &
    apid=$!
    sleep 3
    theirs=$(measure $apid)
    echo "audacious playing MP3: $theirs% of one core"
    awk -v a="$ours" -v b="$theirs" 'BEGIN { if (b > 0) printf "ratio vornacle/audacious: %.2f\n", a / b }'
    kill $apid 2>/dev/null || true
fi
