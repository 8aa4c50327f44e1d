"""How fast nonolist-cli writes a listing, beside how fast cat copies a file of the same bytes, in
the same run (it prints figures, it never fails). The listing is the product: every clue "1" at
10 x 10 (3,628,800 solutions, 1.2 GB) is the long one, and other sizes go through the other search
and the same writer. The programs take turns, run after run, each pinned with taskset: ours on
--pin (two cores: a long listing is written on a thread of its own), cat on the first of them;
the rate is the bytes over the best time by the clock, and the processor time (user + system,
best run) is given beside it. Output goes to /dev/null, or through a pipe into a reader (`cat` on
--reader-pin) that copies it to /dev/null, as `nonolist-cli FILE | less` would. Needs nonolist-cli
built. Run:
    /usr/bin/python3 bench/listing_rate.py [--cli build/nonolist-cli] [--before OLD_CLI]
        [--runs 5] [--pin 2,3] [--reader-pin 4] [--to null,pipe]"""

import argparse
import os
import pathlib
import subprocess
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[1]
MANY = ROOT / "bench" / "puzzles" / "many"

# (name, the puzzle's text, options)
PUZZLES = [
    ('every clue "1", 10 x 10', "1\n" * 20, []),
    ('every clue "1", 8 x 8', (MANY / "ones-8.non").read_text(), []),
    ('every clue "1", 12 x 12, first 1,000,000', (MANY / "ones-12.non").read_text(),
     ["--max", "1000000"]),
]


def timed(command, pin, to, reader_pin):
    """(seconds by the clock, processor seconds) of one run of command pinned to pin, its output
    to /dev/null or through a pipe into a reader; the reader's processor time is not counted."""
    pinned = ["taskset", "-c", pin, *command]
    start = time.perf_counter()
    with open(os.devnull, "rb") as stdin, open(os.devnull, "wb") as null:
        if to == "null":
            program = subprocess.Popen(pinned, stdin=stdin, stdout=null)
            reader = None
        else:
            program = subprocess.Popen(pinned, stdin=stdin, stdout=subprocess.PIPE)
            reader = subprocess.Popen(["taskset", "-c", reader_pin, "cat"], stdin=program.stdout,
                                      stdout=null)
            program.stdout.close()
        _, status, usage = os.wait4(program.pid, 0)
        program.returncode = os.waitstatus_to_exitcode(status)
        if reader is not None:
            reader.wait()
    seconds = time.perf_counter() - start
    if program.returncode != 0:
        raise SystemExit(f"{' '.join(command)} ended with status {program.returncode}")
    return seconds, usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=str(ROOT / "build" / "nonolist-cli"))
    parser.add_argument("--before", help="another nonolist-cli, timed in turn with --cli")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--pin", default="2,3", help="cores for the listing; cat gets the first")
    parser.add_argument("--reader-pin", default="4", help="the core of the pipe's reader")
    parser.add_argument("--to", default="null,pipe", help="null, pipe or both (null,pipe)")
    args = parser.parse_args()
    cat_pin = args.pin.split(",")[0].split("-")[0]
    targets = args.to.split(",")

    programs = [("ours", args.cli, args.pin)]
    if args.before:
        programs.append(("before", args.before, args.pin))
    print(f"nonolist-cli on cores {args.pin}, cat on core {cat_pin}, pipe reader on core "
          f"{args.reader_pin}; best of {args.runs} runs, taking turns")
    header = (f"{'puzzle':42} {'to':4} {'bytes':>14} {'ours s':>7} {'GB/s':>5} {'cat s':>6} "
              f"{'GB/s':>5} {'ours/cat':>8} {'cpu s':>6} {'cat cpu':>7}")
    if args.before:
        header += f" {'before s':>8} {'before/ours':>11}"
    print(header)
    with tempfile.TemporaryDirectory() as folder:
        puzzle = pathlib.Path(folder) / "puzzle"
        listing = pathlib.Path(folder) / "listing"
        for name, text, options in PUZZLES:
            puzzle.write_text(text)
            with open(listing, "wb") as out:
                subprocess.run([args.cli, *options, str(puzzle)], stdout=out, check=True)
            size = listing.stat().st_size
            if args.before:
                same = subprocess.run(f"'{args.before}' {' '.join(options)} '{puzzle}' | "
                                      f"cmp -s - '{listing}'", shell=True).returncode == 0
                if not same:
                    print(f"{name}: the two programs' listings differ")
            commands = [(label, [cli, *options, str(puzzle)], pin) for label, cli, pin in programs]
            commands.append(("cat", ["cat", str(listing)], cat_pin))
            for to in targets:
                best = {}
                for run in range(args.runs):
                    turn = run % len(commands)  # who goes first changes from run to run
                    for label, command, pin in commands[turn:] + commands[:turn]:
                        seconds, cpu = timed(command, pin, to, args.reader_pin)
                        old = best.get(label, (seconds, cpu))
                        best[label] = (min(old[0], seconds), min(old[1], cpu))
                ours, ours_cpu = best["ours"]
                cat, cat_cpu = best["cat"]
                line = (f"{name:42} {to:4} {size:>14,} {ours:>7.3f} {size / ours / 1e9:>5.2f} "
                        f"{cat:>6.3f} {size / cat / 1e9:>5.2f} {ours / cat:>8.2f} "
                        f"{ours_cpu:>6.3f} {cat_cpu:>7.3f}")
                if args.before:
                    before = best["before"][0]
                    line += f" {before:>8.3f} {before / ours:>11.2f}"
                print(line, flush=True)
            listing.unlink()


if __name__ == "__main__":
    main()
