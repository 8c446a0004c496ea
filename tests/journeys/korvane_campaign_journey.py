"""Korvane's campaign wizard from step 1 to 4, then Tarvex plays the campaign
it wrote: a new campaign, its intro and story, the Moon map, the first city."""

import time

from screen import Shot
from steps import (drives, enter_home_city, level_running, read_ini, skip_to, start_tarvex,
                   title_drawn)

# The campaign wizard's fixed layout: the places of the controls used here.
KORVANE_CAMPAIGN_BUTTON = (92, 292)
CAMPAIGN_NEXT = (368, 376)
CAMPAIGN_CITY_PLUS = (352, 84)
CAMPAIGN_BIG_CITIES = (360, 96)  # "Generate large cities" (ticked)
CAMPAIGN_FEW_LIGHTS = (360, 120)  # "Limited number of lights"
CAMPAIGN_DENSITY = (40, 132)  # the left end of the house-density slider
CAMPAIGN_PREVIEW = (8, 5, 522, 263)  # the Moon map preview, left, top, right, bottom
KORVANE_EXIT_BUTTON = (436, 292)
CAMPAIGN_CLOSE = (473, 376)

# Sizes in start.ini: 0 very small .. 3 large; only these landmarks keep a
# large city when "Generate large cities" is off.
ALWAYS_LARGE = {"Fort", "Excavation", "RebelHQ"}


