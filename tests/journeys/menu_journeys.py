"""Journeys through the main menu: the first start, a single mission, the
introduction, clicks as people make them, controls and language."""

import time

from menus_on_screen import MenuScreen
from screen import Shot
from steps import (drives, fires, into_single_mission, quit_from_main_menu, skip_to, start_tarvex,
                   title_drawn, to_main_menu)

SCREEN = (1024, 768)
FORWARD_KEY_NAME = "Acceleration"  # in config.ini's [Controls]


def first_start(j):
    """No config.ini on a 1024 x 768 display: the title, then the main menu."""
    j.start("tarvex")
    # Without settings the game lays out 800 x 600, scaled onto the display.
    menus = MenuScreen(j, layout_size=(800, 600), screen_size=SCREEN)
    title_drawn(j)
    with j.step("the main menu follows the title"):
        menus.expect("MainMenu", timeout=40)


def single_mission(j):
    menus = start_tarvex(j)
    to_main_menu(j, menus)
    into_single_mission(j, menus, "single mission")
    drives(j, "w", "single mission")
    fires(j)
    with j.step("Escape opens the game menu"):
        j.tap("Escape")
        menus.expect("GameMenu")
    with j.step('game menu: "Leave the city"'):
        menus.choose("GameMenu", "Leave the city")
        menus.expect("MainMenu", timeout=20)


def introduction(j):
    menus = start_tarvex(j)
    to_main_menu(j, menus)
    with j.step('main menu: "Introduction"'):
        menu = Shot.take()
        menus.choose("MainMenu", "Introduction")
        j.wait_for("the introduction instead of the main menu",
                   lambda s: not menus.shown(s, "MainMenu") and s.changed_share(menu) > 0.05, 10)
    with j.step("the introduction plays"):
        a = Shot.take()
        j.wait_for("the introduction's pictures moving", lambda s: s.changed_share(a) > 0.02, 10)
    with j.step("Escape (the introduction, then the story) returns to the main menu"):
        skip_to(j, menus, "MainMenu", taps=4)


def clicks(j):
    """Clicks as people make them act once each, on the line under the tip."""
    menus = start_tarvex(j)
    to_main_menu(j, menus)
    with j.step('an instant click on "Options"'):
        menus.go("MainMenu", "Options", "Options")
    for slow in (False, True):
        kind = "a quarter-second click" if slow else "an instant click"
        with j.step('"Controls"'):
            menus.go("Options", "Controls", "Controls")
        with j.step(f'{kind} on Controls "Back" opens Options only'):
            menus.go("Controls", "Back", "Options", slow=slow)
            menus.stays("Options")
    with j.step("find the drawn arrow's tip"):
        pointer = (700, 560)
        j.move(*pointer)
        time.sleep(0.5)
        j.last_shot = Shot.take()
        tip = j.last_shot.arrow_tip(pointer)
        if tip is None:
            j.fail(f"no cursor arrow drawn near the pointer at {pointer}")
        dx, dy = tip[0] - pointer[0], tip[1] - pointer[1]
        print(f"  arrow tip drawn {dx:+d}, {dy:+d} px from the pointer")
    with j.step('the tip on "Language" lights that line'):
        x, y = menus.box("Options", "Language").centre()
        j.move(x - dx, y - dy)
        j.wait_for('"Language" lit with the tip on it', lambda s: menus.lit(s, "Options", "Language"), 5)
    with j.step('the click picks "Language"'):
        j.click()
        menus.expect("Languages")


def controls_and_language(j):
    menus = start_tarvex(j)
    to_main_menu(j, menus)
    with j.step('main menu: "Options", "Controls"'):
        menus.go("MainMenu", "Options", "Options")
        menus.go("Options", "Controls", "Controls")
    forward = menus.line("Controls", "SET_Key_Forward")

    def capture(shown, key):
        with j.step(f'the key of "Accelerate" ({shown}): the prompt is drawn'):
            menus.point_at("Controls", "SET_Key_Forward", text=shown)
            j.click()
            j.wait_for(f'"press new key" in place of {shown}',
                       lambda s: menus.shows_text(s, forward, "press new key", shown), 5)
        j.tap(key)
        j.move(800, 600)

    def controls_showing(key):
        j.wait_for(f"the Controls menu again, the prompt gone, {key} shown",
                   lambda s: menus.shown(s, "Controls") and menus.inked(s, forward, key)
                   and not menus.shows_text(s, forward, "press new key", key), 5)

    capture("[W]", "i")
    with j.step("the key I is bound"):
        controls_showing("[I]")
    capture("[I]", "Escape")
    with j.step("Escape ends the capture: the binding and the menu stay"):
        controls_showing("[I]")
        menus.stays("Controls")
    with j.step('"Back", "Back" to the main menu'):
        menus.go("Controls", "Back", "Options")
        menus.go("Options", "Back", "MainMenu")
    into_single_mission(j, menus, "the rebound key")
    drives(j, "i", "the rebound key")
    with j.step('Escape, "Leave the city"'):
        j.tap("Escape")
        menus.expect("GameMenu")
        menus.go("GameMenu", "Leave the city", "MainMenu")
    with j.step('"Options", "Language", the Czech line'):
        menus.go("MainMenu", "Options", "Options")
        menus.go("Options", "Language", "Languages")
        menus.go("Languages", "SET_Czech", "RestartGame")
        menus.go("RestartGame", "OK", "Options")
    quit_from_main_menu(j, menus, back_from="Options")
    with j.step("the settings file keeps the key and the language"):
        config = (j.folder / "config.ini").read_text("cp1250").replace("\r", "").split("\n")
        for wanted in ("Language=Cze", f"{FORWARD_KEY_NAME}=73"):  # 73: the key I
            if wanted not in config:
                j.fail(f"config.ini lacks {wanted!r}: {config}")
    j.start("tarvex")
    czech = MenuScreen(j, "Cze")
    title_drawn(j)
    with j.step("the main menu in Czech"):
        j.tap("Escape")
        j.wait_for("the Czech main menu",
                   lambda s: czech.shown(s, "MainMenu") and czech.in_language_of(s, "MainMenu", menus), 10)
    with j.step("Czech options and back"):
        czech.choose("MainMenu", "SHOW_Options")
        j.wait_for("the Czech options",
                   lambda s: czech.shown(s, "Options") and czech.in_language_of(s, "Options", menus), 10)
        czech.choose("Options", "SHOW_MainMenu")
        czech.expect("MainMenu")
