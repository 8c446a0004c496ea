#!/usr/bin/env python3
"""Player journeys: the real programs of a copied program folder, driven
under the X display as a person does. Usage: journeys.py <journey> <dist>"""

import argparse
import math
import sys
import time
import traceback

from harness import Journey, JourneyFailed
from menus_on_screen import MenuScreen
from screen import Shot

SCREEN = (1024, 768)
FORWARD_KEY_NAME = "Acceleration"  # in config.ini's [Controls]
JOURNEYS = {}


def journey(function):
    JOURNEYS[function.__name__] = function
    return function


# --- steps shared by the journeys --------------------------------------------

def title_drawn(j, timeout=20):
    """The title cinematic: a lit picture that moves (a message box over a
    black window is lit too, but still)."""
    with j.step("the title is drawn"):
        shots = []

        def moving_picture(shot):
            shots.append(shot)
            last = shots[-3:]
            return (len(last) == 3 and all(s.lit_share() > 0.03 for s in last) and
                    all(b.changed_share(a) > 0.005 for a, b in zip(last, last[1:])))
        return j.wait_for("the title (a lit, moving picture)", moving_picture, timeout)


def to_main_menu(j, menus):
    """Start-up as a player meets it: the title, skipped with one Escape tap."""
    title_drawn(j)
    with j.step("Escape skips the title"):
        j.tap("Escape")
        menus.expect("MainMenu", timeout=10)


def start_tarvex(j, language="Eng"):
    j.write_config()
    j.start("tarvex")
    return MenuScreen(j, language)


def level_running(j, what, menus, left_menu, timeout=60):
    """A level is drawn: a lit view, the menu that started it gone."""
    with j.step(f"{what}: the level is drawn"):
        return j.wait_for(f'a lit level view, no menu "{left_menu}"',
                          lambda s: s.lit_share() > 0.15 and not menus.shown(s, left_menu), timeout)


def drives(j, key, what):
    """Holding the key moves the car: the view changes much more than
    while standing still."""
    with j.step(f"{what}: standing still"):
        time.sleep(1.0)
        a = Shot.take()
        time.sleep(1.0)
        still = a.changed_share(Shot.take())
    with j.step(f"{what}: holding {key}"):
        before = Shot.take()
        j.hold_key(key, 2.0)
        j.last_shot = Shot.take()
        moved = before.changed_share(j.last_shot)
        print(f"  view changed: {still:.3f} standing, {moved:.3f} driving")
        if moved < max(0.15, 3 * still):
            j.fail(f"holding {key} hardly changed the view ({moved:.3f}; standing still {still:.3f})")


def fires(j):
    """Holding the left button fires: the weapon's cursor turns from ready
    (green) to reloading (red)."""
    from menu_layout import Box
    x, y = 760, 560
    near = Box(x - 70, y - 70, x + 70, y + 70)
    green, red = (0, 220, 0), (220, 0, 0)
    with j.step("fire: the weapon's cursor shows it ready"):
        j.move(x, y)
        j.wait_for("a green cursor at the pointer",
                   lambda s: s.colour_share(near, [green], 80) > 0.01 > s.colour_share(near, [red], 80), 5)
    with j.step("fire: holding the left button fires"):
        j.xdotool("mousedown", "1")
        try:
            j.wait_for("the cursor turning red (reloading)",
                       lambda s: s.colour_share(near, [red], 80) > 0.01, 3)
        finally:
            j.xdotool("mouseup", "1")


# --- the journeys ---------------------------------------------------------------

@journey
def first_start(j):
    """No config.ini on a 1024 x 768 display: the title, then the main menu."""
    j.start("tarvex")
    # Without settings the game lays out 800 x 600, scaled onto the display.
    menus = MenuScreen(j, layout_size=(800, 600), screen_size=SCREEN)
    title_drawn(j)
    with j.step("the main menu follows the title"):
        menus.expect("MainMenu", timeout=40)


@journey
def single_mission(j):
    menus = start_tarvex(j)
    to_main_menu(j, menus)
    with j.step('main menu: "Single mission"'):
        menus.choose("MainMenu", "Single mission")
        menus.expect("CarSelect")
    with j.step('car selection: "Start"'):
        menus.choose("CarSelect", "Start")
    level_running(j, "single mission", menus, "CarSelect")
    drives(j, "w", "single mission")
    fires(j)
    with j.step("Escape opens the game menu"):
        j.tap("Escape")
        menus.expect("GameMenu")
    with j.step('game menu: "Leave the city"'):
        menus.choose("GameMenu", "Leave the city")
        menus.expect("MainMenu", timeout=20)


