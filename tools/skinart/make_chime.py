#!/usr/bin/python3
"""Synthesises the player's start-up chime and encodes it as MP3.

Usage: /usr/bin/python3 tools/skinart/make_chime.py OUTPUT.mp3

A soft, rising major arpeggio of bell-like tones (a few harmonic partials with
their own decays, a gentle attack) over a quiet pad, with a short stereo echo.
Written as a 44.1 kHz stereo WAV with the standard library only, then encoded
with lame (Debian package "lame").
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
LENGTH_S = 2.6


def note_hz(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def bell(t, freq):
    """A struck tone: fundamental plus softer, faster-decaying partials."""
    if t < 0:
        return 0.0
    attack = min(1.0, t / 0.006)
    partials = ((1.0, 1.0, 1.6), (2.0, 0.42, 2.8), (3.0, 0.16, 4.5), (4.2, 0.07, 7.0))
    value = 0.0
    for ratio, level, decay in partials:
        value += level * math.exp(-decay * t) * math.sin(2 * math.pi * freq * ratio * t)
    return attack * value


def render():
    # E major: E5, G#5, B5, E6, struck 110 ms apart, panned left to right.
    notes = [(-5 + 12, 0.00, -0.35), (-1 + 12, 0.11, -0.1), (2 + 12, 0.22, 0.12), (7 + 12, 0.33, 0.35)]
    pad = [note_hz(-5), note_hz(-1), note_hz(2)]  # E4 G#4 B4, very quiet
    frames = int(RATE * LENGTH_S)
    left = [0.0] * frames
    right = [0.0] * frames
    for n in range(frames):
        t = n / RATE
        l = r = 0.0
        for semis, start, pan in notes:
            v = bell(t - start, note_hz(semis)) * 0.5
            l += v * (1 - pan) * 0.5
            r += v * (1 + pan) * 0.5
        swell = math.sin(math.pi * min(1.0, t / LENGTH_S)) ** 2
        p = sum(math.sin(2 * math.pi * f * t) for f in pad) * 0.035 * swell
        left[n] = l + p
        right[n] = r + p
    # A short cross-fed echo for air.
    delay = int(0.137 * RATE)
    for n in range(delay, frames):
        left[n] += 0.22 * right[n - delay]
        right[n] += 0.22 * left[n - delay]
    # Fade out over the last 0.4 s and normalise to -3 dBFS.
    fade = int(0.4 * RATE)
    for i in range(fade):
        g = 1 - i / fade
        left[frames - fade + i] *= g
        right[frames - fade + i] *= g
    peak = max(max(abs(x) for x in left), max(abs(x) for x in right))
    gain = (10 ** (-3 / 20)) / peak
    data = bytearray()
    for l, r in zip(left, right):
        data += struct.pack("<hh", int(l * gain * 32767), int(r * gain * 32767))
    return bytes(data)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "chime.wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(render())
        subprocess.run(["lame", "--quiet", "-b", "128", "--noreplaygain", "--tt", "Vornacle start-up",
                        wav_path, out], check=True)


if __name__ == "__main__":
    main()
