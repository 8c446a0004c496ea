"""The second half of what a player meets: the shops, a task done, the car
destroyed, the Rebel Headquarters and the campaign's end. Each starts from a
saved game as the game writes it, the car planted near the place; the last
stretch is driven with real keys."""

import subprocess
import time

import boss_fight
from harness import JourneyFailed
from hud import Hud
from menu_layout import Box
from saves import Campaign, write_ini
from screen import Shot
from steps import (chord, enter_home_city, level_running, point_at_marker, quit_from_main_menu, read_ini,
                   start_tarvex, to_main_menu, weapon_cursor_shown)

# The gun shop's prices (machine gun, rocket launcher, mortar): the game's own list.
GUN_PRICES = (100, 200, 300)
GUN_WORDS = ("machinegun", "rocket launcher", "mortar")
# What the bundled campaign's tasks 6 to 12 give.
CAR_REWARDS = ("rapid", "tractor", "lunochod", "patrol", "police")
GUN_REWARDS = ("rocketlauncher", "mortarlauncher")
# Fights with the boss a journey allows, the save loaded again after each
# lost: its fire pushes the car about, and now and then out of reach.
BOSS_FIGHTS = 4


def load_slot(j, menus, n, what):
    """From the main menu: "Load game", slot n; the level is drawn."""
    with j.step(f'main menu: "Load game", slot {n}'):
        menus.go("MainMenu", "Load game", "Load")
        menus.choose("Load", f"ACTION_Load_{n}")
    return level_running(j, what, menus, "Load")


def leave_without_saving(j, menus):
    with j.step('Escape, "Leave the city", "Leave without saving"'):
        j.tap("Escape")
        menus.expect("GameMenu")
        menus.go("GameMenu", "Leave the city", "GameExit")
        menus.choose("GameExit", "Leave without saving")
        menus.expect("MainMenu", timeout=20)


def save_slot(j, menus, n):
    """Escape, "Save game", slot n, back to the game; the slot as written."""
    slot = j.folder / "atlas" / f"Slot{n}.ini"
    with j.step(f'Escape, "Save game", slot {n}'):
        j.tap("Escape")
        menus.expect("GameMenu")
        menus.go("GameMenu", "SHOW_Save", "Save")
        menus.choose("Save", f"ACTION_Save_{n}")
        j.wait_for_file(slot, 10)
        time.sleep(0.3)
        j.tap("Escape")
        menus.expect("GameMenu")
        j.tap("Escape")
        j.wait_for("the game running again", lambda s: not menus.shown(s, "GameMenu"), 5)
    return read_ini(slot)


def expect_keys(j, slot, wanted):
    """Keys of a written slot: {(section, key): value}."""
    for (section, key), value in wanted.items():
        got = slot.get(section, {}).get(key)
        if got != str(value):
            j.fail(f"[{section}] {key}={got!r} in the saved game, expected {value!r}")


def drive_up(j, hud, place_text, others, moves, nudges=4):
    """A short drive with real keys, (keys, seconds) in turn, into reach of
    the place: its text shows on the message line. Short of it, W again a
    moment, as a person edges on until the text comes up."""
    def hold(keys, seconds):
        keys = keys.split("+")
        for k in keys:
            j.xdotool("keydown", k)
        try:
            time.sleep(seconds)
        finally:
            for k in keys:
                j.xdotool("keyup", k)

    with j.step(f'driving to the place: "{place_text}"'):
        for keys, seconds in moves:
            hold(keys, seconds)
        for _ in range(nudges):
            try:
                hud.wait_says(place_text, others, timeout=3)
                return
            except JourneyFailed:
                hold("w", 0.3)
        hud.wait_says(place_text, others, timeout=6)


def credits_fall(j, hud, before):
    """The credits line is drawn anew (on the next HUD refresh)."""
    j.wait_for("the credits drawn anew", lambda s: hud.credits_changed(before, s) > 0.1, 3)
    print(f"  credits changed {hud.credits_changed(before, j.last_shot):.3f}")


def use_key(j):
    """The Use key, held for a few frames as a person presses it."""
    j.hold_key("space", 0.2)


def edit_slot(j, n, changes, to=None):
    """Keys of a written slot changed, as the game would have written them
    after what the journey leaves out (a trip, rewards on the way)."""
    path = j.folder / "atlas" / f"Slot{n}.ini"
    slot = read_ini(path)
    for key, value in changes.items():
        slot["General"][key] = str(value)
    write_ini(j.folder / "atlas" / f"Slot{to or n}.ini", slot)


