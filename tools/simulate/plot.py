#!/usr/bin/env python3
"""Plots of balance simulations for a designer: what the village holds, the levels of its
buildings, workers and plots, where its resources came from and went, and how long each
building level took; runs of several seeds draw their median and the band from the lowest to
the highest seed.

    tools/simulate/plot.py --out DIR [--compare] [--pacing README] RUN_DIR [RUN_DIR ...]

Each RUN_DIR is the --out folder of one `flintvale simulate` run (progress.csv, summary.csv,
label.txt). Runs with the same label and policy are seeds of one group. --compare draws the
groups side by side in compare.png; --pacing README rewrites the pacing table between the
markers of that file from the runs (the targets and what the runs measured).
"""
import argparse
import csv
import math
import os
import statistics
import sys

BUILDINGS = ("FarmHouse", "YardHouse", "PenHouse")
WORKERS = ("Planter", "SeekerVitality", "Woodcutter", "Miner")
WORKER_NAMES = {"Planter": "planter", "SeekerVitality": "seeker", "Woodcutter": "woodcutter",
                "Miner": "miner"}
RESOURCES = ("Meat", "Wood", "Stone")
BEGIN = "<!-- pacing: begin -->"
END = "<!-- pacing: end -->"
DAY = 24 * 60


class Run:
    """One run's table, thinned to what the plots need."""

    def __init__(self, folder):
        self.folder = folder
        self.policy = read_text(folder, "policy.txt") or "run"
        self.label = read_text(folder, "label.txt") or self.policy
        self.summary = read_summary(folder)
        self.seed = self.summary.get("seed", "1")
        self.rows = read_rows(folder)
        if not self.rows:
            sys.exit(f"plot: {folder}/progress.csv has no rows")
        self.minutes = [int(r["minute"]) for r in self.rows]

    def column(self, name):
        return [float(r.get(name) or 0) for r in self.rows]

    def plots(self):
        """Sum of the plots' levels (0 while locked), one value a row."""
        names = [k for k in self.rows[0] if k.startswith("Ground") and k.endswith("Level")]
        return [sum(int(r[k]) for k in names) for r in self.rows], 4 * len(names)


