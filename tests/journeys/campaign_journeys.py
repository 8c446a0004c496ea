"""Campaign journeys: a new campaign through the depot to a saved and
loaded slot; travel from a terminal to the road neighbour."""

from steps import (chord, close_task_notices, drives, enter_home_city, level_running,
                   point_at_marker, quit_from_main_menu, read_ini, save_to_slot, skip_to,
                   start_tarvex, to_main_menu)


def campaign(j):
    menus = start_tarvex(j)
    start = read_ini(j.folder / "atlas" / "start.ini")
    home = start[start["General"]["Location from"]]
    to_main_menu(j, menus)
    with j.step('main menu: "New campaign", "Start"'):
        menus.go("MainMenu", "New campaign", "StartCamp")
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
        menus.go("Objective", "Close", "GameMenu")
        menus.choose("GameMenu", "Resume")
    level_running(j, "the depot's car", menus, "GameMenu")
    drives(j, "w", "the depot's car (upright, it drives)")
    slot1 = save_to_slot(j, menus, 1)
    with j.step('Escape, "Leave the city", "Leave without saving"'):
        j.tap("Escape")
        menus.expect("GameMenu")
        menus.go("GameMenu", "Leave the city", "GameExit")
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
        menus.go("MainMenu", "Load game", "Load")
        menus.choose("Load", "ACTION_Load_1")
    level_running(j, "the loaded game", menus, "Load")
    slot2 = save_to_slot(j, menus, 2)
    with j.step("the loaded game has the saved city and cash"):
        for key in ("City", "Cash"):
            if slot1[key] != slot2[key]:
                j.fail(f"{key}: saved {slot1[key]!r}, after loading {slot2[key]!r}")
        if slot1["City"] != home["Name"]:
            j.fail(f"saved in {slot1['City']!r}, not in the first city {home['Name']!r}")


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
        menus.go("MainMenu", "SHOW_Campaign", "Campaign")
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