@journey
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


@journey
def clicks(j):
    """Clicks as people make them act once each, on the line under the tip."""
    menus = start_tarvex(j)
    to_main_menu(j, menus)
    with j.step('an instant click on "Options"'):
        menus.choose("MainMenu", "Options")
        menus.expect("Options")
    for slow in (False, True):
        kind = "a quarter-second click" if slow else "an instant click"
        with j.step('"Controls"'):
            menus.choose("Options", "Controls")
            menus.expect("Controls")
        with j.step(f'{kind} on Controls "Back" opens Options only'):
            menus.choose("Controls", "Back", slow=slow)
            menus.expect("Options")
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


@journey
def controls_and_language(j):
    menus = start_tarvex(j)
    to_main_menu(j, menus)
    with j.step('main menu: "Options", "Controls"'):
        menus.choose("MainMenu", "Options")
        menus.expect("Options")
        menus.choose("Options", "Controls")
        menus.expect("Controls")
    forward = menus.line("Controls", "SET_Key_Forward")
    with j.step('the key of "Accelerate": the prompt is drawn'):
        menus.point_at("Controls", "SET_Key_Forward", text="[W]")
        j.click()
        j.wait_for('"press new key" in place of [W]',
                   lambda s: menus.shows_text(s, forward, "press new key", "[W]"), 5)
    with j.step("the key I is bound"):
        j.tap("i")
        j.move(800, 600)
        j.wait_for("the Controls menu again, the prompt gone",
                   lambda s: menus.shown(s, "Controls") and menus.inked(s, forward, "[I]")
                   and not menus.shows_text(s, forward, "press new key", "[I]"), 5)
    with j.step('"Back", "Back" to the main menu'):
        menus.choose("Controls", "Back")
        menus.expect("Options")
        menus.choose("Options", "Back")
        menus.expect("MainMenu")
    with j.step('"Single mission", "Start"'):
        menus.choose("MainMenu", "Single mission")
        menus.expect("CarSelect")
        menus.choose("CarSelect", "Start")
    level_running(j, "the rebound key", menus, "CarSelect")
    drives(j, "i", "the rebound key")
    with j.step('Escape, "Leave the city"'):
        j.tap("Escape")
        menus.expect("GameMenu")
        menus.choose("GameMenu", "Leave the city")
        menus.expect("MainMenu")
    with j.step('"Options", "Language", the Czech line'):
        menus.choose("MainMenu", "Options")
        menus.expect("Options")
        menus.choose("Options", "Language")
        menus.expect("Languages")
        menus.choose("Languages", "SET_Czech")
        menus.expect("RestartGame")
        menus.choose("RestartGame", "OK")
        menus.expect("Options")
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


@journey
def campaign(j):
    menus = start_tarvex(j)
    start = read_ini(j.folder / "atlas" / "start.ini")
    home = start[start["General"]["Location from"]]
    to_main_menu(j, menus)
    with j.step('main menu: "New campaign", "Start"'):
        menus.choose("MainMenu", "New campaign")
        menus.expect("StartCamp")
        menus.choose("StartCamp", "Start")
    with j.step("the story plays"):
        j.wait_for("the story's pictures", lambda s: s.lit_share() > 0.01 and not menus.shown(s, "StartCamp"), 10)
    with j.step("Escape through the story: the Moon map"):
        skip_to(j, menus, "Campaign")
    enter_home_city(j, menus, home)
    with j.step('the depot: "Drive this car"'):
        menus.expect("CarDepot", timeout=60)
        menus.choose("CarDepot", "Drive this car")
    with j.step('the first task is shown: "Close", "Resume"'):
        menus.expect("Objective", timeout=20)
        menus.choose("Objective", "Close")
        menus.expect("GameMenu")
        menus.choose("GameMenu", "Resume")
    level_running(j, "the depot's car", menus, "GameMenu")
    drives(j, "w", "the depot's car (upright, it drives)")
    slot1 = save_to_slot(j, menus, 1)
    with j.step('Escape, "Leave the city", "Leave without saving"'):
        j.tap("Escape")
        menus.expect("GameMenu")
        menus.choose("GameMenu", "Leave the city")
        menus.expect("GameExit")
        menus.choose("GameExit", "Leave without saving")
        menus.expect("MainMenu", timeout=20)
    quit_from_main_menu(j, menus)
    with j.step("the slot's cash made unlike any start value"):
        # The game writes its settings and saves in code page 1250, CR LF.
        path = j.folder / "atlas" / "Slot1.ini"
        text = path.read_bytes().decode("cp1250")
        cash = f"Cash={slot1['Cash']}\r\n"
        if cash not in text:
            j.fail(f"no {cash.strip()!r} in {path}")
        path.write_bytes(text.replace(cash, "Cash=4321\r\n", 1).encode("cp1250"))
        slot1["Cash"] = "4321"
    j.start("tarvex")
    to_main_menu(j, menus)
    with j.step('main menu: "Load game", slot 1'):
        menus.choose("MainMenu", "Load game")
        menus.expect("Load")
        menus.choose("Load", "ACTION_Load_1")
    level_running(j, "the loaded game", menus, "Load")
    slot2 = save_to_slot(j, menus, 2)
    with j.step("the loaded game has the saved city and cash"):
        for key in ("City", "Cash"):
            if slot1[key] != slot2[key]:
                j.fail(f"{key}: saved {slot1[key]!r}, after loading {slot2[key]!r}")
        if slot1["City"] != home["Name"]:
            j.fail(f"saved in {slot1['City']!r}, not in the first city {home['Name']!r}")


