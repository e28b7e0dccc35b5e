#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it can show, for the browser page.

Usage: subset-fonts.py SOURCE_ROOT OUTPUT_DIR

The characters are every one in the translation tables and content files, every one the code
writes itself (non-ASCII literals in src/), and printable ASCII, which covers the digits, the
K/M/B suffixes and the separators of the six cultures. The output mirrors /usr/share/fonts, so
the game finds each font at its usual path; the CJK collection keeps its faces at the indices
the game opens (2 simplified, 3 traditional).
"""
import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

SYSTEM = pathlib.Path("/usr/share/fonts")
PLAIN = ["truetype/noto/NotoSans-Regular.ttf", "truetype/noto/NotoSans-Bold.ttf",
         "truetype/noto/NotoSansArabic-Regular.ttf", "truetype/noto/NotoSansArabic-Bold.ttf",
         "truetype/comfortaa/Comfortaa-Bold.ttf"]
COLLECTIONS = ["opentype/noto/NotoSansCJK-Regular.ttc", "opentype/noto/NotoSansCJK-Bold.ttc"]
# Marks the text layer puts around right-to-left runs, spaces that ICU-style forms use, the
# ellipsis of cut labels, and the replacement glyph.
EXTRA = "\u200e\u200f\u00a0\u202f\u2026\u2013\u2014\u00d7\u00b7\ufffd"


def strings_of(node, out):
    if isinstance(node, str):
        out.update(node)
    elif isinstance(node, dict):
        for k, v in node.items():
            out.update(k)
            strings_of(v, out)
    elif isinstance(node, list):
        for v in node:
            strings_of(v, out)


def characters(root):
    chars = set(chr(c) for c in range(0x20, 0x7F)) | set(EXTRA)
    for f in (root / "content").rglob("*.json"):
        strings_of(json.loads(f.read_text(encoding="utf-8")), chars)
    for pattern in ("*.cpp", "*.h"):
        for f in (root / "src").rglob(pattern):
            chars.update(c for c in f.read_text(encoding="utf-8") if ord(c) > 0x7F)
    return {ord(c) for c in chars if ord(c) >= 0x20}


def cut(font, unicodes):
    options = subset.Options()
    options.layout_features = ["*"]  # Arabic joining and the ligatures HarfBuzz asks for
    options.name_IDs = ["*"]
    options.notdef_outline = True
    sub = subset.Subsetter(options)
    sub.populate(unicodes=unicodes)
    sub.subset(font)
    return font


def main():
    root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    unicodes = characters(root)
    for rel in PLAIN:
        target = out / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        cut(TTFont(SYSTEM / rel), unicodes).save(target)
    for rel in COLLECTIONS:
        source = TTCollection(SYSTEM / rel)
        simplified, traditional = (cut(source.fonts[i], unicodes) for i in (2, 3))
        collection = TTCollection()
        collection.fonts = [simplified, simplified, simplified, traditional]
        target = out / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        collection.save(target)
    print(f"{len(unicodes)} characters kept", file=sys.stderr)


if __name__ == "__main__":
    main()
