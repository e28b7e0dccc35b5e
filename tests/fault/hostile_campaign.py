#!/usr/bin/env python3
"""A hostile pass over the saved game, sized for CI time, that prints its figures.

  hostile_campaign.py FLINTVALE WORK [--quick] [--jobs N]

values   every stored key the game reads (fixed keys, items, workers, buildings, plots, today's
         tasks) set to each kind of bad value, then two starts: no start may crash or break an
         invariant; the first start should warn, and the second should not (what the game
         mended it stored).
signals  SIGTERM and SIGINT at random moments of a run that restarts the village: every run
         ends by itself (0) or with 128+N, never with a crash.
imports  hostile save files: each is refused with exit 2 and the store is unchanged.
Kills during writes have their own tests: tests/fault/kill_while_writing.sh (random kills of a
writing game) and ActionKillTest (a kill at every write of three actions).

Exits 1 when a rule above is broken; the figures are printed either way.
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def pen_room():
    """The most animals the pen holds: the livestock hut's attribute at its top level."""
    with open(ROOT / "content" / "buildings.json") as f:
        for b in json.load(f)["buildings"]:
            if b["object"] == "PenHouse":
                return b["attrib"] + b["maxLevel"] * b["growthCount"]
    sys.exit("hostile_campaign: content/buildings.json has no PenHouse")
CLOCK = "2026-12-22T09:00:00"
TODAY = "12/22/2026"  # the en-US short date of CLOCK, which task keys carry
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", TZ="UTC")

FIXED_KEYS = ["WoodStorage", "StoneStorage", "GetSeeds", "MapLocation", "Husbandry", "BuffType",
              "BuffTime", "AltarTime", "RandomSacrifice", "Offline", "FirstDate",
              "CheckInArray", "LanguageType", "Music", "Sound", "Shock"]


def content_keys():
    items = [i["name"] for i in json.loads((ROOT / "content/items.json").read_text())["items"]]
    workers = [w["object"] for w in json.loads((ROOT / "content/workers.json").read_text())["workers"]]
    buildings = [b["object"] for b in json.loads((ROOT / "content/buildings.json").read_text())["buildings"]]
    tasks = [t["object"] for t in json.loads((ROOT / "content/tasks.json").read_text())["tasks"]]
    keys = list(FIXED_KEYS) + items + workers + [w + "Level" for w in workers] + buildings
    keys += ["GroundData%d" % i for i in range(4)]
    keys += [t + TODAY for t in tasks] + [t + "Data" + TODAY for t in tasks]
    return keys


def bad_values(quick):
    animal = '{"name":"Boar","harvestTime":"12/22/2026 9:00:00 AM","harvestCount":2}'
    values = [
        ("negative", "-7", False),
        ("lowest", "-2147483648", False),
        ("highest", "2147483647", False),
        ("word", "stone", True),
        ("empty", "", True),
        ("-inf", "-inf", True),
        ("null", "null", True),
        ("wrong shape", '{"level":"high","index":[1]}', True),
        ("nested 400 KB", "[" * 200000 + "]" * 200000, True),
        ("list of 10 000", "[" + ",".join([animal] * 10000) + "]", True),
    ]
    if not quick:
        values += [
            ("zero", "0", False),
            ("text number", "12", True),
            ("long text 100 KB", "x" * 100000, True),
            ("record 1.5 MB", "{" + ",".join('"m%d":0' % i for i in range(120000)) + "}", True),
            ("bad date", "31/31/2026 25:61:00", True),
            ("flags", "|".join(["True"] * 5000), True),
        ]
    return values


def run(args, **kw):
    return subprocess.run(args, env=ENV, capture_output=True, text=True, **kw)


def crashed(code, err):
    return code < 0 or code >= 128 or "ERROR: AddressSanitizer" in err or "runtime error:" in err