def korvane_campaign(j):
    atlas = j.folder / "atlas"
    old_start = (atlas / "start.ini").read_bytes()
    j.start("korvane")

    def click_in(window, point, pause=0.3):
        j.move(window[0] + point[0], window[1] + point[1])
        time.sleep(0.1)
        j.click()
        time.sleep(pause)
        j.last_shot = Shot.take()

    def box(window, rect):
        from menu_layout import Box
        return Box(window[0] + rect[0], window[1] + rect[1], window[0] + rect[2], window[1] + rect[3])

    with j.step('Korvane: "Generate Campaign"'):
        main = j.window("Korvane")
        click_in(main, KORVANE_CAMPAIGN_BUTTON)
    with j.step("step 1: one city more than the 30 offered"):
        wizard = j.window("Campaign editor: World size - step 1/4")
        click_in(wizard, CAMPAIGN_CITY_PLUS)
        click_in(wizard, CAMPAIGN_NEXT)
    with j.step("step 2: no large cities, fewer lights, the lowest house density"):
        j.window("Campaign editor: Performance settings - step 2/4")
        click_in(wizard, CAMPAIGN_BIG_CITIES)
        click_in(wizard, CAMPAIGN_FEW_LIGHTS)
        click_in(wizard, CAMPAIGN_DENSITY)
        j.tap("Home")
        time.sleep(0.3)
        j.last_shot = Shot.take()
        before_preview = j.last_shot
        click_in(wizard, CAMPAIGN_NEXT)
    with j.step("step 3: the Moon map preview is drawn"):
        j.window("Campaign editor: Prewiev - step 3/4", timeout=30)
        preview = box(wizard, CAMPAIGN_PREVIEW)
        # The globe with its cities and roads: a lit picture where the
        # settings' controls were.
        j.wait_for("the Moon map in the preview",
                   lambda s: s.changed_share(before_preview, preview) > 0.2 and s.lit_share(preview) > 0.3, 60)
        time.sleep(1.0)  # Next is enabled once the preview is made
    with j.step('step 4: "Next" writes the campaign over the bundled one ("Yes")'):
        click_in(wizard, CAMPAIGN_NEXT, pause=0.5)
        j.window("Confirm", timeout=10)
        j.tap("Return")  # "Yes", the default button
    with j.step('the progress window "Work in progress..." while it writes'):
        j.window("Work in progress...", timeout=20)
        j.last_shot = Shot.take()
    with j.step('"Campaign successfuly generated.": "OK"'):
        j.window("Information", timeout=180)
        j.last_shot = Shot.take()
        j.tap("Return")
        time.sleep(0.5)
        j.window("Campaign editor: Generate campaign - step 4/4", timeout=10)
    with j.step("the campaign files hold the chosen settings"):
        start_text = (atlas / "start.ini").read_bytes()
        if start_text == old_start:
            j.fail("atlas/start.ini is the bundled one: nothing was written")
        start = read_ini(atlas / "start.ini")
        general = start["General"]
        cities = [start[str(i)] for i in range(1, int(general["Number of cities"]) + 1)]
        large = [c["Name"] for c in cities if c["Size"] == "3" and c["Landmark"] not in ALWAYS_LARGE]
        print(f"  {len(cities)} cities, {general.get('NumTasks')} tasks, large: {large}")
        if len(cities) != 32 or general.get("NumTasks") != "14":
            j.fail(f"{len(cities)} cities and {general.get('NumTasks')} tasks, not 31 + the headquarters and 14")
        if large:
            j.fail(f"large cities written though 'Generate large cities' was off: {large}")
        for c in cities:
            path = atlas / f"{c['Name']}.ini"
            if not path.exists():
                j.fail(f"no city file {path.name}")
        if not (atlas / "moon.bmp").exists():
            j.fail("no atlas/moon.bmp")
    with j.step('"Close", Korvane "Exit"'):
        click_in(wizard, CAMPAIGN_CLOSE)
        click_in(main, KORVANE_EXIT_BUTTON)
        j.wait_for_exit(15)

    menus = start_tarvex(j)
    started = time.monotonic()
    home = start[general["Location from"]]
    title_drawn(j)
    with j.step("an instant Escape 3.5 s into the title: the main menu, and only that"):
        time.sleep(max(0.0, started + 3.5 - time.monotonic()))
        j.tap("Escape")
        menus.expect("MainMenu", timeout=10)
        j.hold_for('the main menu without "Quit Tarvex?"',
                   lambda s: menus.shown(s, "MainMenu") and not menus.shown(s, "Exit"), 1.5)
    with j.step('main menu: "New campaign", "Start"'):
        menus.go("MainMenu", "New campaign", "StartCamp")
        menus.choose("StartCamp", "Start")
    with j.step("the intro plays"):
        j.wait_for("the intro's pictures", lambda s: s.lit_share() > 0.01 and not menus.shown(s, "StartCamp"), 10)
        time.sleep(1.5)
    with j.step("a 0.6 s Escape skips the intro only: the story plays"):
        intro = Shot.take()
        # Longer than the story takes to load here (0.12 s was enough on a
        # faster machine to skip both).
        j.hold_key("Escape", 0.6)
        # The story's first picture differs from the intro's, then it moves;
        # the Moon map must not come.
        shots = []

        def story_moving(s):
            shots.append(s)
            if menus.shown(s, "Campaign"):
                j.fail("the one Escape skipped the story too: the Moon map is shown")
            return len(shots) >= 6 and s.changed_share(intro) > 0.05 and s.changed_share(shots[-4]) > 0.005
        j.wait_for("the story playing", story_moving, 10)
        # Still the story a while later: no Moon map, nor the main menu that
        # closing the map with the same press would give.
        j.hold_for("the story (no Moon map, no main menu)",
                   lambda s: s.lit_share() > 0.05 and not menus.shown(s, "Campaign") and
                   not menus.shown(s, "MainMenu"), 3)
    with j.step("Escape ends the story: the Moon map"):
        skip_to(j, menus, "Campaign", taps=2)
    enter_home_city(j, menus, home)
    with j.step('the depot: "Drive this car"'):
        menus.expect("CarDepot", timeout=60)
        menus.choose("CarDepot", "Drive this car")
    with j.step('the first task is shown: "Close", "Resume"'):
        menus.expect("Objective", timeout=20)
        menus.go("Objective", "Close", "GameMenu")
        menus.choose("GameMenu", "Resume")
    level_running(j, f"{home['Name']} of the new campaign", menus, "GameMenu")
    drives(j, "w", f"{home['Name']} of the new campaign")
