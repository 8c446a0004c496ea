"""The player's car destroyed, in a campaign city and in a single mission:
the game-over menu as a player sees it, and its "Continue" doing what it
says. Both by play: the boss of the Rebel Headquarters fires at a car that
stands by it; in the single mission the player's own rockets, fired up
over the car, come down on it."""

import time

from menu_layout import Box
from menus_on_screen import MenuScreen
from play_journeys import CAR_REWARDS, GUN_REWARDS, load_slot
from saves import Campaign
from screen import Shot
from steps import level_running, quit_from_main_menu, read_ini, to_main_menu, weapon_cursor_shown

# The HUD's health number (top left).
HEALTH_BOX = Box(5, 65, 95, 118)
# Where the car stands on the screen once the camera has settled behind it:
# a rocket aimed at the ground there climbs and falls back onto the car.
CAR_FOOTPRINT = [(512, 518), (512, 505), (512, 530), (495, 518), (530, 518)]


def atlas_files(j):
    """Every file of atlas/ with its bytes."""
    return {p.name: p.read_bytes() for p in sorted((j.folder / "atlas").iterdir()) if p.is_file()}


def nothing_written(j, before, what):
    with j.step(f"{what}: nothing written in atlas/"):
        after = atlas_files(j)
        added = sorted(set(after) - set(before))
        changed = sorted(n for n in before if after.get(n) != before[n])
        if added or changed:
            j.fail(f"the game over wrote atlas/ files: new {added}, changed {changed}")


def the_game_over_menu(j, menus, what, timeout):
    """The game-over menu comes up on its own and stays: "Game over",
    "Your car has been destroyed.", "Continue"."""
    with j.step(f"{what}: the car is destroyed, the game-over menu"):
        menus.expect("GameOver", timeout=timeout)
    with j.step(f'{what}: the menu stays: "Game over", "Your car has been destroyed.", "Continue"'):
        menus.stays("GameOver", 1.5)


def continue_to_main_menu(j, menus, what):
    with j.step(f'{what}: "Continue" ("Back to the main menu"): the main menu'):
        menus.go("GameOver", "Continue", "MainMenu", slow=True)
        menus.stays("MainMenu", 1.5)


def player_car_placed(j, what):
    """The cinematic skipped with Escape: the weapon's cursor at the pointer,
    drawn with the player's car."""
    with j.step(f"{what}: Escape skips the boss's cinematic; the player's car"):
        j.tap("Escape")
        weapon_cursor_shown(j)


def drives_before_game_over(j, menus, what):
    with j.step(f"{what}: holding W, the car drives"):
        before = Shot.take()
        j.hold_key("w", 1.5)
        j.last_shot = Shot.take()
        changed = before.changed_share(j.last_shot)
        print(f"  view changed {changed:.3f}")
        for menu in ("GameOver", "HQready"):
            if menus.shown(j.last_shot, menu):
                j.fail(f'the menu "{menu}" came up while the car drove')
        if changed < 0.15:
            j.fail(f"holding W hardly changed the view ({changed:.3f})")


def in_the_rebel_headquarters(j, menus):
    """A save on arrival in the Rebel Headquarters (every task but the last
    done), the car's body at 60 of 100: the boss fires at it until it is
    destroyed; "Continue" writes nothing; the save loads again, the car
    drives, and the boss destroys it again."""
    c = Campaign(j)
    names = [c.start[str(i)]["Name"] for i in range(1, c.count + 1)]
    explored = [n for n in names if n != "Crisium"]
    # The spaceport's flight lands the car at the landmark, in the boss's range.
    c.write_slot(1, "Rebel Headquarters", c.landmark_point("Rebel Headquarters"), 2500, body=60,
                 explored=explored, done=tuple(range(1, 14)), found=(14,), allowed_cars=CAR_REWARDS,
                 allowed_guns=GUN_REWARDS)
    before = atlas_files(j)
    to_main_menu(j, menus)
    load_slot(j, menus, 1, "the Rebel Headquarters")
    player_car_placed(j, "the Rebel Headquarters")
    the_game_over_menu(j, menus, "the Rebel Headquarters", timeout=40)
    continue_to_main_menu(j, menus, "the Rebel Headquarters")
    nothing_written(j, before, "after the game over")
    with j.step('"Continue campaign": the Moon map of the campaign as saved'):
        menus.go("MainMenu", "SHOW_Campaign", "Campaign")
    with j.step('"Main menu" from the Moon map'):
        menus.go("Campaign", "ACTION_Close_Campaign", "MainMenu")
    # Leaving the Moon map writes "Location to" = 0 into the running campaign.
    before = atlas_files(j)
    load_slot(j, menus, 1, "the saved game again")
    player_car_placed(j, "the saved game again")
    # The Moon map has counted the cities explored: the notice of the task
    # rules comes up in the loaded city too, until it is closed.
    with j.step('the notice "Rebel headquarters": "OK" closes it'):
        menus.expect("HQready", timeout=10)
        menus.choose("HQready", "ACTION_Close_HQinfo", slow=True)
        j.wait_for("the notice closed", lambda s: not menus.shown(s, "HQready"), 5)
    drives_before_game_over(j, menus, "the saved game again")
    the_game_over_menu(j, menus, "the saved game again", timeout=40)
    continue_to_main_menu(j, menus, "the saved game again")
    nothing_written(j, before, "after the second game over")
    return before