def buy(j, hud, menus, done_text, others, owned_menu=None, owned_line=None):
    """Use at the shop: the purchase's message, the credits drawn anew;
    Use again: the shop says it is owned already."""
    before = Shot.take()
    use_key(j)
    hud.wait_says(done_text, others)
    credits_fall(j, hud, before)
    if not owned_menu:
        return
    time.sleep(1.0)
    use_key(j)
    menus.expect(owned_menu)
    menus.choose(owned_menu, owned_line)
    j.wait_for("the game running again", lambda s: not menus.shown(s, owned_menu), 5)


def refused(j, hud, refusal, others):
    """Use at the shop with too little cash: the refusal; the credits stay."""
    before = Shot.take()
    use_key(j)
    after = hud.wait_says(refusal, others)
    time.sleep(1.5)  # a HUD refresh or more
    j.last_shot = Shot.take()
    changed = hud.credits_changed(before, j.last_shot)
    print(f"  credits changed {changed:.3f}")
    if not hud.credits_drawn(after) or changed > 0.05:
        j.fail(f"the credits changed ({changed:.3f} of their pixels) after a refused purchase")


def shops(j):
    """A weapon bought at the gun shop of Copernicus after a refusal, a car
    at the car shop of Censorinus; the bought car and weapon then offered
    in the car selection of a new start."""
    c, hud = Campaign(j), Hud(j)
    gun, gun_price = 1, GUN_PRICES[1]
    gun_text = f"{GUN_WORDS[gun]} {hud.phrase(46)} {gun_price}{hud.phrase(51)}"
    gun_bought, gun_refused = hud.phrase(53), hud.phrase(54)
    car = "tractor"
    price = int(c.car_spec(car)["cPRICE"])
    car_text = f"{car} {hud.phrase(46)} {price}{hud.phrase(47)}"
    car_bought, car_refused = hud.phrase(48), hud.phrase(49)

    # A save inside the gun shop's hall (it opens to the north only, and a
    # loaded car faces east), with too little cash for the rocket launcher.
    gx, gy = c.landmark_point("Copernicus")
    c.write_slot(1, "Copernicus", (gx - 2.5, gy + 3), gun_price - 50)
    menus = start_tarvex(j)
    to_main_menu(j, menus)
    load_slot(j, menus, 1, "Copernicus")
    with j.step(f'in the gun shop: "{gun_text}"'):
        hud.wait_says(gun_text, [gun_bought, gun_refused], timeout=12)
    with j.step(f"Use with {gun_price - 50} credits: the refusal, the credits as they were"):
        refused(j, hud, gun_refused, [gun_bought, gun_text])
    slot = save_slot(j, menus, 2)
    with j.step("the saved game: cash, weapon and allowed weapons as they were"):
        expect_keys(j, slot, {("General", "Cash"): gun_price - 50, ("General", "Gun"): "machinegun",
                              ("Allowed", "gunAllowedRocketLauncher"): 0})
    with j.step("the saved game's cash made enough for the weapon"):
        edit_slot(j, 2, {"Cash": gun_price + 250})
    leave_without_saving(j, menus)
    load_slot(j, menus, 2, "Copernicus again, in the gun shop")
    with j.step("in the gun shop again"):
        hud.wait_says(gun_text, [gun_bought, gun_refused], timeout=12)
    with j.step(f"Use with {gun_price + 250} credits: the rocket launcher bought, the credits fall; "
                '"You already own this weapon", "OK"'):
        buy(j, hud, menus, gun_bought, [gun_refused, gun_text], "GunBuy", "ACTION_CarNoBuy")
    slot = save_slot(j, menus, 3)
    with j.step(f"the saved game: {gun_price} credits paid, the rocket launcher mounted and allowed"):
        expect_keys(j, slot, {("General", "Cash"): 250, ("General", "Gun"): "rocketlauncher",
                              ("Allowed", "gunAllowedRocketLauncher"): 1})

    # The same game gone on to Censorinus, with rewards on the way: the save
    # written there, west of the car shop (open on every side).
    with j.step("the saved game moved on to Censorinus"):
        index, _ = c.city("Censorinus")
        x, y = c.landmark_point("Censorinus")
        edit_slot(j, 3, {"Location from": index, "City": "Censorinus", "PosX": x - 7, "PosY": y,
                         "PosZ": -100, "Cash": price + 250}, to=4)
    leave_without_saving(j, menus)
    load_slot(j, menus, 4, "Censorinus")
    drive_up(j, hud, car_text, [car_bought, car_refused], [("w", 0.6)])
    with j.step(f"Use with {price + 250} credits: the {car} bought, the credits fall; "
                '"You already own a car of this type", "Cancel"'):
        buy(j, hud, menus, car_bought, [car_refused, car_text], "CarBuy", "ACTION_CarNoBuy")
    slot = save_slot(j, menus, 5)
    with j.step(f"the saved game: {price} credits paid, the {car} driven and allowed"):
        expect_keys(j, slot, {("General", "Cash"): 250, ("General", "Car"): car,
                              ("General", "Gun"): "rocketlauncher", ("Allowed", "carAllowedTractor"): 1})
    with j.step('Escape, "Leave the city", "Save and leave"'):
        j.tap("Escape")
        menus.expect("GameMenu")
        menus.go("GameMenu", "Leave the city", "GameExit")
        menus.choose("GameExit", "Save and leave")
        menus.expect("MainMenu", timeout=20)
    quit_from_main_menu(j, menus)

    # A new start: the car selection offers what the campaign has won.
    j.start("tarvex")
    to_main_menu(j, menus)
    with j.step('"Single mission": the buggy and the machine gun, allowed'):
        menus.go("MainMenu", "Single mission", "CarSelect")
        allowed_shot = j.wait_for("the car preview", lambda s: s.lit_share() > 0.05, 5)
    offers = [("ACTION_Car_Plus", "rapid", False), ("ACTION_Car_Plus", car, True),
              ("ACTION_Car_Plus", "lunochod", False), ("ACTION_Car_Minus", car, True),
              ("ACTION_Gun_Plus", "the rocket launcher", True), ("ACTION_Gun_Plus", "the mortar", False),
              ("ACTION_Gun_Minus", "the rocket launcher", True)]
    for command, what, offered in offers:
        with j.step(f"{what}: {'offered' if offered else 'locked'}"):
            menus.choose("CarSelect", command)
            time.sleep(0.6)
            j.wait_for(f"{what} {'without' if offered else 'with'} the locked sign",
                       lambda s: locked_sign(s) != offered, 5)
    with j.step(f'"Start" with the {car} and the rocket launcher'):
        menus.choose("CarSelect", "Start")
    level_running(j, f"the single mission in the bought {car}", menus, "CarSelect")


