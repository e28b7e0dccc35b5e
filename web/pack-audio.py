#!/usr/bin/python3
"""Halves the sample rate of the generated sounds for the browser page.

Usage: pack-audio.py INPUT_DIR OUTPUT_DIR

The clips are mono 16-bit; each pair of samples becomes their mean, which also filters out what
the lower rate cannot carry. The music loops are most of the page's weight, and the synthesized
tones lose nothing a phone speaker plays.
"""
import array
import pathlib
import sys
import wave


def main():
    source, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    target.mkdir(parents=True, exist_ok=True)
    for f in sorted(source.glob("*.wav")):
        with wave.open(str(f)) as w:
            channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
            frames = w.readframes(w.getnframes())
        if channels != 1 or width != 2 or rate % 2:
            (target / f.name).write_bytes(f.read_bytes())  # not ours to reshape
            continue
        samples = array.array("h", frames)
        if sys.byteorder == "big":
            samples.byteswap()
        halved = array.array("h", ((samples[i] + samples[i + 1]) // 2
                                   for i in range(0, len(samples) - 1, 2)))
        if sys.byteorder == "big":
            halved.byteswap()
        with wave.open(str(target / f.name), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate // 2)
            w.writeframes(halved.tobytes())


if __name__ == "__main__":
    main()