def read_text(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return ""
    with open(path) as f:
        return f.read().strip()


def read_summary(folder):
    path = os.path.join(folder, "summary.csv")
    if not os.path.exists(path):
        return {}
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    return rows[0] if rows else {}


def read_rows(folder, every=None):
    """Rows of progress.csv; long runs keep one row in ten minutes (plus the last)."""
    path = os.path.join(folder, "progress.csv")
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        return rows
    step = every or (1 if len(rows) <= 3 * DAY else 10)
    kept = rows[::step]
    if kept[-1] is not rows[-1]:
        kept.append(rows[-1])
    return kept


def groups_of(runs):
    """Runs by (label, policy), in the order they came."""
    groups = {}
    for run in runs:
        groups.setdefault((run.label, run.policy), []).append(run)
    return groups


def group_name(key):
    label, policy = key
    return policy if label in ("", policy) else f"{label} — {policy}"


def time_axis(runs):
    """Game days for runs longer than two days, else game hours: (divisor, unit)."""
    longest = max(r.minutes[-1] for r in runs)
    return (DAY, "game days") if longest > 2 * DAY else (60, "game hours")


def band(runs, values_of):
    """Median, lowest and highest over the seeds on the shortest run's minutes."""
    length = min(len(r.rows) for r in runs)
    series = [values_of(r)[:length] for r in runs]
    xs = runs[0].minutes[:length]
    med = [statistics.median(v[i] for v in series) for i in range(length)]
    low = [min(v[i] for v in series) for i in range(length)]
    high = [max(v[i] for v in series) for i in range(length)]
    return xs, med, low, high


def draw_band(ax, runs, values_of, label, divisor, color=None, step=True, style="-"):
    xs, med, low, high = band(runs, values_of)
    x = [m / divisor for m in xs]
    kind = {"where": "post"} if step else {}
    line = (ax.step if step else ax.plot)(x, med, label=label, color=color, linestyle=style,
                                          **kind)[0]
    if len(runs) > 1:
        ax.fill_between(x, low, high, alpha=0.2, color=line.get_color(),
                        step="post" if step else None)
    return med


def log_axes(ax, top, title, unit, ylabel):
    """A count beside others a thousand times larger: a log scale that still shows zero."""
    ax.set_yscale("symlog", linthresh=100)
    ax.set_ylim(bottom=0, top=top * 2)
    ax.set_title(title)
    ax.set_xlabel(unit)
    ax.set_ylabel(ylabel)
    ax.grid(alpha=0.3)


def integer_levels(ax, top):
    from matplotlib.ticker import MaxNLocator
    ax.yaxis.set_major_locator(MaxNLocator(integer=True))
    ax.set_ylim(bottom=0, top=max(top, 1) * 1.05 + 0.5)


def hours_to_levels(run, building):
    """Game hours at which `building` first stood at each level above 1."""
    reached = {}
    for row in run.rows:
        level = int(row[building])
        for l in range(2, level + 1):
            reached.setdefault(l, int(row["minute"]) / 60.0)
    return reached


# ---------------------------------------------------------------------------------------------
# The pacing table


def number(summary, key):
    value = summary.get(key, "")
    try:
        return float(value)
    except ValueError:
        return None


def figure(runs, key, scale=1.0):
    """(median, low, high, reached, runs) of one summary figure over the seeds; a run that never
    got there counts as later than every other."""
    values = [number(r.summary, key) for r in runs]
    got = sorted(v * scale for v in values if v is not None)
    n = len(values)
    if not got or n // 2 >= len(got):
        return None, (got[0] if got else None), None, len(got), n
    med = got[n // 2] if n % 2 else (got[n // 2 - 1] + got[n // 2]) / 2
    high = got[-1] if len(got) == n else None
    return med, got[0], high, len(got), n


def cell(fig, unit, digits=1):
    med, low, high, reached, n = fig
    if reached == 0:
        return f"not reached ({n} of {n} runs)"
    if med is None:
        return f"not reached in {n - reached} of {n} runs"
    text = f"{med:.{digits}f} {unit}"
    if n > 1:
        top = f"{high:.{digits}f}" if high is not None else "—"
        text += f" ({low:.{digits}f}–{top})"
    if reached < n:
        text += f", {n - reached} of {n} not reached"
    return text


def pacing_table(runs):
    by_policy = {}
    for run in runs:
        by_policy.setdefault(run.policy, []).append(run)
    seeds = max(len(v) for v in by_policy.values())
    hours = {p: max(float(r.summary.get("hours", 0) or 0) for r in v) for p, v in by_policy.items()}

    def row(policy, what, key, target, check, unit, scale=1.0, digits=1):
        if policy not in by_policy:
            return None
        fig = figure(by_policy[policy], key, scale)
        med = fig[0]
        met = "—" if med is None or check is None else ("yes" if check(med) and fig[2] is not None
                                       and check(fig[1]) and check(fig[2]) else
                                       ("median only" if check(med) else "no"))
        return f"| {policy} | {what} | {target} | {cell(fig, unit, digits)} | {met} |"

    day = 1 / 24.0
    lines = [
        f"Measured by `tools/simulate/pacing` over {seeds} seed(s) a policy: the median, then "
        "the lowest and highest seed in brackets; \"met\" says whether every seed meets the "
        "target. Runs stop once every building stands at its top level, at the latest after "
        + ", ".join(f"{p} {h / 24:g} days" for p, h in sorted(hours.items())) + ".",
        "",
        "| Policy | Figure | Target | Measured | Met |",
        "|---|---|---|---|---|",
    ]
    rows = [
        row("casual", "first building level after the tutorial", "firstLevelMinutesAfterTutorial",
            "≤ 10 min", lambda v: v <= 10, "min"),
        row("casual", "last building level", "lastLevelHours", "day 14–21",
            lambda v: 14 <= v <= 21, "days", day),
        row("casual", "visits that buy a level, first two weeks", "buyingShareFirstTwoWeeks",
            "≥ 50 %", lambda v: v >= 50, "%", 100.0, 0),
        row("idle", "last building level", "lastLevelHours", "week 6–9 (day 42–63)",
            lambda v: 42 <= v <= 63, "days", day),
        row("active", "last building level", "lastLevelHours", "day 8–14",
            lambda v: 8 <= v <= 14, "days", day),
        row("active", "first desert trip (seeker level 3)", "firstDesertTripHours",
            "first week", lambda v: v <= 7, "days", day),
        row("active", "first mountain trip (seeker level 6)", "firstMountainTripHours",
            "second week", lambda v: 7 < v <= 14, "days", day),
        row("casual", "first desert trip", "firstDesertTripHours", "—", None, "days", day),
        row("casual", "first mountain trip", "firstMountainTripHours", "—", None, "days", day),
    ]
    lines += [r for r in rows if r]
    # An active player gets ahead of a casual one: more building levels after a few days.
    if "active" in by_policy and "casual" in by_policy:
        for d in (3, 7):
            key = f"buildingLevelsDay{d}"
            a = figure(by_policy["active"], key)
            c = figure(by_policy["casual"], key)
            if a[0] is None or c[0] is None:
                continue
            ahead = "yes" if a[0] > c[0] else "no"
            lines.append(f"| active vs casual | building levels on day {d} | active ahead | "
                         f"active {a[0]:.0f}, casual {c[0]:.0f} | {ahead} |")
    lines.append("")
    lines.append("Where the resources came from (meat + wood + stone, median of the seeds, whole "
                 "run):")
    lines.append("")
    sources = ["offline", "ads", "chest", "yard", "pen", "tasks", "checkin", "tutorial"]
    lines.append("| Policy | " + " | ".join(sources) + " |")
    lines.append("|---|" + "---|" * len(sources))
    for policy in ("idle", "casual", "active"):
        if policy not in by_policy:
            continue
        cells = []
        for s in sources:
            med = figure(by_policy[policy], "in." + s)[0]
            cells.append("—" if med is None else short(med))
        lines.append(f"| {policy} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def short(v):
    for unit, size in (("M", 1e6), ("k", 1e3)):
        if abs(v) >= size:
            return f"{v / size:.1f}{unit}"
    return f"{v:.0f}"


def write_pacing(readme, table):
    with open(readme) as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        sys.exit(f"plot: {readme} has no {BEGIN} … {END} markers for the table")
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(readme, "w") as f:
        f.write(f"{head}{BEGIN}\n{table}\n{END}{tail}")


# ---------------------------------------------------------------------------------------------
# The plots


def plot_resources(plt, groups, out, divisor, unit):
    fig, axes = plt.subplots(len(groups), 1, figsize=(10, 3.4 * len(groups)), squeeze=False)
    for ax, (key, runs) in zip(axes[:, 0], groups.items()):
        top = 1
        for res in RESOURCES:
            med = draw_band(ax, runs, lambda r, c=res: r.column(c), res, divisor)
            top = max(top, max(med))
        # Meat sits beside millions of wood: a log scale keeps both readable.
        log_axes(ax, top, f"Resources held — {group_name(key)}", unit, "items held (log scale)")
        ax.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "resources.png"), dpi=100)
    plt.close(fig)


def plot_levels(plt, groups, out, divisor, unit):
    fig, axes = plt.subplots(len(groups), 3, figsize=(16, 3.4 * len(groups)), squeeze=False)
    for row, (key, runs) in zip(axes, groups.items()):
        ax = row[0]
        top = 1
        for b in BUILDINGS:
            top = max(top, max(draw_band(ax, runs, lambda r, c=b: r.column(c), b, divisor)))
        integer_levels(ax, top)
        ax.set_title(f"Building levels — {group_name(key)}")
        ax.set_ylabel("level")
        ax = row[1]
        for w in WORKERS:
            draw_band(ax, runs, lambda r, c=w: r.column(c + "Level"), WORKER_NAMES[w], divisor)
        integer_levels(ax, 10)
        ax.set_title("Worker levels")
        ax.set_ylabel("level")
        ax = row[2]
        most = runs[0].plots()[1]
        draw_band(ax, runs, lambda r: r.plots()[0], "all plots", divisor)
        integer_levels(ax, most)
        ax.set_title(f"Plot levels, all plots together (at most {most})")
        ax.set_ylabel("sum of plot levels")
        for ax in row:
            ax.set_xlabel(unit)
            ax.grid(alpha=0.3)
            ax.legend(loc="lower right", fontsize="small")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "levels.png"), dpi=100)
    plt.close(fig)