def locked_sign(shot):
    """The not-allowed icon over the car preview: a white ring, crossed,
    at the screen's middle."""
    w, h = shot.width, shot.height
    box = Box(w / 2 - w / 20, h / 2 - w / 20, w / 2 + w / 20, h / 2 + w / 20)
    return shot.colour_share(box, [(255, 255, 255)], 30) > 0.1


def objectives_lines(j, menus, tasks, what):
    """Escape, "Objectives": each task's line with its heading, blue when
    done; "Back" to the paused game, Escape resumes it."""
    with j.step(f"{what}: Escape, \"Objectives\""):
        j.move(1000, 760)
        j.tap("Escape")
        menus.expect("GameMenu")
        menus.go("GameMenu", "SHOW_Objectives", "Objectives")
        j.move(1000, 760)  # off the lines: a line under the pointer is lit red
        time.sleep(0.5)
        shot = j.wait_for("the task lines", lambda s: True, 1)
        seen = {}
        for t, (heading, done) in tasks.items():
            line = next(l for l in menus.menus["Objectives"] if l.param == f"PARAM_Obj_{t:02d}")
            box = menus.layout.box(line, heading).inner(0.15)
            blue = shot.colour_share(box, [(0, 0, 255)], 40)
            ink = menus.inked(shot, line, heading)
            seen[t] = (ink, blue >= 0.04)
            print(f"  task {t}: drawn {ink}, blue {blue:.3f}")
        for t, (heading, done) in tasks.items():
            if seen[t] != (True, done):
                j.fail(f"task {t} ({heading!r}): drawn {seen[t][0]}, blue {seen[t][1]}; expected blue {done}")
        menus.go("Objectives", "ACTION_Exit_Objectives", "GameMenu")
        j.tap("Escape")
        j.wait_for("the game running again", lambda s: not menus.shown(s, "GameMenu"), 5)


