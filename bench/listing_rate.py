"""How fast nonolist-cli writes a listing, beside how fast cat copies a file of the same size
(both to /dev/null, best of a few runs; it prints figures, it never fails). The listing is the
product: every clue "1" at 10 x 10 (3,628,800 solutions, 1.2 GB) is the long one, and other
sizes go through the other search and the same writer. Needs nonolist-cli built. Run:
    /usr/bin/python3 bench/listing_rate.py [--cli build/nonolist-cli] [--runs 3]"""

import argparse
import os
import pathlib
import resource
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
MANY = ROOT / "bench" / "puzzles" / "many"

# (name, the puzzle's text, options)
PUZZLES = [
    ('every clue "1", 10 x 10', "1\n" * 20, []),
    ('every clue "1", 8 x 8', (MANY / "ones-8.non").read_text(), []),
    ('every clue "1", 12 x 12, first 1,000,000', (MANY / "ones-12.non").read_text(),
     ["--max", "1000000"]),
]


def processor_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def best_seconds(command, runs, stdin_path=None):
    """The shortest processor time (user + system) of the command over the runs, its output
    thrown away: on a shared machine the clock also counts other programs' turns."""
    best = None
    for _ in range(runs):
        before = processor_seconds()
        with open(stdin_path or os.devnull, "rb") as stdin:
            subprocess.run(command, stdin=stdin, stdout=subprocess.DEVNULL, check=True)
        spent = processor_seconds() - before
        best = spent if best is None else min(best, spent)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=str(ROOT / "build" / "nonolist-cli"))
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    print(f"{'puzzle':44} {'bytes':>14} {'listing s':>10} {'GB/s':>6} {'cat s':>7} "
          f"{'GB/s':>6} {'listing/cat':>11}")
    with tempfile.TemporaryDirectory() as folder:
        puzzle = pathlib.Path(folder) / "puzzle"
        listing = pathlib.Path(folder) / "listing"
        for name, text, options in PUZZLES:
            puzzle.write_text(text)
            command = [args.cli, *options, str(puzzle)]
            with open(listing, "wb") as out:
                subprocess.run(command, stdout=out, check=True)
            size = listing.stat().st_size
            ours = best_seconds(command, args.runs)
            cat = best_seconds(["cat", str(listing)], args.runs)
            listing.unlink()
            print(f"{name:44} {size:>14,} {ours:>10.3f} {size / ours / 1e9:>6.2f} {cat:>7.3f} "
                  f"{size / cat / 1e9:>6.2f} {ours / cat:>11.2f}")


if __name__ == "__main__":
    main()
