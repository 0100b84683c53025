"""The page in a real headless Chromium: play, pause, scores in the browser's storage, recordings.

    page_test.py SITE_FOLDER NATIVE_RUNNER [unittest arguments]

SITE_FOLDER is build-web/site (make web); NATIVE_RUNNER the native tarvolin-sim, which must replay
a game recorded in the page to the same final model.
"""
import glob
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time
import unittest

from page_driver import (ActionChains, Keys, box, browser, canvas_pixels, choose, close_boxes, repeat_key,
                         menu_item, new_game_from_menu, open_page, play, press, serve, wait_for)

SITE = RUNNER = ADDRESS = None

# The paddle's band on the playfield (its top at 8040 twips, 220 high) and the centre it starts
# at (4500 + 2187 / 2 twips), in pixels.
PADDLE_BAND = (0, 536, 744, 15)
PADDLE_START_CENTRE = (4500 + 2187 / 2) / 15
# The "Paused" label's place (270, 4350, 10620, 2655 twips).
PAUSED_LABEL = (18, 290, 708, 177)


def red_pixels(pixels):
    _, _, data = pixels
    return sum(1 for i in range(0, len(data), 4)
               if data[i] > 200 and data[i + 1] < 60 and data[i + 2] < 60)


def changed_columns(before, after):
    width = before[0]
    a, b = before[2], after[2]
    return sorted({(i // 4) % width for i in range(len(a)) if i % 4 != 3 and a[i] != b[i]})


def idle(driver):
    """Waits until the page has handled every event handed over (a save included)."""
    wait_for(lambda: driver.execute_script("return tarvolinIdle()"))


def new_game(driver):
    new_game_from_menu(driver)


def serve_and_score(driver, timeout=30.0):
    """Serves the ball and waits until the score is above 0 (a brick hit); the score shown."""
    press(driver, Keys.SPACE, hold=0.1)
    def score():
        caption = driver.execute_script(
            "return JSON.parse(UTF8ToString(Module._tv_status())).score.caption")
        return caption if caption.strip() not in ("", "0") else None
    return wait_for(score, timeout)


def end_game(driver):
    """End Game (Ctrl+E): the game ends and its score is saved."""
    press(driver, "e", modifiers=(Keys.CONTROL,))
    wait_for(lambda: not menu_item(driver, "mnuEnd")[0])
    idle(driver)


def board(driver):
    """The high-score board's text, from the bar's High Scores."""
    driver.find_element("id", "mnuHigh").click()
    return "\n".join(text for _, text in close_boxes(driver))


class Page(unittest.TestCase):
    def setUp(self):
        self.downloads = tempfile.mkdtemp(prefix="tarvolin-page-")
        self.driver = browser(downloads=self.downloads)

    def tearDown(self):
        errors = [entry for entry in self.driver.get_log("browser")
                  if entry["level"] == "SEVERE" and "denied" not in entry["message"]]
        self.driver.quit()
        shutil.rmtree(self.downloads, ignore_errors=True)
        self.assertEqual(errors, [], "errors in the browser's console")

    def test_game_from_menu_held_left_and_escape(self):
        d = self.driver
        open_page(d, ADDRESS)
        self.assertEqual(play(d)[0][0], "Tarvolin High Scores")
        self.assertEqual(menu_item(d, "mnuPause"), [False, False])
        # The slow ball (F1, the menu's shortcut) leaves the time to look before it is lost.
        press(d, Keys.F1)
        wait_for(lambda: menu_item(d, "mnuSlow")[1])
        self.assertEqual(red_pixels(canvas_pixels(d, *PAUSED_LABEL)), 0)
        new_game(d)
        before = canvas_pixels(d, *PADDLE_BAND)
        press(d, Keys.LEFT, hold=0.3)
        after = canvas_pixels(d, *PADDLE_BAND)
        # Escape at once, while the ball is in play (looking at the pixels takes a while).
        press(d, Keys.ESCAPE)
        moved = changed_columns(before, after)
        self.assertTrue(moved, "the paddle did not move")
        # The paddle went left: the places it left and took lie left of where it stood.
        scale = before[0] / 744
        self.assertLess(sum(moved) / len(moved) / scale, PADDLE_START_CENTRE - 5)
        wait_for(lambda: menu_item(d, "mnuPause")[1])
        wait_for(lambda: red_pixels(canvas_pixels(d, *PAUSED_LABEL)) > 100)
        # A held Escape acts once: the game resumes and is not paused again by the repeats.
        repeat_key(d, "Escape", 27)
        idle(d)
        self.assertEqual(menu_item(d, "mnuPause"), [True, False])

    def test_menus_from_the_keyboard(self):
        d = self.driver
        open_page(d, ADDRESS)
        play(d)
        # F10 opens File with New Game chosen; Enter starts a game.
        press(d, Keys.F10)
        wait_for(lambda: d.execute_script("return !!document.querySelector('.menu')"))
        press(d, Keys.ENTER)
        wait_for(lambda: menu_item(d, "mnuPause")[0])
        # F10, Right to Speed, Right into Ball Speed, Down twice to Fast, Enter: Fast is
        # checked in place of Medium.
        self.assertEqual(menu_item(d, "mnuMedium"), [True, True])
        for key in (Keys.F10, Keys.RIGHT, Keys.RIGHT, Keys.DOWN, Keys.DOWN, Keys.ENTER):
            press(d, key)
        wait_for(lambda: menu_item(d, "mnuFast")[1])
        self.assertEqual(menu_item(d, "mnuMedium"), [True, False])
        self.assertFalse(d.execute_script("return !!document.querySelector('.menu')"))
        # Escape closes an open menu and the game goes on unpaused.
        press(d, Keys.F10)
        press(d, Keys.ESCAPE)
        self.assertFalse(d.execute_script("return !!document.querySelector('.menu')"))
        self.assertFalse(menu_item(d, "mnuPause")[1])
        # New Game's second key, which Chromium leaves to the page, is shown beside Ctrl+N and
        # starts a game as Ctrl+N does.
        d.find_element("id", "mnuFile").click()
        self.assertEqual(d.find_element("css selector", "#mnuNew .keys").text, "Ctrl+N, Ctrl+Alt+N")
        press(d, Keys.ESCAPE)
        end_game(d)
        press(d, "n", modifiers=(Keys.CONTROL, Keys.ALT))
        wait_for(lambda: menu_item(d, "mnuEnd")[0])

    def test_hidden_tab_pauses(self):
        d = self.driver
        open_page(d, ADDRESS)
        play(d)
        new_game(d)
        press(d, Keys.SPACE)
        first = d.current_window_handle
        d.switch_to.new_window("tab")
        d.switch_to.window(first)
        wait_for(lambda: menu_item(d, "mnuPause")[1])

    def test_score_kept_after_reload(self):
        d = self.driver
        open_page(d, ADDRESS, "?name=KEEPER")
        play(d)
        new_game(d)
        score = serve_and_score(d)
        end_game(d)
        open_page(d, ADDRESS)
        play(d)
        text = board(d)
        self.assertIn("KEEPER", text)
        self.assertRegex(text, r"# 1 +%s\t +KEEPER" % score.strip())

    def test_two_tabs_saving_at_once(self):
        d = self.driver
        handles = []
        for name in ("ALPHA", "BETA"):
            if handles:
                d.switch_to.new_window("tab")
            # Each tab keeps the lock a while after loading the table, so the two saves overlap.
            open_page(d, ADDRESS, "?lockhold=700&name=" + name)
            play(d)
            new_game(d)
            serve_and_score(d)
            press(d, Keys.ESCAPE)  # paused while the other tab plays
            handles.append(d.current_window_handle)
        for handle in handles:
            d.switch_to.window(handle)
            press(d, "e", modifiers=(Keys.CONTROL,))
        for handle in handles:
            d.switch_to.window(handle)
            idle(d)
        d.switch_to.window(handles[0])
        open_page(d, ADDRESS)
        play(d)
        text = board(d)
        self.assertIn("ALPHA", text)
        self.assertIn("BETA", text)

    def test_denied_storage_tells_the_player_and_keeps_the_table(self):
        d = self.driver
        open_page(d, ADDRESS, "?name=BEFORE")
        play(d)
        new_game(d)
        serve_and_score(d)
        end_game(d)
        denial = d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            Object.defineProperty(window, "indexedDB", { get() { return { open() {
                throw new DOMException("The user denied permission to access the database.",
                                       "SecurityError"); } }; } });"""})
        open_page(d, ADDRESS, "?name=DENIED")
        d.find_element("id", "cmdPlay").click()
        boxes = close_boxes(d)
        told = [text for title, text in boxes if "storage" in text]
        self.assertEqual(len(told), 1, boxes)
        self.assertIn("denied permission", told[0])
        new_game(d)
        serve_and_score(d)
        end_game(d)
        d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", denial)
        open_page(d, ADDRESS)
        play(d)
        text = board(d)
        self.assertIn("BEFORE", text)
        self.assertNotIn("DENIED", text)

    def test_recording_replays_in_the_runner(self):
        d = self.driver
        open_page(d, ADDRESS, "?record&name=REC")
        play(d)
        new_game(d)
        press(d, Keys.RIGHT, hold=0.3)
        serve_and_score(d)
        press(d, Keys.LEFT, hold=0.2)
        end_game(d)
        d.find_element("id", "recordSave").click()
        tar = wait_for(lambda: glob.glob(os.path.join(self.downloads, "*.tar")), 10.0)[0]
        unpacked = os.path.join(self.downloads, "unpacked")
        with tarfile.open(tar) as archive:
            archive.extractall(unpacked)
        recording = os.path.join(unpacked, "game.tvr")
        with open(recording) as f:
            lines = f.read().splitlines()
        final = [line for line in lines if line.startswith("# final ")]
        self.assertEqual(len(final), 1)
        folder = os.path.join(unpacked, "folder")
        shutil.copytree(recording + ".start", folder)
        with open(recording, "rb") as f:
            run = subprocess.run([RUNNER, "--dir", folder], stdin=f, capture_output=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout.decode().splitlines()[-1], final[0][len("# final "):])
        # Watched in the page, it plays to its end and agrees with the recording.
        self.assertEqual(self.watch([tar]), [])
        # A recording whose final model says otherwise is stopped, and the page says where.
        tampered = os.path.join(unpacked, "tampered.tvr")
        with open(tampered, "w") as f:
            f.write("\n".join(line.replace('"Score":', '"Score":1') if line.startswith("# final ")
                              else line for line in lines) + "\n")
        start = recording + ".start"
        told = self.watch([tampered] + [os.path.join(start, n) for n in sorted(os.listdir(start))])
        self.assertEqual(len(told), 1, told)
        self.assertEqual(told[0][0], "Tarvolin Replay")
        self.assertIn("The replay has stopped.", told[0][1])
        self.assertIn("Score", told[0][1])

    def test_desktop_recording_watched(self):
        recordings = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "script", "recordings"))
        recording = os.path.join(recordings, "before_checkpoints.tarvolin")
        start = recording + ".start"
        told = self.watch([recording] + [os.path.join(start, n) for n in sorted(os.listdir(start))])
        self.assertEqual(told, [])

    def watch(self, files):
        """Watches a recording chosen on the welcome window to its end; the replay's own boxes."""
        d = self.driver
        open_page(d, ADDRESS)
        d.find_element("id", "watchFile").send_keys("\n".join(files))
        wait_for(lambda: "[REPLAY" in d.title)
        told = []
        def over():
            shown = box(d)
            if shown and shown[0] == "Tarvolin Replay" and shown not in told:
                told.append(shown)
            return d.execute_script("return !document.getElementById('ended').hidden")
        wait_for(over, 60.0)
        return told


if __name__ == "__main__":
    SITE, RUNNER = sys.argv[1], sys.argv[2]
    with serve(SITE) as address:
        ADDRESS = address
        unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