def skip_to(j, menus, menu, taps=4):
    """Escape taps, a few seconds apart, skip the cinematics before a menu."""
    end = time.monotonic() + 40
    while time.monotonic() < end:
        if taps:
            j.tap("Escape")
            taps -= 1
            print(f"  Escape ({taps} left)")
        pause = time.monotonic() + 4
        while time.monotonic() < pause:
            j.last_shot = Shot.take()
            if menus.shown(j.last_shot, menu):
                return
            time.sleep(0.2)
    j.fail(f'no menu "{menu}" after the cinematics were skipped with Escape')


@journey
def travel(j):
    """From a terminal over the Moon map to the road neighbour: the fare is
    paid, the neighbour entered."""
    atlas = j.folder / "atlas"
    start_text = (atlas / "start.ini").read_bytes().decode("cp1250")
    start = read_ini(atlas / "start.ini")
    home = start[start["General"]["Location from"]]
    side = next(s for s in ("NW", "NE", "SW", "SE") if home[f"Neighbour {s}"] != "-1")
    road_to = start[home[f"Neighbour {side}"]]
    # The fixture: the campaign as it starts, but with the player arriving
    # at the terminal of that road.
    text = start_text.replace("Location lastPos=Spaceport\r\n", f"Location lastPos={side}\r\n", 1)
    if text == start_text:
        j.fail("start.ini has no 'Location lastPos=Spaceport'")
    (atlas / "campaign.ini").write_bytes(text.encode("cp1250"))
    menus = start_tarvex(j)
    to_main_menu(j, menus)
    with j.step('main menu: "Continue campaign"'):
        menus.choose("MainMenu", "SHOW_Campaign")
        menus.expect("Campaign")
    enter_home_city(j, menus, home)
    level_running(j, f"at the {side} terminal of {home['Name']}", menus, "Campaign")
    close_task_notices(j, menus)
    with j.step("the Use key at the terminal: the Moon map"):
        j.tap("space")
        menus.expect("Campaign", timeout=20)
    with j.step(f"the Moon map: the marker of {road_to['Name']}"):
        point_at_marker(j, menus, (200, 0, 0), road_to["Name"])
    with j.step(f"a click enters {road_to['Name']}"):
        j.click()
        j.wait_for("the Moon map gone", lambda s: not menus.shown(s, "Campaign"), 20)
    close_task_notices(j, menus)
    level_running(j, road_to["Name"], menus, "GameMenu")
    saved = save_to_slot(j, menus, 1)
    with j.step("the neighbour entered, the fare paid"):
        slot = read_ini(atlas / "Slot1.ini")
        if saved["City"] != road_to["Name"]:
            j.fail(f"saved in {saved['City']!r}, not in {road_to['Name']!r}")
        fare = int(chord(home, road_to) * 100)
        rewards = sum(int(slot[t]["Reward"]) for t in slot if t.startswith("Task")
                      and slot[t]["Completed"] == "1" and start[t]["Completed"] == "0")
        expected = int(start["General"]["Cash"]) - fare + rewards
        print(f"  fare {fare}, rewards {rewards}, cash {saved['Cash']}")
        if int(saved["Cash"]) != expected:
            j.fail(f"cash {saved['Cash']}, expected {expected} (fare {fare}, rewards {rewards})")