def pointer_arrow(shot):
    """The blue arrow over the player's car that points at the objective
    marker: (its pixel count, how far its head, the widest part, lies
    right of its middle on the screen; negative for left)."""
    columns = {}
    for x, y in shot._points(Box(150, 150, 874, 620), step=2):
        if all(abs(a - b) <= 90 for a, b in zip(shot.pixel(x, y), (0, 0, 230))):
            columns[x] = columns.get(x, 0) + 1
    n = sum(columns.values())
    if not n:
        return 0, 0.0
    middle = sum(x * k for x, k in columns.items()) / n
    head = max(columns, key=lambda x: columns[x])
    return n, head - middle


def arrow_points(j, what, side):
    """Waits for the blue arrow's head clearly right (side +1) or left (-1)
    of its middle (for an arrow across the view, not along it)."""
    def pointing(s):
        n, dx = pointer_arrow(s)
        return n > 150 and dx * side > 25
    shot = j.wait_for(f"the blue arrow {what}", pointing, 6)
    n, dx = pointer_arrow(shot)
    print(f"  blue arrow: {n} pixels, head {dx:+.0f} px off its middle")


def tasks(j):
    """Task 4 of the bundled campaign, "go to Amundsen and find garage":
    reached with real keys, the completed phrase, the reward, the task
    blue in the Objectives list, the marker gone on to the next place;
    a save and a load keep it."""
    c, hud = Campaign(j), Hud(j)
    task = c.start["Task4"]
    city = task["Destination"]
    reward = int(task["Reward"])
    headings = {t: c.start[f"Task{t}"]["Heading"] for t in (1, 2, 3, 4)}
    gx, gy = c.landmark_point(city)
    # Tasks 1 to 3 done, 4 found in Letronne; the save north-west of the
    # garage's open north side, the car facing east.
    c.write_slot(1, city, (gx - 4, gy + 12), 300, done=(1, 2, 3), found=(4,),
                 explored=("Maginus", "Letronne"))
    menus = start_tarvex(j)
    to_main_menu(j, menus)
    load_slot(j, menus, 1, city)
    objectives_lines(j, menus, {t: (h, t < 4) for t, h in headings.items()}, "before")
    with j.step("the blue arrow over the car points right, at the garage ahead"):
        arrow_points(j, "pointing right", +1)
    garage_text = hud.phrase(43)
    done_text = hud.phrase(56)
    before = Shot.take()
    # On arrival the notice takes the message line from the garage's text.
    drive_up(j, hud, done_text, [garage_text], [("w+d", 1.0), ("w", 1.0)])
    with j.step(f"the reward paid: the credits drawn anew"):
        credits_fall(j, hud, before)
    with j.step("at the garage: its text once the notice is over"):
        hud.wait_says(garage_text, [done_text], timeout=8)
    with j.step("the marker gone on to the south-east terminal: the arrow points east (left: the car faces south)"):
        arrow_points(j, "pointing left", -1)
    objectives_lines(j, menus, {t: (h, True) for t, h in headings.items()}, "after")
    slot = save_slot(j, menus, 2)
    with j.step(f"the saved game: task 4 done, {reward} credits paid"):
        expect_keys(j, slot, {("Task4", "Completed"): 1, ("General", "Cash"): 300 + reward})
    leave_without_saving(j, menus)
    load_slot(j, menus, 2, f"{city} loaded")
    objectives_lines(j, menus, {t: (h, True) for t, h in headings.items()}, "loaded")
    with j.step("after the load the blue arrow is drawn over the car again"):
        # The load puts the car facing east: the terminal lies ahead, and the
        # arrow's near end looks widest, so only its being there is judged.
        j.wait_for("the blue arrow", lambda s: pointer_arrow(s)[0] > 150, 6)
    slot = save_slot(j, menus, 3)
    with j.step("saved again: the reward paid once"):
        expect_keys(j, slot, {("Task4", "Completed"): 1, ("General", "Cash"): 300 + reward})


# Korvane's campaign wizard, step 1 (client coordinates of its controls).
KORVANE_CAMPAIGN_BUTTON = (92, 292)
KORVANE_EXIT_BUTTON = (436, 292)
CAMPAIGN_DISTRICTS_PLUS = (352, 116)
CAMPAIGN_DISTRICTS_EDIT = Box(251, 114, 272, 131)  # its first digits
CAMPAIGN_CLOSE = (473, 376)


