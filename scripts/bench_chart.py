#!/usr/bin/env python3
"""Draws the event rows of a benchmark run as a bar chart (PNG).

usage: bench_chart.py OUTPUT LOG

LOG is what event_bench printed; its lines "row<TAB>event<TAB>program us<TAB>bare us"
become one pair of bars each: what the program spends on the event beside the
bare window updates that the event causes, with the ratio of the two. ImageMagick
draws the picture. Exits 1 when LOG has no such line or drawing fails.
"""
import os
import subprocess
import sys

FONTS = (
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/wine/fonts/tahoma.ttf",
)
PROGRAM_COLOUR = "#3b6fb6"
BARE_COLOUR = "#b0b0b0"


def rows_of(log):
    rows = []
    for line in log.splitlines():
        parts = line.rstrip("\r").split("\t")
        if len(parts) == 4 and parts[0] == "row":
            try:
                rows.append((parts[1], float(parts[2]), float(parts[3])))
            except ValueError:
                pass
    return rows


def quoted(text):
    return "'" + text.replace("\\", "\\\\").replace("'", "\\'") + "'"


def drawing(rows, width):
    label_w, left, bar_h, gap, top = 260, 10, 14, 14, 46
    scale_w = width - label_w - left - 120
    top_value = max(max(p, b) for _, p, b in rows) or 1.0
    mvg = [
        "font-size 13",
        "fill black",
        f"text {left},20 {quoted('Each event: the program (blue) against the bare window updates (grey)')}",
        f"text {left},36 {quoted('microseconds, medians; the figure at the right is program / bare')}",
    ]
    y = top
    for name, program, bare in rows:
        mvg.append("fill black")
        mvg.append(f"text {left},{y + bar_h + 4} {quoted(name)}")
        for i, (value, colour) in enumerate(((program, PROGRAM_COLOUR), (bare, BARE_COLOUR))):
            y0 = y + i * bar_h
            x1 = label_w + max(1, round(scale_w * value / top_value))
            mvg.append(f"fill {quoted(colour)}")
            mvg.append(f"rectangle {label_w},{y0} {x1},{y0 + bar_h - 2}")
            mvg.append("fill black")
            mvg.append(f"text {x1 + 6},{y0 + bar_h - 3} {quoted(f'{value:.0f}')}")
        ratio = program / bare if bare > 0 else 0.0
        mvg.append(f"text {width - 60},{y + bar_h + 4} {quoted(f'{ratio:.2f}')}")
        y += 2 * bar_h + gap
    return "\n".join(mvg) + "\n", y + 4


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    output, log_path = argv[1:]
    with open(log_path, encoding="utf-8", errors="replace") as f:
        rows = rows_of(f.read())
    if not rows:
        print(f"bench_chart: no event rows in {log_path}", file=sys.stderr)
        return 1
    width = 820
    mvg, height = drawing(rows, width)
    font = next((f for f in FONTS if os.path.exists(f)), None)
    command = ["convert", "-size", f"{width}x{height}", "xc:white"]
    if font:
        command += ["-font", font]
    command += ["-draw", mvg, "-strip", output]
    p = subprocess.run(command, capture_output=True, text=True)
    if p.returncode != 0:
        print(f"bench_chart: convert failed:\n{p.stderr}", file=sys.stderr)
        return 1
    print(f"chart of {len(rows)} event rows: {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