# Korvane's windows have fixed layouts: the places of the controls used here.
KORVANE_SINGLE_BUTTON = (264, 292)
KORVANE_EXIT_BUTTON = (436, 292)
WIZARD_NEXT = (444, 428)
WIZARD_CLOSE = (540, 428)
WIZARD_SIZE_SMALL = (186, 148)  # the second item of "City size"
WIZARD_WALLS = (202, 98)  # "Create city walls"
WIZARD_REBELS = (146, 150)  # the left end of the rebel slider


@journey
def city_wizard(j):
    """Korvane's city wizard writes a city with the chosen settings; the
    single mission of Tarvex plays it."""
    atlas = j.folder / "atlas"
    before = (atlas / "SingleCity.ini").stat().st_mtime if (atlas / "SingleCity.ini").exists() else 0
    j.start("korvane")

    def click_in(window, point):
        j.move(window[0] + point[0], window[1] + point[1])
        time.sleep(0.1)
        j.click()
        time.sleep(0.3)
        j.last_shot = Shot.take()

    with j.step('Korvane: "Generate Single Mission"'):
        main = j.window("Korvane")
        click_in(main, KORVANE_SINGLE_BUTTON)
    with j.step("step 1: a small city"):
        wizard = j.window("City editor: City size - step 1/9")
        click_in(wizard, WIZARD_SIZE_SMALL)
        click_in(wizard, WIZARD_NEXT)
    with j.step("step 2: the street lamps as they are"):
        j.window("City editor: Street lamps - step 2/9")
        click_in(wizard, WIZARD_NEXT)
    with j.step("step 3: no city walls"):
        j.window("City editor: City walls - step 3/9")
        click_in(wizard, WIZARD_WALLS)
        click_in(wizard, WIZARD_NEXT)
    for n, title in ((4, "Buildings"), (5, "Road and house density"), (6, "Elevation")):
        with j.step(f"step {n}: {title.lower()} as they are"):
            j.window(f"City editor: {title} - step {n}/9")
            click_in(wizard, WIZARD_NEXT)
    with j.step("step 7: no rebels"):
        j.window("City editor: Rebel activity - step 7/9")
        click_in(wizard, WIZARD_REBELS)
        j.tap("Home")
        time.sleep(0.3)
        click_in(wizard, WIZARD_NEXT)
    with j.step("step 8: the preview, then step 9 saves"):
        j.window("City editor: Preview - step 8/9", timeout=60)
        end = time.monotonic() + 90
        city = atlas / "SingleCity.ini"
        while not (city.exists() and city.stat().st_mtime > before):
            if time.monotonic() > end:
                j.fail("no new atlas/SingleCity.ini within 90 s")
            click_in(wizard, WIZARD_NEXT)  # refused while the preview is made
            time.sleep(1)
        j.window("City editor: Save - step 9/9", timeout=30)
    with j.step("the city file holds the chosen settings"):
        time.sleep(1)
        city = read_ini(atlas / "SingleCity.ini")
        general = city["General"]
        structures = [c["Structure"] for name, c in city.items() if "x" in name and "Structure" in c]
        walls = sum(s in ("Wall", "Gate") for s in structures)
        print(f"  Size={general['Size']} Rebels={general['Rebels']}, {walls} wall cells, {len(structures)} cells")
        if general["Size"] != "7" or general["Rebels"] != "0" or walls or len(structures) != 64:
            j.fail(f"not a small city without walls or rebels: Size={general['Size']}, "
                   f"Rebels={general['Rebels']}, {walls} wall cells, {len(structures)} cells")
    with j.step('"Close", Korvane "Exit"'):
        click_in(wizard, WIZARD_CLOSE)
        click_in(main, KORVANE_EXIT_BUTTON)
        j.wait_for_exit(15)
    menus = start_tarvex(j)
    to_main_menu(j, menus)
    with j.step('Tarvex: "Single mission", "Start"'):
        menus.choose("MainMenu", "Single mission")
        menus.expect("CarSelect")
        menus.choose("CarSelect", "Start")
    level_running(j, "the new city", menus, "CarSelect")
    drives(j, "w", "the new city")


