#!/usr/bin/env bash
# CPU of the whole player under Xvfb: idle with the title scrolling, and
# playing an MP3 with the position tick running. Runs a copy of the build in a
# temporary program folder, so the build's own playlist is not touched.
#
#   bench/mainwindow/cpu.sh [BUILD_DIR] [SECONDS] [ROUNDS] [BASELINE_BUILD_DIR]
#
# Each round starts the player, measures SECONDS idle and SECONDS playing, and
# prints for each phase the whole process (percent of one core, from the
# kernel's utime+stime ticks) and a line per thread: ticks percent, the
# scheduler's exact run time percent (/proc/.../schedstat, steadier than the
# 10 ms ticks) and wake-ups per second (context switches). On this kind of VM
# every wake-up costs 100-450 us, so wake-ups/s is the figure to watch.
# With more than one round it ends with the medians over the rounds.
#
# With BASELINE_BUILD_DIR, every round runs the baseline first and then the
# build, so that both see the same load on the machine; the medians are given
# for each. The audio library of BUILD_DIR is used for both, so that only the
# program itself differs.
set -euo pipefail
build=$(realpath "${1:-build}")
seconds=${2:-20}
rounds=${3:-1}
baseline=${4:+$(realpath "$4")}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# One 5-minute MP3 at 192 kbps.
sox -n -r 44100 -c 2 "$work/tone.wav" synth 300 sine 440 sine 660 gain -6 2>/dev/null
lame --quiet -b 192 "$work/tone.wav" "$work/tone.mp3"
rm "$work/tone.wav"

# make_program NAME BUILD: a program folder with BUILD's player and this
# build's audio library and data.
make_program() {
    local folder="$work/$1"
    mkdir -p "$folder"
    cp -r "$build/libvornacle_bass.so" "$build/Skins" "$build/Skins.ini" "$build/fonts" \
          "$build/menuicons.png" "$build"/*display.png "$build/vornacle.png" "$folder/"
    cp "$2/vornacle" "$folder/"
}
make_program build "$build"
labels=(build)
if [ -n "$baseline" ]; then
    make_program baseline "$baseline"
    labels=(baseline build)
fi
export XDG_CONFIG_HOME="$work/config"
export VORNACLE_AUDIO_DEVICE=null

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 800x600x24 >/dev/null 2>&1 &
export DISPLAY=$display
sleep 1

hz=$(getconf CLK_TCK)

# One line per thread: tid name ticks(utime+stime) runtime_ns context_switches.
# The user-interface thread is the process's first thread; other threads that
# were given no name of their own (they carry the program's) are "unnamed".
snapshot() {
    local task name
    for task in /proc/"$1"/task/*; do
        name=$(tr ' ' _ < "$task/comm" 2>/dev/null) || continue
        if [ "${task##*/}" = "$1" ]; then name=ui-thread
        elif [ "$name" = vornacle ]; then name=unnamed; fi
        printf '%s %s %s %s %s\n' "${task##*/}" "$name" \
            "$(awk '{print $14 + $15}' "$task/stat" 2>/dev/null || echo 0)" \
            "$(awk '{print $1}' "$task/schedstat" 2>/dev/null || echo 0)" \
            "$(awk '/ctxt_switches/ {n += $2} END {print n + 0}' "$task/status" 2>/dev/null || echo 0)"
    done
}

print_rows() {  # lines "name ticks% runtime% wakes/s"
    awk '{ printf "  %-18s %6.2f%% (ticks)  %6.2f%% (run time)  %7.1f wake-ups/s\n", $1, $2, $3, $4 }'
}

# measure PID KEY: prints the figures of SECONDS and appends them to
# $work/results as "key name ticks% runtime% wakes/s" ("process" for the whole).
measure() {
    local pid=$1 key=$2
    snapshot "$pid" > "$work/before"
    sleep "$seconds"
    snapshot "$pid" > "$work/after"
    join <(sort "$work/before") <(sort "$work/after") |
        awk -v hz="$hz" -v s="$seconds" -v key="$key" '
            { name = $2; ticks[name] += $7 - $3; run[name] += $8 - $4; sw[name] += $9 - $5
              tt += $7 - $3; tr += $8 - $4; ts += $9 - $5 }
            END {
                printf "%s process %.2f %.2f %.1f\n", key, 100 * tt / hz / s, tr / 1e7 / s, ts / s
                for (n in ticks)
                    printf "%s %s %.2f %.2f %.1f\n", key, n, 100 * ticks[n] / hz / s, run[n] / 1e7 / s, sw[n] / s
            }' | sort -k3,3gr -k4,4gr > "$work/phase"
    cat "$work/phase" >> "$work/results"
    cut -d' ' -f2- "$work/phase" | print_rows
}

# run_round LABEL
run_round() {
    local program="$work/$1" pid main list
    printf '#EXTM3U\r\n#EXTINF:300,1. Bench - Tone\r\n%s\r\n' "$work/tone.mp3" > "$program/playlist.m3u"
    "$program/vornacle" >/dev/null 2>&1 &
    pid=$!
    xdotool search --sync --name '^Ready$' >/dev/null
    sleep 4  # let the start-up chime (2.6 s) end
    echo "$1: vornacle idle (title scrolling), $seconds s:"
    measure "$pid" "$1/idle"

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
    echo "$1: vornacle playing MP3 (position tick), $seconds s:"
    measure "$pid" "$1/playing"
    kill -TERM "$pid"
    wait "$pid" || true
}

for round in $(seq "$rounds"); do
    [ "$rounds" -gt 1 ] && echo "== round $round of $rounds"
    for label in "${labels[@]}"; do run_round "$label"; done
done

if [ "$rounds" -gt 1 ]; then
    echo "== medians over $rounds rounds"
    for label in "${labels[@]}"; do
        for phase in idle playing; do
            key="$label/$phase"
            echo "$key:"
            awk -v key="$key" '$1 == key { print $2 }' "$work/results" | sort -u |
                while read -r name; do
                    awk -v key="$key" -v name="$name" '$1 == key && $2 == name' "$work/results" |
                        awk '
                            function median(a, n,   i, j, t) {
                                for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j-1] > a[j]; j--) { t = a[j]; a[j] = a[j-1]; a[j-1] = t }
                                return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
                            }
                            { name = $2; t[NR] = $3; r[NR] = $4; w[NR] = $5 }
                            END { printf "%s %.2f %.2f %.1f\n", name, median(t, NR), median(r, NR), median(w, NR) }'
                done | sort -k2,2gr -k3,3gr | print_rows
        done
    done
fi