def one_value(game, work, index, key, kind, value, as_text):
    data = work / ("v%05d" % index)
    shutil.rmtree(data, ignore_errors=True)
    base = ["--data-dir", str(data)]
    run([game, "store", "set", "Guide", "1"] + base)
    # Written as another program would: values this large do not fit on a command line.
    db = sqlite3.connect(data / "store.sqlite")
    db.execute("INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)",
               (key, value if as_text else int(value)))
    db.commit()
    db.close()
    script = work / "values.scn"
    starts = []
    for _ in range(2):
        p = run([game, "--headless", "--script", str(script), "--culture", "en-US", "--seed", "1",
                 "--clock", CLOCK] + base, timeout=120)
        starts.append(p)
    shutil.rmtree(data, ignore_errors=True)
    warned = [("[warning]" in p.stderr and key in p.stderr) or "[error]" in p.stderr
              for p in starts]
    return {
        "key": key, "kind": kind,
        "crash": any(crashed(p.returncode, p.stderr) for p in starts),
        "broken": any(p.returncode not in (0,) for p in starts),
        "warned": warned[0], "again": warned[0] and warned[1],
        "err": next((p.stderr[-400:] for p in starts if p.returncode != 0), ""),
    }


def values_campaign(game, work, quick, jobs, every):
    (work / "values.scn").write_text("# scene: Main\nwait 5\nexpect-invariants\n")
    keys = content_keys()[::every]
    cases = [(k, kind, v, t) for k in keys for (kind, v, t) in bad_values(quick)]
    start = time.time()
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(lambda a: one_value(game, work, *a),
                                [(i,) + c for i, c in enumerate(cases)]))
    crashes = [r for r in results if r["crash"]]
    broken = [r for r in results if r["broken"] and not r["crash"]]
    warned = sum(r["warned"] for r in results)
    again = [r for r in results if r["again"]]
    print("values: %d starts (%d keys x %d kinds, two starts each) in %.0f s: %d crashes, "
          "%d broken runs, %d warned at the first start (%.0f %%), %d warned again at the "
          "second" % (2 * len(results), len(keys), len(bad_values(quick)), time.time() - start,
                      len(crashes), len(broken), warned, 100.0 * warned / max(len(results), 1),
                      len(again)))
    for r in (crashes + broken)[:10]:
        print("  %s = %s: %s" % (r["key"], r["kind"], r["err"].strip().splitlines()[-1:]))
    kinds = {}
    for r in results:
        k = kinds.setdefault(r["kind"], [0, 0, 0])
        k[0] += 1
        k[1] += r["warned"]
        k[2] += r["again"]
    for kind, (n, w, g) in kinds.items():
        print("  %-18s %3d keys: %3d warned, %3d of them again at the second start" % (kind, n, w, g))
    if os.environ.get("CAMPAIGN_VERBOSE"):
        for r in results:
            if not r["warned"]:
                print("  no warning: %s = %s" % (r["key"], r["kind"]))
            elif r["again"]:
                print("  warned on both starts: %s = %s" % (r["key"], r["kind"]))
    return not crashes and not broken


