"""A headless Chromium driving the page, for the page's tests and its benchmark.

Serves the built site from a local server on a free port and opens it in Debian's chromium
through chromedriver (selenium). Run as root with no display, chromium needs --no-sandbox.
"""
import contextlib
import functools
import http.server
import os
import socket
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serve(folder):
    """The site on a free port of localhost; yields its address."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


def browser(downloads=None, size=(900, 760)):
    options = webdriver.ChromeOptions()
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--window-size=%d,%d" % size):
        options.add_argument(arg)
    if downloads:
        options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                                  "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(os.environ.get("CHROMEDRIVER", "/usr/bin/chromedriver")),
                              options=options)
    if downloads:
        driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return driver


def wait_for(what, timeout=10.0, step=0.02):
    end = time.monotonic() + timeout
    while True:
        value = what()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting")
        time.sleep(step)


def open_page(driver, address, query=""):
    driver.get(address + "index.html" + query)
    wait_for(lambda: driver.execute_script("return document.body.dataset.ready === '1'"))


def box(driver):
    """The open message box as (title, text), or None."""
    return driver.execute_script(
        "const b = document.getElementById('box');"
        "return b.open ? [document.getElementById('boxTitle').textContent,"
        " document.getElementById('boxText').textContent] : null;")


def press(driver, key, hold=0.0, modifiers=()):
    chain = ActionChains(driver)
    for m in modifiers:
        chain.key_down(m)
    chain.key_down(key)
    if hold:
        chain.pause(hold)
    chain.key_up(key)
    for m in reversed(modifiers):
        chain.key_up(m)
    chain.perform()


def repeat_key(driver, key, code, repeats=5):
    """A key held down long enough for the keyboard to repeat it: a press, repeats, a release."""
    event = {"key": key, "code": key, "windowsVirtualKeyCode": code}
    driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(event, type="rawKeyDown"))
    for _ in range(repeats):
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(event, type="rawKeyDown", autoRepeat=True))
        time.sleep(0.03)
    driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(event, type="keyUp"))


def close_boxes(driver, timeout=5.0):
    """Closes every box the game opens in a row (the board has two); returns their texts."""
    texts = []
    wait_for(lambda: box(driver), timeout)
    while True:
        shown = box(driver)
        if not shown:
            return texts
        texts.append(shown)
        press(driver, Keys.ENTER)
        try:
            wait_for(lambda: box(driver) != shown, 3.0)
        except AssertionError:
            return texts
        time.sleep(0.1)
        if not box(driver):
            return texts


def play(driver):
    """From the welcome window into the main window, its first board closed."""
    driver.find_element("id", "cmdPlay").click()
    return close_boxes(driver)


def choose(driver, menu, item):
    driver.find_element("id", menu).click()
    driver.find_element("id", item).click()


def menu_item(driver, name):
    """(enabled, checked) of a menu item as the menu bar shows it (its menu is opened to look)."""
    return driver.execute_script(
        "return TarvolinMenus.state(arguments[0]);", name)


def canvas_pixels(driver, left, top, width, height):
    """The canvas's RGBA bytes of a rectangle given in the playfield's own pixels."""
    return driver.execute_script(
        "const c = document.getElementById('playfield');"
        "const k = c.width / 744;"
        "const d = c.getContext('2d').getImageData(Math.round(arguments[0]*k), Math.round(arguments[1]*k),"
        " Math.round(arguments[2]*k), Math.round(arguments[3]*k));"
        "return [d.width, d.height, Array.from(d.data)];", left, top, width, height)


def new_game_from_menu(driver):
    """File > New Game; returns once the game runs."""
    choose(driver, "mnuFile", "mnuNew")
    wait_for(lambda: menu_item(driver, "mnuPause")[0])
