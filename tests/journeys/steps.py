"""Steps that several journeys share: start-up to the main menu, a running
level that drives and fires, the Moon map's markers, saving to a slot."""

import math
import time

from harness import JourneyFailed
from menu_layout import Box
from menus_on_screen import MenuScreen
from screen import Shot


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


def into_single_mission(j, menus, what):
    """From the main menu into a single mission with the car offered."""
    with j.step(f'{what}: "Single mission", "Start"'):
        menus.go("MainMenu", "Single mission", "CarSelect")
        menus.choose("CarSelect", "Start")
    level_running(j, what, menus, "CarSelect")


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


# Where the journeys put the pointer to see the weapon's cursor, and its
# colours: ready (green) and reloading (red).
CURSOR_AT = (760, 560)
CURSOR_NEAR = Box(CURSOR_AT[0] - 70, CURSOR_AT[1] - 70, CURSOR_AT[0] + 70, CURSOR_AT[1] + 70)
CURSOR_READY, CURSOR_RELOADING = (0, 220, 0), (220, 0, 0)


def weapon_cursor_shown(j, timeout=40):
    """The pointer moved aside; the weapon's cursor drawn there, as it is
    once the player's car is in a running level."""
    j.move(*CURSOR_AT)
    j.wait_for("the weapon's cursor",
               lambda s: s.colour_share(CURSOR_NEAR, [CURSOR_READY, CURSOR_RELOADING], 80) > 0.01, timeout)


def fires(j):
    """Holding the left button fires: the weapon's cursor turns from ready
    (green) to reloading (red)."""
    x, y = CURSOR_AT
    near = CURSOR_NEAR
    green, red = CURSOR_READY, CURSOR_RELOADING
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


def quit_from_main_menu(j, menus, back_from=None):
    with j.step('"Quit", "Yes": the program ends'):
        if back_from:
            menus.go(back_from, "Back", "MainMenu")
        menus.go("MainMenu", "Quit", "Exit")
        menus.choose("Exit", "Yes")
        j.wait_for_exit(15)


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


def enter_home_city(j, menus, home):
    """On the Moon map, the marker of the player's own city: hovered, its
    panel names it; a click enters it."""
    with j.step(f"the Moon map: the marker of {home['Name']}"):
        # Explored (green) and a spaceport (blue): a cyan cube, lit on top, shaded in front.
        point_at_marker(j, menus, (0, 180, 180), f"{home['Name']} ({home['Landmark']})")
    with j.step(f"a click enters {home['Name']}"):
        j.click()


def point_at_marker(j, menus, colour, title):
    """Points at each marker of a colour until the city panel shows the title."""
    panel = menus.line("CityInfo", 0)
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


def close_task_notices(j, menus, seconds=6):
    """Tasks found or done on arrival open their notice (and then the game
    menu); a player closes them."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        j.last_shot = Shot.take()
        if menus.shown(j.last_shot, "Objective"):
            with j.step('a task notice: "Close", "Resume"'):
                menus.go("Objective", "Close", "GameMenu")
                menus.choose("GameMenu", "Resume")
            return
        time.sleep(0.3)


def save_to_slot(j, menus, n):
    """Saves the running campaign game to slot n; gives the slot's [General]."""
    slot = j.folder / "atlas" / f"Slot{n}.ini"
    with j.step(f"Escape, \"Save game\", slot {n}"):
        j.tap("Escape")
        menus.expect("GameMenu")
        menus.go("GameMenu", "SHOW_Save", "Save")
        menus.choose("Save", f"ACTION_Save_{n}")
        j.wait_for_file(slot, 10)  # written whole, then renamed into place
    with j.step("Escape from the save menu"):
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


def chord(a, b):
    """Distance between two cities' markers on the unit globe."""
    def point(city):
        lon, lat = float(city["MoonX"]) * 2 * math.pi, float(city["MoonY"]) * math.pi / 2
        return (math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat))
    return math.dist(point(a), point(b))