def ledger_columns(run, prefix):
    """Source (or sink) names that booked anything in this run, with their resource columns."""
    names = []
    last = run.rows[-1]
    for k in last:
        if not k.startswith(prefix):
            continue
        name = k[len(prefix):].rsplit(".", 1)[0]
        if name not in names:
            names.append(name)
    return [n for n in names
            if sum(float(last.get(f"{prefix}{n}.{kind}") or 0) for kind in ("meat", "wood", "stone")) > 0]


def plot_ledger(plt, groups, out, divisor, unit):
    # A source keeps its colour in every panel: ten distinct colours, then the same dashed, in
    # the order the table's columns name them.
    palette = plt.get_cmap("tab10").colors
    header = list(next(iter(groups.values()))[0].rows[-1])
    def look(prefix, name):
        names = []
        for k in header:
            if k.startswith(prefix):
                n = k[len(prefix):].rsplit(".", 1)[0]
                if n not in names:
                    names.append(n)
        i = names.index(name) if name in names else 0
        return palette[i % len(palette)], "-" if i < len(palette) else "--"
    fig, axes = plt.subplots(len(groups), 2, figsize=(16, 3.6 * len(groups)), squeeze=False)
    for row, (key, runs) in zip(axes, groups.items()):
        for ax, prefix, title in ((row[0], "in.", "Income by source"),
                                  (row[1], "out.", "Spending by sink")):
            names = ledger_columns(runs[0], prefix)
            top = 1
            for n in names:
                def total(r, n=n):
                    cols = [r.column(f"{prefix}{n}.{k}") for k in ("meat", "wood", "stone")]
                    return [a + b + c for a, b, c in zip(*cols)]
                color, style = look(prefix, n)
                top = max(top, max(draw_band(ax, runs, total, n, divisor, color, style=style)))
            if not names:
                ax.text(0.5, 0.5, "nothing booked", ha="center", va="center",
                        transform=ax.transAxes)
            log_axes(ax, top, f"{title} — {group_name(key)}", unit,
                     "meat + wood + stone so far (log scale)")
            if names:
                ax.legend(loc="upper left", fontsize="small", ncol=2)
    fig.tight_layout()
    fig.savefig(os.path.join(out, "income.png"), dpi=100)
    plt.close(fig)