def korvane_districts(j, allowed):
    """Korvane, "Generate Campaign", the districts' "+": refused with the
    warning box until the campaign is completed, taken afterwards."""
    what = "taken" if allowed else "refused"
    j.start("korvane")

    def click_in(window, point):
        j.move(window[0] + point[0], window[1] + point[1])
        time.sleep(0.1)
        j.click()
        time.sleep(0.3)

    with j.step(f'Korvane: "Generate Campaign", districts "+": {what}'):
        main = j.window("Korvane")
        click_in(main, KORVANE_CAMPAIGN_BUTTON)
        wizard = j.window("Campaign editor: World size - step 1/4")
        edit = Box(wizard[0] + CAMPAIGN_DISTRICTS_EDIT.left, wizard[1] + CAMPAIGN_DISTRICTS_EDIT.top,
                   wizard[0] + CAMPAIGN_DISTRICTS_EDIT.right, wizard[1] + CAMPAIGN_DISTRICTS_EDIT.bottom)
        before = Shot.take()
        click_in(wizard, CAMPAIGN_DISTRICTS_PLUS)
        if allowed:
            time.sleep(1.5)
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Warning$"],
                                   capture_output=True, text=True, timeout=20).stdout.split()
            if found:
                j.fail("the district count was refused after the campaign was completed")
        else:
            j.window("Warning", timeout=10)
            j.tap("Return")
            time.sleep(0.5)
        j.last_shot = Shot.take()
        changed = before.changed_share(j.last_shot, edit, step=1)
        print(f"  the district edit changed {changed:.3f}")
        if (changed > 0.02) != allowed:
            j.fail(f"the district count {'stayed' if allowed else 'changed'} (edit changed {changed:.3f})")
    with j.step('the wizard\'s "Close", Korvane\'s "Exit"'):
        click_in(wizard, CAMPAIGN_CLOSE)
        click_in(main, KORVANE_EXIT_BUTTON)
        j.wait_for_exit(15)


def turn_moon_to(j, colour, tries=14):
    """Drags with the right button held, a stretch at a time, until a
    marker of the colour is in view."""
    for _ in range(tries):
        j.last_shot = Shot.take()
        found = j.last_shot.blobs(colour, 80)
        if found and len(found[0]) >= 20:
            return
        j.move(300, 600)
        j.xdotool("mousedown", "3")
        for x in range(300, 700, 20):
            j.move(x, 600)
            time.sleep(0.03)
        j.xdotool("mouseup", "3")
        time.sleep(0.3)
    j.fail("no marker of that colour came into view")


