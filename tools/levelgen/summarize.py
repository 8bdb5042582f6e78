#!/usr/bin/env python3
"""Summarises autopilot runs: reads the JSON lines of `hideseek --headless --autoplay` from the
files given (or stdin) and prints wins and losses per map and rule, and the median match length.

    hideseek --headless --autoplay --matches 55 --data-dir "$(mktemp -d)" | python3 tools/levelgen/summarize.py
"""

import json
import statistics
import sys
from collections import defaultdict


def main(paths):
    lines = []
    for f in [open(p, encoding="utf-8") for p in paths] or [sys.stdin]:
        lines += [json.loads(l) for l in f if l.strip().startswith("{")]
    if not lines:
        print("no match lines", file=sys.stderr)
        return 1
    table = defaultdict(lambda: [0, 0, 0, []])  # wins, losses, stalled, seconds
    for m in lines:
        for key in ((m["map"], m["rule"]), (m["map"], "all")):
            t = table[key]
            t[0 if m["outcome"] == "win" else 1] += 1
            t[2] += 1 if m.get("stalled") else 0
            t[3].append(m["seconds"])
    print(f"{'map':>3} {'rule':<9} {'wins':>5} {'losses':>6} {'stalled':>7} {'median s':>8}")
    for (mp, rule), (w, l, s, secs) in sorted(table.items(), key=lambda kv: (kv[0][0], kv[0][1] == "all", kv[0][1])):
        print(f"{mp:>3} {rule:<9} {w:>5} {l:>6} {s:>7} {statistics.median(secs):>8.1f}")
    wins = sum(1 for m in lines if m["outcome"] == "win")
    print(f"all: {wins} of {len(lines)} won, median {statistics.median(m['seconds'] for m in lines):.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
