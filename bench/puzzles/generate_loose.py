#!/usr/bin/env python3
"""Writes bench/puzzles/loose/: large loose puzzles, for what `nonolist-cli --check` costs where
line logic leaves loose regions open (its exact count and the cells that differ).

usage: generate_loose.py [FOLDER]    (default: the folder loose/ beside this script)

Each puzzle is the clues of a picture drawn by a fixed rule and seed, so the files are the same on
every run: a grid of black cells with windows cut into it on a lattice, each place a window with
a given chance; a window is a ring of white cells around SIDE x SIDE seeded random cells (each
black with the given chance). Line logic settles the black grid around the windows; small windows
stay loose each on its own (many independent parts), larger ones tie their neighbours in a row
or column of the lattice together (a few large loose parts). File names:
  windows-N-SIDE-PERCENT-SHARE-SEED   N x N, windows of SIDE, PERCENT black inside, SHARE percent
                                      of the lattice's places a window, from seed SEED
  room-W-H-ROWS-COLUMNS-PERCENT-SEED  W x H, one window of ROWS x COLUMNS near its top left corner:
                                      a single loose part of a few hundred cells with from 1e5 to
                                      about 5e8 solutions, as large pictures with one open region
                                      have
Random pictures at 30 % black (loose everywhere) are in many/. Standard library only.
"""
import os
import random
import sys

from generate import Write  # the generator beside this one

HERE = os.path.dirname(os.path.abspath(__file__))

# (n, side, percent, share, seed): from hundreds of solutions in many small parts to about 4e16
# in a few large ones.
PUZZLES = ((99, 5, 40, 8, 1), (99, 5, 40, 8, 2), (99, 8, 35, 10, 2), (60, 12, 45, 60, 3),
           (80, 12, 50, 40, 3), (99, 15, 45, 40, 1), (99, 15, 45, 40, 2), (99, 15, 45, 40, 3),
           (70, 20, 40, 40, 1))
# (width, height, rows, columns, percent, seed) of the rooms.
ROOMS = ((65, 45, 12, 18, 30, 2), (65, 45, 12, 20, 35, 3), (65, 45, 14, 20, 40, 3),
         (65, 45, 10, 24, 30, 2), (65, 45, 12, 24, 35, 2))


def Windows(n, side, percent, share, seed):
    rng = random.Random(seed)
    image = [[1] * n for _ in range(n)]
    # Each window with its ring takes side + 2 cells, and one black cell parts it from the next.
    for top in range(1, n - side - 2, side + 3):
        for left in range(1, n - side - 2, side + 3):
            if rng.random() * 100 >= share:
                continue
            for y in range(top, top + side + 2):
                for x in range(left, left + side + 2):
                    inside = top < y <= top + side and left < x <= left + side
                    image[y][x] = 1 if inside and rng.random() * 100 < percent else 0
    return image


def Room(width, height, rows, columns, percent, seed):
    rng = random.Random(seed)
    image = [[1] * width for _ in range(height)]
    for y in range(2, rows + 4):
        for x in range(2, columns + 4):
            inside = 2 < y <= rows + 2 and 2 < x <= columns + 2
            image[y][x] = 1 if inside and rng.random() * 100 < percent else 0
    return image


def Main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, 'loose')
    os.makedirs(folder, exist_ok=True)
    for n, side, percent, share, seed in PUZZLES:
        Write(os.path.join(folder, 'windows-%d-%d-%d-%d-%d.non' % (n, side, percent, share, seed)),
              'windows of %d in a black grid, %d%% black, %d%% of the places, seed %d'
              % (side, percent, share, seed), Windows(n, side, percent, share, seed))
    for width, height, rows, columns, percent, seed in ROOMS:
        Write(os.path.join(folder, 'room-%d-%d-%d-%d-%d-%d.non'
                           % (width, height, rows, columns, percent, seed)),
              'a window of %d x %d in a black picture, %d%% black, seed %d'
              % (rows, columns, percent, seed), Room(width, height, rows, columns, percent, seed))


if __name__ == '__main__':
    Main()
