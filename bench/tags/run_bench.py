#!/usr/bin/python3
"""Figures of the ID3v2 tag library, side by side in one run.

  bench/tags/run_bench.py [BUILD_DIR [SIZE_MB]]   (default: build 100)

1. Load of a tag holding a 1 MB picture frame and 20 text frames (target: at
   most 3 ms).
2. A title change that fits in the padding of a SIZE_MB file: load, change,
   save; no audio data may move (target: at most 1 ms).
3. A change that grows the tag past its space on a SIZE_MB file, so that the
   audio data moves (target: at most 1.2 times `cp` of the file on the same
   disk, and no slower than mutagen making the same change). Such a save
   writes a new file, flushes it and replaces the old one, whose blocks are
   then freed; `cp` followed by `sync` of the copy, and `rm` of a file of the
   size, are timed beside it to show what of that the disk costs.

Files live in a temporary folder on the disk of /work (the page cache holds
them, as it would a file just played); the folder is removed at the end.
Medians of several runs are printed.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from mutagen.id3 import APIC, ID3, TALB, TIT2, TXXX, Encoding

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
BENCH = os.path.join(BUILD, "bench", "id3v2_bench")
SIZE_MB = int(sys.argv[2]) if len(sys.argv) > 2 else 100
MB = 1 << 20
GROW_TEXT = 20000  # bytes of album text: far more than mutagen's padding
RUNS = 11


def make_audio(path, size):
    block = bytes((i * 37 + 0x80) & 0xFF for i in range(MB))
    with open(path, "wb") as out:
        for _ in range(size // MB):
            out.write(block)


def tag_file(path, picture_size=0, texts=1):
    tag = ID3()
    tag.add(TIT2(encoding=Encoding.LATIN1, text="Title"))
    for i in range(texts - 1):
        tag.add(TXXX(encoding=Encoding.LATIN1, desc="key%d" % i, text="value %d" % i))
    if picture_size:
        tag.add(APIC(encoding=0, mime="image/jpeg", type=3, desc="", data=os.urandom(picture_size)))
    tag.save(path, v2_version=3)


def bench_lines(*args):
    out = subprocess.run([BENCH, *args], check=True, capture_output=True, text=True).stdout
    return [line.split() for line in out.splitlines()]


def timed(action):
    start = time.perf_counter()
    action()
    return (time.perf_counter() - start) * 1000


def median(values):
    return statistics.median(values)


def main():
    if not os.access(BENCH, os.X_OK):
        sys.exit("build the benchmark first: cmake --build %s --target id3v2_bench" % BUILD)
    base = "/work" if os.path.isdir("/work") else tempfile.gettempdir()
    folder = tempfile.mkdtemp(prefix="id3v2-bench-", dir=base)
    try:
        run(folder)
    finally:
        shutil.rmtree(folder)


def run(folder):
    # 1. Load of a 1 MB picture and 20 text frames.
    picture = os.path.join(folder, "picture.mp3")
    make_audio(picture, MB)
    tag_file(picture, picture_size=MB, texts=20)
    loads = [float(f[1]) for f in bench_lines("load", picture, "50")[5:]]

    # 2. Title changes that fit in the padding of a SIZE_MB file.
    big = os.path.join(folder, "big.mp3")
    make_audio(big, SIZE_MB * MB)
    tag_file(big, texts=20)
    fits = bench_lines("fit", big, "20")[2:]
    fit_total = [float(f[1]) for f in fits]
    fit_save = [float(f[2]) for f in fits]
    fit_moved = any(f[3] == "yes" for f in fits)

    # 3. A change that grows the tag past its space: ours, mutagen's, cp.
    pristine = os.path.join(folder, "pristine.mp3")
    shutil.copyfile(big, pristine)
    work = os.path.join(folder, "work.mp3")
    copy = os.path.join(folder, "copy.mp3")
    ours, ours_save, theirs, cps, synced, removes = [], [], [], [], [], []

    def mutagen_grow():
        tag = ID3(work)
        tag.add(TALB(encoding=Encoding.LATIN1, text="g" * GROW_TEXT))
        tag.save(work, v2_version=3)

    for _ in range(RUNS):
        shutil.copyfile(pristine, work)
        line = bench_lines("grow", work, str(GROW_TEXT))[0]
        assert line[3] == "yes", "the growing change did not move the data"
        ours.append(float(line[1]))
        ours_save.append(float(line[2]))
        shutil.copyfile(pristine, work)
        theirs.append(timed(mutagen_grow))
        cps.append(timed(lambda: subprocess.run(["cp", pristine, copy], check=True)))
        os.remove(copy)
        synced.append(timed(lambda: subprocess.run(["sh", "-c", 'cp "$0" "$1" && sync "$1"',
                                                    pristine, copy], check=True)))
        removes.append(timed(lambda: os.remove(copy)))

    print("ID3v2 figures (median of runs, milliseconds)")
    print("%-58s %9s  %s" % ("figure", "measured", "target"))
    print("%-58s %9.3f  <= 3" % ("load: 1 MB picture + 20 text frames", median(loads)))
    print("%-58s %9.3f  <= 1" % ("title change in padding, %d MB file (load+set+save)" % SIZE_MB,
                                  median(fit_total)))
    print("%-58s %9.3f" % ("  of which save", median(fit_save)))
    print("%-58s %9s  no" % ("  audio data moved", "yes" if fit_moved else "no"))
    print("%-58s %9.1f" % ("growing change, %d MB file: vornacle (load+set+save)" % SIZE_MB,
                           median(ours)))
    print("%-58s %9.1f" % ("  of which save", median(ours_save)))
    print("%-58s %9.1f" % ("growing change, %d MB file: mutagen (load+set+save)" % SIZE_MB,
                           median(theirs)))
    print("%-58s %9.1f" % ("cp of the %d MB file" % SIZE_MB, median(cps)))
    print("%-58s %9.1f" % ("cp, then sync of the copy", median(synced)))
    print("%-58s %9.1f" % ("rm of the synced copy", median(removes)))
    # Ratios run by run (the three ran back to back), so that the machine's
    # drift between runs cancels out.
    print("%-58s %9.2f  <= 1.2" % ("ratio vornacle / cp (median of pairs)",
                                    median([a / b for a, b in zip(ours, cps)])))
    print("%-58s %9.2f  <= 1.0" % ("ratio vornacle / mutagen (median of pairs)",
                                    median([a / b for a, b in zip(ours, theirs)])))
    print("%-58s %9.2f" % ("ratio vornacle / (cp + sync + rm) (median of runs)",
                           median([a / (b + c) for a, b, c in zip(ours, synced, removes)])))


if __name__ == "__main__":
    main()
