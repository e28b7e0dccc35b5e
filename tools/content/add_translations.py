#!/usr/bin/env python3
"""Merges translation rows into the six tables under content/text/.

A rows file is a Python file defining T = {name: (English, Chinese, ChineseTraditional, Arabic,
Indonesia, Portuguese)}. Existing names are overwritten; key order is kept, new names appended.
Usage: tools/content/add_translations.py ROWS.py
"""
import json
import pathlib
import runpy
import sys

LANGS = ["English", "Chinese", "ChineseTraditional", "Arabic", "Indonesia", "Portuguese"]

def main():
    rows = runpy.run_path(sys.argv[1])["T"]
    folder = pathlib.Path(__file__).resolve().parents[2] / "content" / "text"
    for i, lang in enumerate(LANGS):
        path = folder / f"{lang}.json"
        table = json.loads(path.read_text(encoding="utf-8"))
        for name, texts in rows.items():
            table[name] = texts[i]
        path.write_text(json.dumps(table, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")

if __name__ == "__main__":
    main()
