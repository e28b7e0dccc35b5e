#!/usr/bin/python3
"""Makes the built page installable and playable offline.

Usage: finish-page.py PAGE_DIR ICON_DIR

Copies the home-screen icons into the page, writes its web app manifest and writes sw.js, the
worker that keeps the page's files, with this build's version and the SHA-256 of every file it
keeps. Run again after any change to the page: the worker's version follows the files.
"""
import hashlib
import json
import pathlib
import shutil
import sys

NAME = "Flintvale"
# The game's own ground colour, as the page's background and the loading bar's track.
COLOUR = "#2b2118"


def manifest(icons):
    entries = []
    for icon in icons:
        kind, size = icon.stem.split("-")
        entries.append({"src": f"icons/{icon.name}", "sizes": f"{size}x{size}",
                        "type": "image/png", "purpose": "maskable" if kind == "maskable" else "any"})
    return {
        "name": NAME,
        "short_name": NAME,
        "description": "An idle stone-age village: fields, animals, a fire that never goes out.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": COLOUR,
        "theme_color": COLOUR,
        "icons": entries,
    }


def main():
    page, icon_dir = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    here = pathlib.Path(__file__).resolve().parent
    icons_out = page / "icons"
    shutil.rmtree(icons_out, ignore_errors=True)
    icons_out.mkdir(parents=True)
    icons = sorted(icon_dir.glob("*.png"), key=lambda p: (p.stem.split("-")[0], int(p.stem.split("-")[1])))
    if not icons:
        sys.exit(f"finish-page: no icons in {icon_dir}")
    for icon in icons:
        shutil.copy(icon, icons_out / icon.name)
    (page / "manifest.webmanifest").write_text(json.dumps(manifest(icons), indent=1) + "\n")

    kept = ["index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest"]
    kept += [f"icons/{icon.name}" for icon in icons]
    files = []
    for path in kept:
        digest = hashlib.sha256((page / path).read_bytes()).hexdigest()
        files.append({"path": path, "sha256": digest})
    build = hashlib.sha256("".join(f["sha256"] for f in files).encode()).hexdigest()[:16]
    worker = (here / "sw.js").read_text()
    worker = worker.replace("@BUILD@", build).replace("@FILES@", json.dumps(files, indent=1))
    (page / "sw.js").write_text(worker)
    print(f"web: page build {build}, {len(files)} files kept for offline play", file=sys.stderr)


if __name__ == "__main__":
    main()
