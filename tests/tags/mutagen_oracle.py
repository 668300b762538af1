#!/usr/bin/python3
"""mutagen as the outside oracle of the ID3v2 tests.

  mutagen_oracle.py write FILE VERSION PADDING
      Puts a tag with many frames (Latin-1, UTF-16 and UTF-8 texts, TXXX, a
      comment and a picture) in front of FILE's data, and prints the texts a
      reader must find: "text ID VALUE", "comment LANG VALUE", "picture BYTES".
  mutagen_oracle.py dump FILE
      Prints what mutagen reads: "version 2.X.Y", then per frame "text ID VALUE"
      (first value of text frames but TXXX), "comment LANG DESC VALUE",
      "picture BYTES", "priv OWNER BYTES", and "frames N".
"""
import sys

from mutagen.id3 import (APIC, COMM, ID3, PRIV, TALB, TCON, TDRC, TIT2, TPE1, TRCK, TXXX, TYER,
                         Encoding)


def write(path, version, padding):
    tag = ID3()
    texts = [
        (TIT2, Encoding.UTF16, "Grüße aus Köln"),
        (TPE1, Encoding.UTF8, "Die Ärzte"),
        (TALB, Encoding.LATIN1, "Café Müller"),
        (TRCK, Encoding.LATIN1, "3/12"),
        (TCON, Encoding.UTF16, "Rock"),
    ]
    for cls, enc, value in texts:
        tag.add(cls(encoding=enc, text=value))
    year = TYER if version == 3 else TDRC
    tag.add(year(encoding=Encoding.LATIN1, text="1999"))
    for i in range(25):
        tag.add(TXXX(encoding=Encoding.UTF16, desc="key%02d" % i, text="value %d" % i))
    tag.add(COMM(encoding=Encoding.UTF16, lang="deu", desc="", text="Ein Kommentar"))
    picture = bytes((i * 7 + 0xE0) & 0xFF for i in range(70000))  # crosses read blocks
    tag.add(APIC(encoding=Encoding.LATIN1, mime="image/jpeg", type=3, desc="", data=picture))
    tag.save(path, v2_version=version, padding=lambda info: padding)
    for cls, _, value in texts:
        print("text %s %s" % (cls.__name__, value))
    print("text %s 1999" % year.__name__)
    print("comment deu Ein Kommentar")
    print("picture %d" % len(picture))


def dump(path):
    tag = ID3(path, translate=False, load_v1=False)
    print("version %d.%d.%d" % tag.version)
    for frame in tag.values():
        fid = frame.FrameID
        if fid.startswith("T") and fid != "TXXX":
            print("text %s %s" % (fid, frame.text[0]))
        elif fid == "COMM":
            print("comment %s %s %s" % (frame.lang, frame.desc, frame.text[0]))
        elif fid == "APIC":
            print("picture %d" % len(frame.data))
        elif fid == "PRIV":
            print("priv %s %d" % (frame.owner, len(frame.data)))
    print("frames %d" % len(tag.values()))


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    else:
        dump(sys.argv[2])
