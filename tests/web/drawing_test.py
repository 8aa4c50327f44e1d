"""Drawing mode and the core's checks on the page, in a real browser (Debian's chromium,
headless): designs drawn with the pointer, their clues, verdict, count and the cells that differ
between solutions, held against every solution nonolist-cli lists for the same picture; a long
check ended by a change and by Stop checking; the cells that differ on a listing's pictures; and
the report of a pasted or opened file against nonolist-cli --check. Needs the page and the
command line built, as page_test.py does. Writes screenshots to build-web/screenshots/."""

import pathlib
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import page_support
from page_support import Page, cli_solutions, differing_picture

EXAMPLES = page_support.SOURCE_DIR / "examples"

# Designs drawn on a blank grid of their size, rows of '#' for a cell drawn.
DESIGNS = {
    "worked_unique": (EXAMPLES / "worked-picture.txt").read_text().split(),
    "two_solutions": ["##....", "#..#..", "..##.#", ".#...#"],
    "48_solutions": [".#..#", "#..#.", "..#..", "#...#", ".#.#."],
}


def clue_boxes(design):
    """The boxes' texts for a design's clues: rows then columns, runs joined by commas."""
    def runs(cells):
        return ",".join(str(len(run)) for run in "".join(cells).split(".") if run) or "0"
    return [runs(row) for row in design] + [runs(column) for column in zip(*design)]


def shown(design, differing):
    """The grid as the page must show it (read_picture's symbols): the design, with the cells
    that differ between solutions marked."""
    marks = {("#", "?"): "@", (".", "?"): "?"}
    return ["".join(marks.get(pair, pair[0]) for pair in zip(row, mark))
            for row, mark in zip(design, differing)]


def verdict(design, solutions, differing):
    """What the page must say of a design: the verdict and, for one solution, the difficulty
    nonolist-cli --check gives it; else the number of solutions and of the cells that differ."""
    if len(solutions) == 1:
        report = subprocess.run([str(page_support.CLI), "--check", "-"], capture_output=True,
                                input="\n".join(design) + "\n", text=True, check=True).stdout
        difficulty = next(line for line in report.splitlines() if line.startswith("difficulty: "))
        return f"unique: the clues allow this drawing only; {difficulty}"
    count = sum(row.count("?") for row in differing)
    return f"{len(solutions)} solutions; {count} cells differ between solutions (?)"


