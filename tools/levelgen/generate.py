#!/usr/bin/env python3
"""Writes assets/Resources/Mission_<id>.json for every map and checks each one.

    python3 tools/levelgen/generate.py            # check and write all maps
    python3 tools/levelgen/generate.py --check    # check only, write nothing

Exits with 1 and the list of problems when a map fails its checks; nothing is written then.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from maps import house, school, supermarket, park  # noqa: E402

MAPS = [house, school, supermarket, park]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="check the maps without writing them")
    parser.add_argument("--assets", default=os.path.normpath(os.path.join(HERE, "..", "..", "assets")))
    args = parser.parse_args()

    levels = [m.build() for m in MAPS]
    failed = False
    for lv in levels:
        problems = lv.check()
        print(lv.summary())
        for p in problems:
            print(f"  {lv.name}: {p}")
        failed = failed or bool(problems)
    if failed:
        print("not written: fix the problems above", file=sys.stderr)
        return 1
    if not args.check:
        for lv in levels:
            print("wrote", os.path.relpath(lv.write(args.assets)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