def chord(a, b):
    """Distance between two cities' markers on the unit globe."""
    def point(city):
        lon, lat = float(city["MoonX"]) * 2 * math.pi, float(city["MoonY"]) * math.pi / 2
        return (math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat))
    return math.dist(point(a), point(b))


def close_task_notices(j, menus, seconds=6):
    """Tasks found or done on arrival open their notice (and then the game
    menu); a player closes them."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        j.last_shot = Shot.take()
        if menus.shown(j.last_shot, "Objective"):
            with j.step('a task notice: "Close", "Resume"'):
                menus.choose("Objective", "Close")
                menus.expect("GameMenu")
                menus.choose("GameMenu", "Resume")
            return
        time.sleep(0.3)


def point_at_marker(j, menus, colour, name, title=None):
    """Points at each marker of a colour until the city panel names the city."""
    panel = menus.line("CityInfo", 0)
    title = title or name
    shot = j.wait_for("city markers", lambda s: s.blobs(colour, 80), 10)
    for blob in shot.blobs(colour, 80)[:12]:
        if len(blob) < 20:
            break
        # Below the middle: the arcs of the roads end at the top.
        left, right = min(p[0] for p in blob), max(p[0] for p in blob)
        top, bottom = min(p[1] for p in blob), max(p[1] for p in blob)
        j.move((left + right) / 2, top + 0.65 * (bottom - top))
        try:
            j.wait_for(f'the city panel "{title}"', lambda s: menus.inked(s, panel, title), 2)
            return
        except JourneyFailed:
            continue
    j.fail(f'no marker of that colour shows the city panel "{title}"')


def enter_home_city(j, menus, home):
    """On the Moon map, the marker of the player's own city: hovered, its
    panel names it; a click enters it."""
    with j.step(f"the Moon map: the marker of {home['Name']}"):
        # Explored (green) and a spaceport (blue): a cyan cube, lit on top, shaded in front.
        point_at_marker(j, menus, (0, 180, 180), home["Name"], f"{home['Name']} ({home['Landmark']})")
    with j.step(f"a click enters {home['Name']}"):
        j.click()


def save_to_slot(j, menus, n):
    """Saves the running campaign game to slot n; gives the slot's [General]."""
    slot = j.folder / "atlas" / f"Slot{n}.ini"
    with j.step(f"Escape, \"Save game\", slot {n}"):
        j.tap("Escape")
        menus.expect("GameMenu")
        menus.choose("GameMenu", "SHOW_Save")
        menus.expect("Save")
        menus.choose("Save", f"ACTION_Save_{n}")
        j.wait_for_file(slot, 10)
        time.sleep(0.5)
    with j.step(f"Escape from the save menu"):
        j.tap("Escape")
        menus.expect("GameMenu")
        j.tap("Escape")
        j.wait_for("the game running again", lambda s: not menus.shown(s, "GameMenu"), 5)
    return read_ini(slot)["General"]


def read_ini(path):
    sections, current = {}, None
    for row in path.read_bytes().decode("cp1250").splitlines():
        if row.startswith("[") and row.rstrip().endswith("]"):
            current = sections.setdefault(row.strip()[1:-1], {})
        elif "=" in row and current is not None:
            key, value = row.split("=", 1)
            current[key] = value
    return sections


def quit_from_main_menu(j, menus, back_from=None):
    with j.step('"Quit", "Yes": the program ends'):
        if back_from:
            menus.choose(back_from, "Back")
            menus.expect("MainMenu")
        menus.choose("MainMenu", "Quit")
        menus.expect("Exit")
        menus.choose("Exit", "Yes")
        j.wait_for_exit(15)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("journey", choices=sorted(JOURNEYS))
    parser.add_argument("dist", help="the program folder to copy")
    args = parser.parse_args()
    j = Journey(args.journey, args.dist)
    error = None
    try:
        JOURNEYS[args.journey](j)
    except JourneyFailed as e:
        error = e
        print(f"FAILED: {e}")
    except Exception as e:  # a fault of the journey itself still names its step
        error = e
        traceback.print_exc()
        print(f"FAILED: journey {j.name}, step '{j.step_name}': {e!r}")
    finally:
        j.finish(error)
    print(f"{'failed' if error else 'passed'} in {time.monotonic() - j.started:.1f} s")
    return 1 if error else 0


if __name__ == "__main__":
    sys.exit(main())
