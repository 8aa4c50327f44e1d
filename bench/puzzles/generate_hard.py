#!/usr/bin/env python3
"""Writes hard 25 x 25 puzzles of the tournaments' kind: seeded random pictures, each cell black
with probability one half, kept only where line solving the empty grid leaves many cells open.

usage: generate_hard.py [--count N] [--seed S | --seeds S,S...] [--open PERCENT] [FOLDER]

  FOLDER     where the .non files go (default: bench/puzzles/hard25, the set kept in the project)
  --count    how many puzzles to keep (default 24)
  --seed     the first picture's seed; picture i is drawn from seed S + i
  --seeds    exactly these pictures (default: HARD25's, the set kept in bench/puzzles/hard25)
  --open     keep a picture only when line solving leaves at least this percent of the cells
             unknown (default 60)

HARD25 are the 16 pictures that took nonolist-cli longest to decide (--max 2 --count) among
the 3,000 that `--count 3000 --seed 100000` writes; that hunt is how a larger set is made:
write many, time them, keep the slowest.

The same arguments write the same files on every run. A puzzle may have several solutions: line
solving cannot tell, and deciding that is what the set is for. Standard library only.
"""
import argparse
import os
import random

from generate import Runs  # the generator beside this one

HERE = os.path.dirname(os.path.abspath(__file__))
HARD25 = (100273, 101042, 101067, 101102, 101209, 101224, 101765, 101865, 102021, 102497, 103571,
          103639, 103732, 103992, 104178, 104581)
RUN, GAP, UNKNOWN = 1, 2, 3  # a cell's possible values, as bits


def SolveLine(runs, cells):
    """The values each cell of a line can take over every arrangement of `runs` that fits `cells`
    (a list of RUN / GAP / UNKNOWN bits); None when none fits."""
    n, k = len(cells), len(runs)
    # fits[i][j]: the first i cells can hold the first j runs, the last of them ending before i
    # (cell i - 1 a gap or the j-th run's end).
    can_gap = [c & GAP for c in cells]
    gaps_before = [0]
    for c in cells:
        gaps_before.append(gaps_before[-1] + (0 if c & GAP else 1))  # cells that must be runs

    def AllRun(a, b):  # cells a..b-1 can all be runs
        return all(cells[x] & RUN for x in range(a, b))

    fits = [[False] * (k + 1) for _ in range(n + 1)]
    fits[0][0] = True
    for i in range(1, n + 1):
        fits[i][0] = fits[i - 1][0] and can_gap[i - 1]
        for j in range(1, k + 1):
            length = runs[j - 1]
            ok = fits[i - 1][j] and can_gap[i - 1]
            if not ok and i >= length and AllRun(i - length, i):
                start = i - length
                if j == 1:
                    ok = fits[start][0]
                else:
                    ok = start >= 1 and can_gap[start - 1] and fits[start - 1][j - 1]
            fits[i][j] = ok
    if not fits[n][k]:
        return None
    # Walk back over every arrangement, marking what each cell can be.
    can = [0] * n
    reach = [[False] * (k + 1) for _ in range(n + 1)]
    reach[n][k] = True
    for i in range(n, 0, -1):
        for j in range(k, -1, -1):
            if not reach[i][j]:
                continue
            if fits[i - 1][j] and can_gap[i - 1]:
                reach[i - 1][j] = True
                can[i - 1] |= GAP
            if j >= 1:
                length = runs[j - 1]
                start = i - length
                if start >= 0 and AllRun(start, i):
                    if j == 1 and fits[start][0]:
                        reach[start][0] = True
                        for x in range(start, i):
                            can[x] |= RUN
                    elif j > 1 and start >= 1 and can_gap[start - 1] and fits[start - 1][j - 1]:
                        reach[start - 1][j - 1] = True
                        can[start - 1] |= GAP
                        for x in range(start, i):
                            can[x] |= RUN
    return can


def OpenAfterLineSolving(rows, columns):
    """How many cells line solving the empty grid leaves unknown."""
    height, width = len(rows), len(columns)
    grid = [[UNKNOWN] * width for _ in range(height)]
    dirty = [True] * (height + width)
    while any(dirty):
        for line in range(height + width):
            if not dirty[line]:
                continue
            dirty[line] = False
            if line < height:
                cells = grid[line]
                solved = SolveLine(rows[line], cells)
            else:
                x = line - height
                cells = [grid[y][x] for y in range(height)]
                solved = SolveLine(columns[x], cells)
            if solved is None:
                return 0  # cannot happen for the clues of a picture
            for i, value in enumerate(solved):
                if value != cells[i]:
                    if line < height:
                        grid[line][i] = value
                        dirty[height + i] = True
                    else:
                        grid[i][line - height] = value
                        dirty[i] = True
    return sum(cell == UNKNOWN for row in grid for cell in row)


def Write(path, title, rows, columns):
    with open(path, 'w') as out:
        out.write('title "%s"\nby "nonolist bench/puzzles/generate_hard.py"\n'
                  'license "MIT (the nonolist project)"\n' % title)
        out.write('width %d\nheight %d\n\nrows\n' % (len(columns), len(rows)))
        for runs in rows:
            out.write((','.join(map(str, runs)) or '0') + '\n')
        out.write('\ncolumns\n')
        for runs in columns:
            out.write((','.join(map(str, runs)) or '0') + '\n')


def Main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n', 1)[0])
    parser.add_argument('folder', nargs='?', default=os.path.join(HERE, 'hard25'))
    parser.add_argument('--count', type=int, default=24)
    parser.add_argument('--seed', type=int)
    parser.add_argument('--seeds', help='comma-separated seeds')
    parser.add_argument('--open', type=float, default=60.0)
    parser.add_argument('--size', type=int, default=25)
    args = parser.parse_args()
    os.makedirs(args.folder, exist_ok=True)
    n = args.size
    if args.seed is None:
        seeds = [int(x) for x in args.seeds.split(',')] if args.seeds else list(HARD25)
        args.count, args.open = len(seeds), 0
    else:
        seeds = None
    kept, seed = 0, args.seed
    while kept < args.count:
        if seeds is not None:
            seed = seeds[kept]
        rng = random.Random(seed)
        image = [[1 if rng.random() < 0.5 else 0 for _ in range(n)] for _ in range(n)]
        rows = [Runs(row) for row in image]
        columns = [Runs([row[x] for row in image]) for x in range(n)]
        left = OpenAfterLineSolving(rows, columns)
        if 100.0 * left >= args.open * n * n:
            name = 'random-%d-%d' % (n, seed)
            Write(os.path.join(args.folder, name + '.non'),
                  'random %d x %d, seed %d, %d cells open after line solving' % (n, n, seed, left),
                  rows, columns)
            kept += 1
        elif seeds is not None:
            kept += 1
        if seeds is None:
            seed += 1


if __name__ == '__main__':
    Main()