class DrawingTest(page_support.PageTestCase):

    def test_drawn_designs(self):
        for name, design in DESIGNS.items():
            with self.subTest(name):
                self.page = Page(self.driver, self.site.address)
                self.page.set_size(len(design[0]), len(design))
                self.page.start_drawing()
                self.page.draw(design)
                self.page.wait_for_drawing("checked")
                solutions = cli_solutions("\n".join(design) + "\n")
                differing = differing_picture(solutions)
                self.assertEqual(self.page.read_drawing(), shown(design, differing))
                self.assertEqual(self.page.drawing_verdict(), verdict(design, solutions, differing))
                boxes = [self.page.element(f"Edit{k + 1}").get_attribute("value")
                         for k in range(len(design) + len(design[0]))]
                self.assertEqual(boxes, clue_boxes(design))
                self.page.screenshot(f"drawing-{name}.png")

    def test_a_long_check_ends_with_a_change_or_stop(self):
        # A diagonal drawn in one drag on 25 x 25: every clue "1", 25! solutions, every cell
        # differs. The verdict and the cells that differ come first, then the count goes on.
        side = 25
        self.page.set_size(side, side)
        self.page.start_drawing()
        diagonal = ["".join("#" if r == c else "." for c in range(side)) for r in range(side)]
        counting = ("at least 2 solutions; 625 cells differ between solutions (?); counting…")
        self.page.drag((0, 0), (side - 1, side - 1))
        self.page.wait.until(lambda d: self.page.drawing_verdict() == counting)
        self.assertEqual(self.page.read_drawing(), shown(diagonal, ["?" * side] * side))
        # The report so far: its parts before the count, as nonolist-cli --check writes them.
        report = self.page.element("DrawingReport").text.splitlines()
        self.assertEqual(report[:2], [f"size: {side} x {side}", "verdict: several solutions"])
        self.assertIn(f"cells that differ between solutions: {side * side} of {side * side}", report)
        self.page.screenshot("drawing-counting.png")

        # A change ends the check: the design as it is now is checked at once.
        self.page.element("ClearDrawing").click()
        self.page.wait_for_drawing("checked")
        self.assertEqual(self.page.drawing_verdict(),
                         "unique: the clues allow this drawing only; difficulty: line logic")
        self.assertEqual(self.page.read_drawing(), ["." * side] * side)

        # Stop checking ends it too, and keeps what was found.
        self.page.drag((0, 0), (side - 1, side - 1))
        self.page.wait.until(lambda d: self.page.drawing_verdict() == counting)
        self.page.element("StopCheck").click()
        self.assertEqual(self.page.drawing_state(), "stopped")
        self.assertEqual(self.page.drawing_verdict(),
                         "Stopped: at least 2 solutions; 625 cells differ between solutions (?).")

    def test_draw_takes_the_listed_puzzles_picture(self):
        # A puzzle opened and listed, then Draw ticked: the drawing is the puzzle's first
        # solution and the verdict is that of the listing's clues, not of a blank grid.
        content = (EXAMPLES / "loose.non").read_text()
        self.page.solve_pasted(content)
        self.page.start_drawing()
        self.page.wait_for_drawing("checked")
        solutions = cli_solutions(content)
        differing = differing_picture(solutions)
        self.assertEqual(self.page.read_drawing(), shown(solutions[0], differing))
        self.assertEqual(self.page.drawing_verdict(),
                         verdict(solutions[0], solutions, differing))

        # Clues typed by hand are not replaced without asking: keeping them leaves Draw.
        self.page.element("DrawMode").click()
        self.page.type_clues(["1", "1", *["0"] * 8, "1", "1", *["0"] * 8])
        self.page.element("DrawMode").click()
        self.assertTrue(self.page.element("ReplaceClues").is_displayed())
        self.page.element("KeepClues").click()
        self.assertFalse(self.page.element("DrawMode").is_selected())
        self.assertFalse(self.page.element("Drawing").is_displayed())
        self.assertEqual(self.page.element("Edit1").get_attribute("value"), "1")
        # Replacing them gives the drawing's clues to the boxes.
        self.page.element("DrawMode").click()
        self.page.element("ReplaceWithDrawing").click()
        self.page.wait_for_drawing("checked")
        self.assertEqual(self.page.read_drawing(), shown(solutions[0], differing))
        self.assertEqual(self.page.element("Edit1").get_attribute("value"), "3,1,1")

        # A puzzle listed while drawing: the drawing is its goal line's picture when that is a
        # solution of its clues, else its first solution.
        def goal(picture):
            return 'goal "' + "".join(picture).replace("#", "1").replace(".", "0") + '"\n'
        cases = {"goal_not_a_solution": (goal(["." * 10] * 10), solutions[0]),
                 "goal_a_solution": (goal(solutions[1]), solutions[1])}
        for name, (line, drawn) in cases.items():
            with self.subTest(name):
                self.page.solve_pasted(content + line)
                self.page.wait_for_drawing("checked")
                self.assertEqual(self.page.read_drawing(), shown(drawn, differing))

    def test_the_drawing_lasts(self):
        design = DESIGNS["two_solutions"]
        width, height = len(design[0]), len(design)
        blank = ["." * width] * height
        self.page.set_size(width, height)
        self.page.start_drawing()
        self.page.draw(design)
        self.page.wait_for_drawing("checked")
        solutions = cli_solutions("\n".join(design) + "\n")
        marked = shown(design, differing_picture(solutions))

        def plain():
            return [row.replace("@", "#").replace("?", ".") for row in self.page.read_drawing()]

        def keys(*pressed):
            chain = ActionChains(self.driver).key_down(Keys.CONTROL)
            chain = chain.key_down(Keys.SHIFT) if Keys.SHIFT in pressed else chain
            chain.send_keys(pressed[-1])
            chain = chain.key_up(Keys.SHIFT) if Keys.SHIFT in pressed else chain
            chain.key_up(Keys.CONTROL).perform()

        # Undo takes back one drag at a time, redo brings it back: buttons and keys.
        without_last = [*design[:3], ".#...."]
        self.page.element("Undo").click()
        self.assertEqual(plain(), without_last)
        keys("z")
        self.assertEqual(plain(), [*design[:3], "......"])
        self.page.element("Redo").click()
        keys("y")
        self.assertEqual(plain(), design)
        keys(Keys.SHIFT, "z")  # nothing left to redo
        self.assertEqual(plain(), design)
        # A smaller page crops the drawing; undo brings back its size and its cells.
        self.page.set_size(3, 3)
        self.assertEqual(plain(), [row[:3] for row in design[:3]])
        keys("z")
        keys("z")
        self.assertEqual(self.page.element("Width").get_attribute("value"), str(width))
        self.assertEqual(plain(), design)

        # Kept in the browser: a reload brings back the drawing, Draw ticked, its clues boxed.
        self.driver.refresh()
        self.page.wait.until(lambda d: d.find_elements(By.ID, f"Edit{width + height}"))
        self.page.wait_for_drawing("checked")
        self.assertTrue(self.page.element("DrawMode").is_selected())
        self.assertEqual(self.page.read_drawing(), marked)
        self.assertEqual([self.page.element(f"Edit{k + 1}").get_attribute("value")
                          for k in range(width + height)], clue_boxes(design))

        # Saved as files that nonolist-cli reads as the same puzzle.
        goal = "".join(design).replace("#", "1").replace(".", "0")
        name, non = self.page.saved_file("SaveNon")
        self.assertEqual((name, non.splitlines()[-1]), ("drawing.non", f'goal "{goal}"'))
        self.assertEqual(self.page.saved_file("SavePicture"),
                         ["drawing.txt", "\n".join(design) + "\n"])
        name, pbm = self.page.saved_file("SavePbm")
        self.assertEqual(pbm.splitlines()[:2], ["P1", f"{width} {height}"])
        for text in (non, pbm):
            self.assertEqual(cli_solutions(text), solutions)
        # The clue sheet: an SVG image with the clues, rows then columns.
        name, svg = self.page.saved_file("SaveClueSheet")
        texts = [text.text for text in ElementTree.fromstring(svg).iter(
            "{http://www.w3.org/2000/svg}text")]
        boxes = clue_boxes(design)
        self.assertEqual(texts, [box.replace(",", " ") for box in boxes[:height]] +
                         [n for box in boxes[height:] for n in box.split(",")])
        self.assertEqual(self.page.ruler("#DrawingGrid", width, height, before=False), [[5], []])
        self.page.screenshot("drawing-lasts.png")

        # Clear, then undo: nothing is lost.
        self.page.element("ClearDrawing").click()
        self.assertEqual(plain(), blank)
        self.page.element("Undo").click()
        self.assertEqual(plain(), design)

    def test_suggest_a_fix(self):
        # Each suggestion, applied here to the design, leaves clues with one solution by
        # nonolist-cli's count; clicking one applies it, and undo takes it back.
        design = DESIGNS["48_solutions"]
        width, height = len(design[0]), len(design)
        self.page.set_size(width, height)
        self.page.start_drawing()
        self.page.draw(design)
        self.page.wait_for_drawing("checked")
        self.page.element("SuggestFix").click()
        listed = self.page.element("Suggestions")
        self.page.wait.until(lambda d: listed.get_attribute("data-state") == "done")
        buttons = listed.find_elements(By.CSS_SELECTOR, "button.suggestion")
        self.assertGreater(len(buttons), 0)
        changed = []
        for button in buttons:
            cells = [int(cell) for cell in button.get_attribute("data-cells").split()]
            flipped = [list(row) for row in design]
            for cell in cells:
                r, c = divmod(cell, width)
                flipped[r][c] = "." if flipped[r][c] == "#" else "#"
            changed.append(["".join(row) for row in flipped])
            if "unique" in button.text:
                self.assertEqual(page_support.cli_count("\n".join(changed[-1]) + "\n"), 1)
        self.assertIn("unique", buttons[0].text)
        self.page.screenshot("drawing-suggestions.png")
        buttons[0].click()
        self.page.wait_for_drawing("checked")
        self.assertEqual(self.page.read_drawing(), changed[0])
        self.assertTrue(self.page.drawing_verdict().startswith(
            "unique: the clues allow this drawing only"))
        self.assertFalse(listed.is_displayed())  # they were the last design's
        self.page.element("Undo").click()
        self.page.wait_for_drawing("checked")
        self.assertEqual(self.page.read_drawing(), shown(design, differing_picture(
            cli_solutions("\n".join(design) + "\n"))))

    def test_listing_pictures_show_the_cells_that_differ(self):
        design = DESIGNS["48_solutions"]
        texts = clue_boxes(design)
        self.page.set_size(len(design[0]), len(design))
        self.page.type_clues(texts)
        self.page.choose_view("both")
        self.page.click_go()
        solutions = cli_solutions("\n".join(design) + "\n")
        differing = differing_picture(solutions)
        memo = self.page.element("Memo1")
        self.page.wait.until(lambda d: memo.get_attribute("data-differing") == "shown")
        for k in (0, 1):
            with self.subTest(solution=k + 1):
                self.assertEqual(
                    self.page.read_picture(f"#Memo1 canvas[data-solution='{k}']", len(design[0]),
                                           len(design)),
                    shown(solutions[k], differing))
        self.page.screenshot("listing-differing.png")

    def test_check_report_of_a_file(self):
        # The report nonolist-cli --check writes for the same bytes, with the file's name.
        cases = {"worked.non": (EXAMPLES / "worked.non").read_bytes(),
                 "loose.non": (EXAMPLES / "loose.non").read_bytes(),
                 "worked-raw.pbm": (EXAMPLES / "worked-raw.pbm").read_bytes(),
                 "refused_row3.non":
                     (page_support.SOURCE_DIR / "tests/data/refused_row3.non").read_bytes()}
        self.page.paste("")  # opens the panel
        self.page.element("CheckSteps").click()
        with tempfile.TemporaryDirectory() as folder:
            for name, content in cases.items():
                with self.subTest(name):
                    path = pathlib.Path(folder) / name
                    path.write_bytes(content)
                    self.page.after_run(lambda: self.page.element("OpenFile").send_keys(str(path)))
                    # Every text the report shows on the way, as it changes.
                    self.driver.execute_script("""
                        const report = document.getElementById('CheckReport');
                        window.reportStates = [];
                        new MutationObserver(() => window.reportStates.push(report.textContent))
                            .observe(report, {childList: true, characterData: true, subtree: true});""")
                    self.page.element("CheckPuzzle").click()
                    report = self.page.element("CheckReport")
                    self.page.wait.until(lambda d: report.get_attribute("data-state") == "checked")
                    expected = subprocess.run([str(page_support.CLI), "--check", "--steps", name],
                                              cwd=folder, capture_output=True, text=True)
                    lines = (expected.stdout or expected.stderr.split(": ", 1)[1]).splitlines()
                    self.assertEqual(report.text.splitlines(), lines)
                    # Meanwhile each part showed as it came, in the command line's order.
                    states = [state.split("\n") for state in
                              self.driver.execute_script("return window.reportStates")]
                    streamed = [state[:-1] for state in states if state[-1] == "Checking…"]
                    for state in streamed:
                        self.assertEqual(state, lines[:len(state)])
                    if name == "loose.non":
                        self.assertIn(lines[:2], streamed)  # the size and the verdict first
                    if name == "loose.non":  # the report with cells that differ, in view
                        self.driver.execute_script("arguments[0].scrollIntoView()", report)
                        self.page.screenshot("file-report.png")


if __name__ == "__main__":
    unittest.main(verbosity=2)
