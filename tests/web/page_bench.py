"""The page's figures in headless Chromium, for the notes of a change to the page:

    /usr/bin/python3 tests/web/page_bench.py build-web/site [SCREENSHOT_FOLDER]

Prints: what a first load fetches and its size gzip-compressed; the time from navigation to the
welcome window; the CPU of a frame; the time from a key event to the next changed frame drawn;
the ticks in each second of play; the page's CPU while the game is paused. Saves screenshots of
the welcome window, the board and a game in play when a folder is named.
"""
import gzip
import os
import sys
import time
from urllib.parse import urlparse

from page_driver import Keys, browser, new_game_from_menu, open_page, play, press, serve, wait_for


def cpu(driver):
    metrics = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return {m["name"]: m["value"] for m in metrics}


def main():
    site = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    with serve(site) as address:
        d = browser()
        try:
            d.execute_cdp_cmd("Performance.enable", {})
            # The browser started, its cache empty: the load a first visit makes.
            d.get("about:blank")
            d.execute_cdp_cmd("Network.enable", {})
            d.execute_cdp_cmd("Network.clearBrowserCache", {})
            open_page(d, address)
            loaded = d.execute_script("return tarvolinStats.loadedAt")
            if shots:
                time.sleep(0.5)
                d.save_screenshot(os.path.join(shots, "welcome.png"))
            d.find_element("id", "cmdPlay").click()
            wait_for(lambda: d.execute_script("return document.getElementById('box').open"))
            if shots:
                d.save_screenshot(os.path.join(shots, "board.png"))
            from page_driver import close_boxes
            close_boxes(d)
            new_game_from_menu(d)
            press(d, Keys.SPACE, hold=0.1)
            # Three seconds of play, the paddle kept moving: the ticks, by the page's own clock,
            # and the CPU for each frame drawn.
            now = "return [performance.now(), Module._tv_ticks(), tarvolinStats.drawMs, tarvolinStats.draws]"
            before, start = cpu(d), d.execute_script(now)
            for second in range(3):
                press(d, Keys.LEFT if second % 2 else Keys.RIGHT, hold=0.3)
                time.sleep(0.7)
            after, end = cpu(d), d.execute_script(now)
            if shots:
                d.save_screenshot(os.path.join(shots, "play.png"))
            # The ticks in three seconds with a key held (no tick is idle while one is).
            start_ticks = d.execute_script(now)
            press(d, Keys.RIGHT, hold=3.0)
            end_ticks = d.execute_script(now)
            seconds = (end_ticks[0] - start_ticks[0]) / 1000
            ticks_per_second = (end_ticks[1] - start_ticks[1]) / seconds
            frames = max(1, end[3] - start[3])
            draw_ms = (end[2] - start[2]) / frames
            task_ms = (after["TaskDuration"] - before["TaskDuration"]) * 1000
            # Key to frame: twenty presses.
            d.execute_script("tarvolinStats.keyToFrame = []")
            for i in range(20):
                press(d, Keys.LEFT if i % 2 else Keys.RIGHT, hold=0.05)
                time.sleep(0.05)
            keys = d.execute_script("return tarvolinStats.keyToFrame")
            # Idle: paused for three seconds.
            press(d, Keys.ESCAPE)
            time.sleep(0.3)
            before, ticks0 = cpu(d), d.execute_script("return Module._tv_ticks()")
            time.sleep(3.0)
            after, ticks1 = cpu(d), d.execute_script("return Module._tv_ticks()")
            idle_ms = (after["TaskDuration"] - before["TaskDuration"]) * 1000
            fetched = d.execute_script(
                "return [location.href].concat(performance.getEntriesByType('resource').map(e => e.name))")
        finally:
            d.quit()
    raw = packed = 0
    names = []
    for url in fetched:
        path = urlparse(url).path.lstrip("/") or "index.html"
        if not os.path.isfile(os.path.join(site, path)):
            continue
        with open(os.path.join(site, path), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
        names.append(path)
    print("first load: %d files, %d bytes, %d bytes gzip -9" % (len(names), raw, packed))
    print("  " + " ".join(sorted(names)))
    print("navigation to the welcome window: %.0f ms" % loaded)
    print("a key held: %.1f ticks a second over %.2f s" % (ticks_per_second, seconds))
    print("play: %d frames drawn in %.1f s; drawing %.2f ms a frame; renderer busy %.0f ms in all, "
          "%.2f ms a frame" % (frames, (end[0] - start[0]) / 1000, draw_ms, task_ms, task_ms / frames))
    keys.sort()
    print("key event to the changed frame drawn: median %.1f ms, worst %.1f ms (%d presses)"
          % (keys[len(keys) // 2], keys[-1], len(keys)))
    print("paused 3 s: %d ticks, renderer busy %.1f ms" % (ticks1 - ticks0, idle_ms))


if __name__ == "__main__":
    main()