def plot_time_to_level(plt, groups, out):
    fig, axes = plt.subplots(1, len(BUILDINGS), figsize=(6 * len(BUILDINGS), 4.2), squeeze=False)
    longest = max(r.minutes[-1] for runs in groups.values() for r in runs)
    divisor, unit = (24.0, "game days") if longest > 2 * DAY else (1.0, "game hours")
    width = 0.8 / max(1, len(groups))
    for ax, building in zip(axes[0], BUILDINGS):
        drawn = False
        top_level = 2
        for i, (key, runs) in enumerate(groups.items()):
            reached = [hours_to_levels(r, building) for r in runs]
            levels = sorted({l for r in reached for l in r})
            # A level counts when every seed reached it; the bar is the median, the whisker the
            # lowest and highest seed.
            levels = [l for l in levels if all(l in r for r in reached)]
            if not levels:
                continue
            drawn = True
            top_level = max(top_level, levels[-1])
            med = [statistics.median(r[l] for r in reached) / divisor for l in levels]
            lows = [min(r[l] for r in reached) / divisor for l in levels]
            highs = [max(r[l] for r in reached) / divisor for l in levels]
            if levels[-1] > 20:
                # A long ladder reads as a line: bars would be hairs.
                line = ax.plot(levels, med, label=group_name(key))[0]
                if len(runs) > 1:
                    ax.fill_between(levels, lows, highs, alpha=0.2, color=line.get_color())
                continue
            ax.bar([l + (i - (len(groups) - 1) / 2) * width for l in levels], med, width=width,
                   yerr=[[m - lo for m, lo in zip(med, lows)], [hi - m for m, hi in zip(med, highs)]]
                   if len(runs) > 1 else None, capsize=2, label=group_name(key))
        if not drawn:
            ax.text(0.5, 0.5, "no level bought", ha="center", va="center", transform=ax.transAxes)
        from matplotlib.ticker import MaxNLocator
        ax.xaxis.set_major_locator(MaxNLocator(integer=True))
        ax.set_xlim(1.5, top_level + 0.5)
        ax.set_title(f"{building}: time to each level")
        ax.set_xlabel("level")
        ax.set_ylabel(unit)
        ax.grid(axis="y", alpha=0.3)
        if drawn:
            ax.legend(fontsize="small")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "time-to-level.png"), dpi=100)
    plt.close(fig)


