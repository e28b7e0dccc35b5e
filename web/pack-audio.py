#!/usr/bin/python3
"""Encodes the generated sounds as Ogg Vorbis for the browser page.

Usage: pack-audio.py INPUT_DIR OUTPUT_DIR

Sixteen-bit PCM was most of the page's download. Vorbis keeps the full rate at a tenth of the
size, and the game's mixer reads it. The music loops are the bulk, so they take the smaller
quality; the short effects are heard up close and keep a little more. Each clip keeps its exact
sample count, so loops stay seamless and the game times them as before.
"""
import pathlib
import shutil
import subprocess
import sys

MUSIC_QUALITY = "0"
EFFECT_QUALITY = "1"


def main():
    source, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    encoder = shutil.which("oggenc")
    if not encoder:
        sys.exit("pack-audio: oggenc is missing (Debian's vorbis-tools; scripts/install-web-deps)")
    target.mkdir(parents=True, exist_ok=True)
    clips = sorted(source.glob("*.wav"))
    if not clips:
        sys.exit(f"pack-audio: no sounds in {source}")
    for f in clips:
        quality = MUSIC_QUALITY if f.name.startswith("Music") else EFFECT_QUALITY
        subprocess.run([encoder, "--quiet", "-q", quality, "-o", str(target / (f.stem + ".ogg")),
                        str(f)], check=True)


if __name__ == "__main__":
    main()