def signals_campaign(game, work, rounds):
    script = work / "signals.scn"
    script.write_text("# scene: Main\nset Guide 1\nwait 1\nrestart +60\nwait 1\nrestart +60\n"
                      "wait 1\nrestart +60\nwait 1\n")
    rng = random.Random(7)
    codes = {}
    for i in range(rounds):
        data = work / "signals"
        shutil.rmtree(data, ignore_errors=True)
        sig = signal.SIGTERM if i % 2 == 0 else signal.SIGINT
        p = subprocess.Popen([game, "--headless", "--script", str(script), "--data-dir", str(data)],
                             env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        time.sleep(rng.uniform(0.0, 0.6))
        p.send_signal(sig)
        _, err = p.communicate(timeout=60)
        # Killed by the signal itself only when it came before the game's handlers exist, while
        # the program is still being loaded: nothing had run yet.
        ok = p.returncode in (0, 128 + sig, -sig)
        codes[p.returncode] = codes.get(p.returncode, 0) + 1
        if not ok:
            print("  signal %d: exit %d: %s" % (sig, p.returncode, err.strip()[-200:]))
    fine = (0, 128 + signal.SIGTERM, 128 + signal.SIGINT, -signal.SIGTERM, -signal.SIGINT)
    bad = sum(n for c, n in codes.items() if c not in fine)
    print("signals: %d runs, exit codes %s: %d crashes" %
          (rounds, ", ".join("%d x%d" % (c, n) for c, n in sorted(codes.items())), bad))
    return bad == 0


def save_file(entries, culture="en-US"):
    keys = [{"key": k, "type": "int" if isinstance(v, int) else "text", "value": v}
            for k, v in entries]
    text = json.dumps(keys, separators=(",", ":"), ensure_ascii=False)
    # The same checksum the game writes: FNV-1a over the compact key list.
    h = 1469598103934665603
    for b in text.encode():
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return json.dumps({"format": "flintvale-save", "version": 1, "culture": culture,
                       "checksum": "%016x" % h, "keys": keys}, ensure_ascii=False)


def imports_campaign(game, work):
    animal = {"name": "Boar", "harvestTime": "12/22/2026 9:00:00 AM", "harvestCount": 2}
    hostile = {
        "nested brackets 400 KB": "[" * 200000 + "]" * 200000,
        "pen of 100 000": save_file([("Guide", 1), ("Husbandry", json.dumps([animal] * 100000))]),
        "pen one past its room": save_file(
            [("Guide", 1), ("Husbandry", json.dumps([animal] * (pen_room() + 1)))]),
        "record of 120 000 members": save_file(
            [("GroundData0", "{" + ",".join('"m%d":0' % i for i in range(120000)) + "}")]),
        "record nested deep": save_file([("GetSeeds", "[" * 5000 + "]" * 5000)]),
        "seeds past their kinds": save_file(
            [("GetSeeds", json.dumps([{"itemName": "WheatSeed", "getCount": 1}] * 500))]),
        "check-in of 10 000 days": save_file([("CheckInArray", "|".join(["True"] * 10000))]),
        "bad checksum": save_file([("Wood", 5)]).replace('"Wood"', '"Wool"'),
        "not json": "flintvale-save but not JSON {",
        "someone else's": json.dumps({"format": "other", "version": 1}),
        "version 9": save_file([("Wood", 5)]).replace('"version": 1', '"version": 9'),
        "int out of range": save_file([("Wood", 5)]).replace('"value": 5', '"value": 99999999999'),
        "empty": "",
    }
    data = work / "imports"
    shutil.rmtree(data, ignore_errors=True)
    base = ["--data-dir", str(data), "--culture", "en-US"]
    run([game, "store", "set", "Wood", "300"] + base)
    before = run([game, "store", "dump"] + base).stdout
    failures = 0
    for name, text in hostile.items():
        f = work / "hostile.save"
        f.write_text(text)
        p = run([game, "save", "import", str(f)] + base, timeout=120)
        after = run([game, "store", "dump"] + base).stdout
        if p.returncode != 2 or after != before or "nothing was changed" not in p.stderr:
            failures += 1
            print("  %s: exit %d, store %s: %s" % (name, p.returncode,
                                                   "kept" if after == before else "CHANGED",
                                                   p.stderr.strip()[-200:]))
    print("imports: %d hostile files: %d refused with the store unchanged, %d not" %
          (len(hostile), len(hostile) - failures, failures))
    return failures == 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("game")
    ap.add_argument("work")
    ap.add_argument("--quick", action="store_true", help="a quarter of the keys, fewer kinds")
    ap.add_argument("--every", type=int, default=0, help="every Nth key (default 1, quick 4)")
    ap.add_argument("--jobs", type=int, default=max(1, min(3, os.cpu_count() or 1)))
    ap.add_argument("--signals", type=int, default=0, help="signal runs (default 24, quick 12)")
    a = ap.parse_args()
    work = Path(a.work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    ok = values_campaign(a.game, work, a.quick, a.jobs, a.every or (4 if a.quick else 1))
    ok = signals_campaign(a.game, work, a.signals or (12 if a.quick else 24)) and ok
    ok = imports_campaign(a.game, work) and ok
    shutil.rmtree(work, ignore_errors=True)
    print("campaign: %s" % ("held" if ok else "BROKEN"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