def boss_and_end(j):
    """The campaign's end by play: every task but the last done and the Moon
    explored, the headquarters-ready notice writes "CC"; the flight from
    Eratosthenes to the Rebel Headquarters; the boss in its cinematic, then
    fought with the mortar from the spaceport until it falls; the countdown
    and "Campaign completed"; the game goes on; Korvane then lets the
    district count change."""
    c = Campaign(j)
    atlas = j.folder / "atlas"
    hq_index, hq = c.city("Rebel Headquarters")
    home_index, home = c.city("Eratosthenes")
    names = [c.start[str(i)]["Name"] for i in range(1, c.count + 1)]
    explored = [n for n in names if n not in ("Rebel Headquarters", "Crisium")]
    # Tasks 1 to 13 done, their rewards won (the tractor, the mortar mounted);
    # back at the home spaceport.
    c.write_campaign(home_index, explored=explored, done=tuple(range(1, 14)), found=(14,), cash=5000,
                     last_pos="Spaceport", allowed_cars=CAR_REWARDS, allowed_guns=GUN_REWARDS, car="tractor",
                     gun="mortarlauncher")
    korvane_districts(j, allowed=False)
    menus = start_tarvex(j)
    to_main_menu(j, menus)
    with j.step('"Continue campaign": the Moon map'):
        menus.go("MainMenu", "SHOW_Campaign", "Campaign")
    enter_home_city(j, menus, home)
    with j.step('the depot: "Drive this car"'):
        menus.expect("CarDepot", timeout=60)
        menus.choose("CarDepot", "Drive this car")
    with j.step('the notice "Rebel headquarters" comes up; "CC" in the settings file'):
        menus.expect("HQready", timeout=15)
        config = read_ini(j.folder / "config.ini").get("General", {})
        if config.get("CC") != "1":
            j.fail(f"config.ini [General] CC={config.get('CC')!r}, expected '1'")
    with j.step('"OK": the notice closes and stays closed'):
        menus.choose("HQready", "ACTION_Close_HQinfo", slow=True)
        j.wait_for("the notice closed", lambda s: not menus.shown(s, "HQready"), 5)
        j.hold_for("the notice closed", lambda s: not menus.shown(s, "HQready"), 2.0)
    with j.step("Use on the spaceport's pad: the Moon map"):
        use_key(j)
        menus.expect("Campaign", timeout=20)
    fare = int(chord(home, hq) * 1000)
    with j.step("the right button held: the Moon turned until the violet marker shows"):
        turn_moon_to(j, (128, 0, 255))
    with j.step(f"the Moon map: the marker of the Rebel Headquarters (fare {fare})"):
        point_at_marker(j, menus, (128, 0, 255), hq["Name"])
    with j.step("a click flies there: the boss's cinematic"):
        j.click()
        j.wait_for("the Moon map gone", lambda s: not menus.shown(s, "Campaign"), 20)
    with j.step("the cinematic over: the player's car, the weapon's cursor at the pointer"):
        weapon_cursor_shown(j)
    with j.step("the boss fights: the car's health falls"):
        health = Box(5, 65, 95, 118)
        start = Shot.take()
        j.wait_for("the health number drawn anew", lambda s: s.changed_share(start, health, step=1) > 0.05, 20)
        # The game takes Escape only once its key delay has run after the
        # cinematic; a player looks at the car first.
        time.sleep(0.5)
    slot = save_slot(j, menus, 1)
    with j.step(f"the saved game: in the Rebel Headquarters, the fare {fare} paid"):
        expect_keys(j, slot, {("General", "City"): hq["Name"], ("General", "Cash"): 5000 - fare})
    start = Shot.take()
    # As a player does: a fight lost is the game over, "Continue", and the
    # game saved on arrival loaded again.
    for fight in range(1, BOSS_FIGHTS + 1):
        with j.step(f"fight {fight}: the boss in view from the spaceport, above the car"):
            chest = boss_fight.find_boss(j)
        with j.step(f'fight {fight}: the mortar lobbed just past the boss until it falls: "Campaign completed"'):
            if boss_fight.mortar_until(j, chest, lambda s: menus.shown(s, "CampaignCompleted"),
                                       lambda s: menus.shown(s, "GameOver"), timeout=75):
                break
        if fight == BOSS_FIGHTS:
            j.fail(f"the boss destroyed the car in all {BOSS_FIGHTS} fights")
        with j.step(f'fight {fight} lost: the game over, "Continue", the main menu'):
            menus.go("GameOver", "Continue", "MainMenu", slow=True)
        load_slot(j, menus, 1, f"fight {fight + 1}: the saved game")
        with j.step(f"fight {fight + 1}: Escape skips the boss's cinematic; the player's car"):
            boss_fight.car_in_view(j)
            if menus.shown(Shot.take(), "HQready"):
                menus.choose("HQready", "ACTION_Close_HQinfo", slow=True)
        start = Shot.take()
    with j.step('"Campaign completed" stays; "OK" closes it for good'):
        menus.stays("CampaignCompleted", 1.5)
        menus.choose("CampaignCompleted", "ACTION_Close_CampaignCompleted", slow=True)
        j.wait_for("the menu closed", lambda s: not menus.shown(s, "CampaignCompleted"), 5)
        j.hold_for("the menu closed", lambda s: not menus.shown(s, "CampaignCompleted"), 3.0)
    with j.step("the boss fought back: the car's health fell; the game goes on: the car drives"):
        j.last_shot = Shot.take()
        if j.last_shot.changed_share(start, health, step=1) < 0.05:
            j.fail("the health number is as it was before the fight")
        j.hold_key("w", 1.5)
        moved = Shot.take()
        if moved.changed_share(j.last_shot) < 0.15:
            j.fail("holding W hardly changed the view after the campaign's end")
        j.last_shot = moved
    leave_without_saving(j, menus)
    quit_from_main_menu(j, menus)
    korvane_districts(j, allowed=True)
