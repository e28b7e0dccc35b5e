#!/usr/bin/env python3
"""Plots of balance simulations: resources over time, building levels over time, and the game
hours each policy took to reach each building level, side by side.

    tools/simulate/plot.py --out DIR RUN_DIR [RUN_DIR ...]

Each RUN_DIR is the --out folder of one `flintvale simulate` run (its progress.csv). With
--pacing README the table between the pacing markers of that file is rewritten from the runs.
"""
import argparse
import csv
import os
import sys

BUILDINGS = ("FarmHouse", "YardHouse", "PenHouse")
RESOURCES = ("Meat", "Wood", "Stone")
BEGIN = "<!-- pacing: begin -->"
END = "<!-- pacing: end -->"


def read_run(folder):
    with open(os.path.join(folder, "progress.csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        sys.exit(f"plot: {folder}/progress.csv has no rows")
    policy = "run"
    summary = os.path.join(folder, "policy.txt")
    if os.path.exists(summary):
        with open(summary) as f:
            policy = f.read().strip() or policy
    return policy, rows


def hours_to_levels(rows, building):
    """Game hours at which `building` first stood at each level above 1."""
    reached = {}
    for row in rows:
        level = int(row[building])
        for l in range(2, level + 1):
            reached.setdefault(l, int(row["minute"]) / 60.0)
    return reached


def clock(hours):
    minutes = round(hours * 60)
    return f"{minutes // 60}:{minutes % 60:02d}"


def pacing_table(runs):
    top = max((max(hours_to_levels(rows, b) or {1: 0}) for _, rows in runs for b in BUILDINGS),
              default=1)
    levels = list(range(2, max(top, 2) + 1))
    hours = max(int(rows[-1]["minute"]) for _, rows in runs) / 60.0
    lines = [f"Game time (h:mm) to each building level in a {hours:g}-hour run (— not reached):",
             "",
             "| Building | Policy | " + " | ".join(f"→{l}" for l in levels) + " |",
             "|---|---|" + "---|" * len(levels)]
    for b in BUILDINGS:
        for policy, rows in runs:
            reached = hours_to_levels(rows, b)
            cells = [clock(reached[l]) if l in reached else "—" for l in levels]
            lines.append(f"| {b} | {policy} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def write_pacing(readme, table):
    with open(readme) as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        sys.exit(f"plot: {readme} has no {BEGIN} … {END} markers for the table")
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(readme, "w") as f:
        f.write(f"{head}{BEGIN}\n{table}\n{END}{tail}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder for the PNGs")
    parser.add_argument("--pacing", help="README whose pacing table to rewrite")
    parser.add_argument("runs", nargs="+", help="folders of simulate runs")
    args = parser.parse_args()
    runs = [read_run(folder) for folder in args.runs]

    if args.pacing:
        write_pacing(args.pacing, pacing_table(runs))

    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    os.makedirs(args.out, exist_ok=True)
    from matplotlib.ticker import MaxNLocator

    # Levels rise from the lower left, so their legend keeps to the lower right.
    for name, columns, title, corner in (("resources", RESOURCES, "Resources held", "upper left"),
                                         ("levels", BUILDINGS, "Building levels", "lower right")):
        fig, axes = plt.subplots(len(runs), 1, figsize=(9, 3.2 * len(runs)), squeeze=False)
        for ax, (policy, rows) in zip(axes[:, 0], runs):
            hours = [int(r["minute"]) / 60.0 for r in rows]
            for column in columns:
                ax.step(hours, [int(r[column]) for r in rows], where="post", label=column)
            ax.set_title(f"{title} — {policy}")
            ax.set_xlabel("game hours")
            ax.grid(alpha=0.3)
            ax.legend(loc=corner)
            if name == "levels":
                ax.yaxis.set_major_locator(MaxNLocator(integer=True))
        fig.tight_layout()
        fig.savefig(os.path.join(args.out, f"{name}.png"), dpi=110)
        plt.close(fig)

    fig, axes = plt.subplots(1, len(BUILDINGS), figsize=(5 * len(BUILDINGS), 4), squeeze=False)
    width = 0.8 / len(runs)
    for ax, building in zip(axes[0], BUILDINGS):
        for i, (policy, rows) in enumerate(runs):
            reached = hours_to_levels(rows, building)
            levels = sorted(reached)
            ax.bar([l + (i - (len(runs) - 1) / 2) * width for l in levels],
                   [reached[l] for l in levels], width=width, label=policy)
        ax.set_title(f"{building}: hours to each level")
        ax.set_xlabel("level")
        ax.set_ylabel("game hours")
        ax.grid(axis="y", alpha=0.3)
        ax.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(args.out, "time-to-level.png"), dpi=110)
    plt.close(fig)


if __name__ == "__main__":
    main()
