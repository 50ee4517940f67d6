#!/usr/bin/python3
"""Subsets a font collection to the characters of a folder's text files (plus kana, CJK punctuation
and full-width forms) with hb-subset, one face at a time, and joins the faces into one collection
again with fontTools, sharing the tables they have in common.

  subset_cjk.py IN.ttc OUT.ttc TEXT_FOLDER
"""
import pathlib
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTCollection, TTFont

# Always kept: ASCII, Latin-1, general punctuation, CJK symbols and punctuation, kana, full-width forms.
KEPT_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2000, 0x206F), (0x3000, 0x30FF), (0xFF00, 0xFFEF)]
TEXT_SUFFIXES = {".json", ".txt"}


def characters(folder):
    found = set()
    for path in pathlib.Path(folder).rglob("*"):
        if path.suffix in TEXT_SUFFIXES and path.is_file():
            found.update(ord(c) for c in path.read_text(encoding="utf-8", errors="ignore"))
    for low, high in KEPT_RANGES:
        found.update(range(low, high + 1))
    return sorted(c for c in found if c >= 0x20)


def main():
    source, target, folder = sys.argv[1:4]
    codes = characters(folder)
    faces = len(TTCollection(source, lazy=True).fonts)
    with tempfile.TemporaryDirectory() as work:
        unicodes = pathlib.Path(work, "unicodes.txt")
        unicodes.write_text(",".join("%X" % c for c in codes))
        parts = []
        for face in range(faces):
            out = pathlib.Path(work, "face%d.otf" % face)
            subprocess.run(["hb-subset", "--face-index=%d" % face, "--unicodes-file=%s" % unicodes,
                            "--layout-features=*", "--name-IDs=*", "--output-file=%s" % out, source], check=True)
            parts.append(out)
        collection = TTCollection()
        collection.fonts = [TTFont(str(p)) for p in parts]
        collection.save(target, shareTables=True)


if __name__ == "__main__":
    main()
