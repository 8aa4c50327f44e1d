"""How long the first listed solution takes beside finding one in the engines' own order, on
seeded random pictures (30 x 30 at 35 % black by default: many solutions, hard to find): per
puzzle, processor seconds of `--max 2 --count` and of `--max 1`, and their ratio. The pictures
are made here from their seeds, so every run times the same puzzles. It prints figures, it
never fails. Needs nonolist-cli built. Run:
    /usr/bin/python3 bench/first_listed.py [--cli build/nonolist-cli] [--seeds 12]
        [--side 30] [--density 0.35] [--timeout 60]"""

import argparse
import pathlib
import random
import tempfile

from bench_support import NonText, TimedRun

ROOT = pathlib.Path(__file__).resolve().parents[1]


def random_picture(side, density, seed):
    rng = random.Random(seed)
    return NonText([[rng.random() < density for _ in range(side)] for _ in range(side)])


def processor_seconds(command, timeout):
    """Processor seconds of one run (None past the timeout)."""
    seconds, _, killed = TimedRun(command, timeout)
    return None if killed else seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=str(ROOT / "build" / "nonolist-cli"))
    parser.add_argument("--seeds", type=int, default=12)
    parser.add_argument("--side", type=int, default=30)
    parser.add_argument("--density", type=float, default=0.35)
    parser.add_argument("--timeout", type=float, default=60)
    args = parser.parse_args()
    show = lambda seconds: f"{'past':>8}" if seconds is None else f"{seconds:>8.2f}"
    print(f"{'seed':>4} {'find 2 s':>8} {'list 1 s':>8} {'ratio':>6}")
    ratios = []
    with tempfile.TemporaryDirectory() as folder:
        puzzle = pathlib.Path(folder) / "picture.non"
        for seed in range(1, args.seeds + 1):
            puzzle.write_text(random_picture(args.side, args.density, seed))
            find = processor_seconds([args.cli, "--max", "2", "--count", str(puzzle)], args.timeout)
            first = processor_seconds([args.cli, "--max", "1", str(puzzle)], args.timeout)
            ratio = ""
            if find and first:
                ratios.append(first / find)
                ratio = f"{first / find:>6.1f}"
            print(f"{seed:>4} {show(find)} {show(first)} {ratio}")
    if ratios:
        ratios.sort()
        print(f"median ratio {ratios[len(ratios) // 2]:.1f}, "
              f"{sum(r >= 10 for r in ratios)} of {len(ratios)} at 10 or more")


if __name__ == "__main__":
    main()