def plot_compare(plt, groups, out, divisor, unit):
    """The two content folders side by side, a row a policy: building levels and meat."""
    labels = []
    for label, _ in groups:
        if label not in labels:
            labels.append(label)
    policies = []
    for _, policy in groups:
        if policy not in policies:
            policies.append(policy)
    fig, axes = plt.subplots(len(policies), 2, figsize=(14, 3.6 * len(policies)), squeeze=False)
    for row, policy in zip(axes, policies):
        top = 1
        for label in labels:
            runs = groups.get((label, policy))
            if not runs:
                continue
            def levels(r):
                cols = [r.column(b) for b in BUILDINGS]
                return [sum(v) for v in zip(*cols)]
            top = max(top, max(draw_band(row[0], runs, levels, label, divisor)))
            draw_band(row[1], runs, lambda r: r.column("Meat"), label, divisor)
        integer_levels(row[0], top)
        row[0].set_title(f"All building levels together — {policy}")
        row[0].set_ylabel("sum of building levels")
        row[1].set_yscale("symlog", linthresh=100)
        row[1].set_title(f"Meat held — {policy}")
        row[1].set_ylabel("meat (log scale)")
        for ax in row:
            ax.set_xlabel(unit)
            ax.grid(alpha=0.3)
            ax.legend(loc="lower right")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "compare.png"), dpi=100)
    plt.close(fig)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder for the PNGs")
    parser.add_argument("--pacing", help="README whose pacing table to rewrite")
    parser.add_argument("--compare", action="store_true", help="draw the groups side by side")
    parser.add_argument("runs", nargs="+", help="folders of simulate runs")
    args = parser.parse_args()
    runs = [Run(folder) for folder in args.runs]

    if args.pacing:
        write_pacing(args.pacing, pacing_table(runs))

    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    os.makedirs(args.out, exist_ok=True)
    groups = groups_of(runs)
    divisor, unit = time_axis(runs)
    plot_resources(plt, groups, args.out, divisor, unit)
    plot_levels(plt, groups, args.out, divisor, unit)
    plot_ledger(plt, groups, args.out, divisor, unit)
    plot_time_to_level(plt, groups, args.out)
    if args.compare:
        plot_compare(plt, groups, args.out, divisor, unit)


if __name__ == "__main__":
    main()