def rockets_on_own_car(j, menus, timeout=60):
    """The fire button held with the pointer on the car: each rocket climbs
    and falls back on it. Where the health number stays, the pointer moves
    on a little, as a player corrects the aim."""
    with j.step("the rocket launcher fired up over the car until it is destroyed"):
        end = time.monotonic() + timeout
        spot = 0
        j.move(*CAR_FOOTPRINT[spot])
        time.sleep(1.0)
        j.xdotool("mousedown", "1")
        try:
            last_change, health = time.monotonic(), Shot.take()
            while True:
                j.assert_running()
                j.last_shot = Shot.take()
                if menus.shown(j.last_shot, "GameOver"):
                    break
                if j.last_shot.changed_share(health, HEALTH_BOX, step=1) > 0.05:
                    print(f"  health drawn anew at {time.monotonic() - end + timeout:.1f} s")
                    last_change, health = time.monotonic(), j.last_shot
                elif time.monotonic() - last_change > 8:
                    spot = (spot + 1) % len(CAR_FOOTPRINT)
                    print(f"  no hit for 8 s: the pointer to {CAR_FOOTPRINT[spot]}")
                    j.move(*CAR_FOOTPRINT[spot])
                    last_change = time.monotonic()
                if time.monotonic() > end:
                    j.fail(f"the car was not destroyed within {timeout} s of fire")
                time.sleep(0.2)
        finally:
            j.xdotool("mouseup", "1")


def in_a_single_mission(j, menus, atlas_before):
    """A single mission with the rocket launcher (won in the campaign): out
    of the hangar, the rockets fired up over the car; the game-over menu,
    "Continue" to the main menu, nothing written; the best score kept."""
    with j.step('"Single mission", the rocket launcher, "Start"'):
        menus.go("MainMenu", "Single mission", "CarSelect")
        menus.choose("CarSelect", "ACTION_Gun_Plus")
        time.sleep(0.6)
        menus.choose("CarSelect", "Start")
    level_running(j, "the single mission", menus, "CarSelect")
    with j.step("holding W: the car drives out of the hangar, under the open sky"):
        time.sleep(1.0)
        before = Shot.take()
        j.hold_key("w", 3.0)
        time.sleep(2.0)  # the car stops, the camera settles behind it
        j.last_shot = Shot.take()
        if before.changed_share(j.last_shot) < 0.15:
            j.fail("holding W hardly changed the view")
    rockets_on_own_car(j, menus)
    the_game_over_menu(j, menus, "the single mission", timeout=5)
    continue_to_main_menu(j, menus, "the single mission")
    nothing_written(j, atlas_before, "after the single mission's game over")


BEST_SCORE = 1200


def game_over(j):
    """The car destroyed by the boss in the Rebel Headquarters, twice from
    the same save, then in a single mission by its own rockets; the best
    score of earlier single missions is still there when the game ends."""
    # Settings as the game leaves them after a single mission with a best score.
    j.write_config(extra=f"Best score={BEST_SCORE}\r\n")
    j.start("tarvex")
    menus = MenuScreen(j)
    atlas_before = in_the_rebel_headquarters(j, menus)
    in_a_single_mission(j, menus, atlas_before)
    quit_from_main_menu(j, menus)
    with j.step(f'the settings written at the end: "Best score" still {BEST_SCORE}'):
        best = read_ini(j.folder / "config.ini").get("General", {}).get("Best score")
        if best != str(BEST_SCORE):
            j.fail(f"config.ini [General] Best score={best!r}, expected {BEST_SCORE}")
