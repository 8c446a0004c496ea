"""Korvane's city wizard, then Tarvex's single mission on the city it wrote;
a campaign write killed halfway, then Tarvex on the campaign that was there."""

import hashlib
import os
import signal
import time

from screen import Shot
from steps import drives, into_single_mission, read_ini, skip_to, start_tarvex, to_main_menu

# Korvane's windows have fixed layouts: the places of the controls used here.
KORVANE_SINGLE_BUTTON = (264, 292)
KORVANE_EXIT_BUTTON = (436, 292)
WIZARD_NEXT = (444, 428)
WIZARD_CLOSE = (540, 428)
WIZARD_SIZE_SMALL = (186, 148)  # the second item of "City size"
WIZARD_WALLS = (202, 98)  # "Create city walls"
WIZARD_REBELS = (146, 150)  # the left end of the rebel slider
KORVANE_CAMPAIGN_BUTTON = (92, 292)
CAMPAIGN_NEXT = (368, 376)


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
    into_single_mission(j, menus, "the new city")
    drives(j, "w", "the new city")


def folder_digest(folder):
    """Every file of a folder by name, with a digest of its bytes."""
    return {p.name: hashlib.sha1(p.read_bytes()).hexdigest() for p in sorted(folder.iterdir()) if p.is_file()}


def campaign_write_killed(j):
    """Korvane writes a new campaign over the bundled one and is killed
    (SIGKILL) halfway: atlas/ still holds the old campaign, byte for byte, and
    Tarvex offers it and starts it."""
    atlas = j.folder / "atlas"
    before = folder_digest(atlas)
    j.start("korvane")

    def click_in(window, point):
        j.move(window[0] + point[0], window[1] + point[1])
        time.sleep(0.1)
        j.click()
        time.sleep(0.3)
        j.last_shot = Shot.take()

    def staged_cities():
        staging = [p for p in j.folder.iterdir() if p.name.startswith(".atlas.tmp")]
        return staging, sum(1 for s in staging for p in s.iterdir() if p.name.endswith("HIGHT.bmp"))

    with j.step('Korvane: "Generate Campaign", steps 1 to 3 as they are'):
        main = j.window("Korvane")
        click_in(main, KORVANE_CAMPAIGN_BUTTON)
        wizard = j.window("Campaign editor: World size - step 1/4")
        click_in(wizard, CAMPAIGN_NEXT)
        j.window("Campaign editor: Performance settings - step 2/4")
        click_in(wizard, CAMPAIGN_NEXT)
        j.window("Campaign editor: Prewiev - step 3/4", timeout=60)
    with j.step('step 4 writes; "Yes" to overwrite the campaign'):
        end = time.monotonic() + 60
        while not j.window_shown("Confirm"):
            if time.monotonic() > end:
                j.fail("no overwrite question within 60 s")
            click_in(wizard, CAMPAIGN_NEXT)  # refused while the preview is made
            time.sleep(1)
        j.tap("Return")
        j.window("Work in progress...", timeout=30)
    with j.step("halfway through the cities: kill -9"):
        end = time.monotonic() + 180
        while staged_cities()[1] < 6:
            if time.monotonic() > end:
                j.fail(f"only {staged_cities()[1]} cities staged within 180 s")
            j.assert_running()
            time.sleep(0.2)
        j.last_shot = Shot.take()
        staging, cities = staged_cities()
        os.killpg(j.process.pid, signal.SIGKILL)
        j.process.wait(10)
        j.process = None
        print(f"  killed with {cities} cities staged in {staging[0].name}")
    with j.step("atlas/ holds the old campaign byte for byte"):
        after = folder_digest(atlas)
        if after != before:
            changed = sorted(set(before.items()) ^ set(after.items()))
            j.fail(f"atlas/ changed: {changed[:6]}")
        if not staged_cities()[0]:
            j.fail("no staging folder left by the killed write")
    menus = start_tarvex(j)
    to_main_menu(j, menus)
    with j.step('Tarvex removed the staging folder; "New campaign" offers the old one'):
        if staged_cities()[0]:
            j.fail(f"the staging folder is still there: {staged_cities()[0]}")
        menus.go("MainMenu", "New campaign", "StartCamp")
        menus.choose("StartCamp", "Start")
    with j.step("the story, then the Moon map of the old campaign"):
        skip_to(j, menus, "Campaign")
        if (atlas / "campaign.ini").read_bytes() != (atlas / "start.ini").read_bytes():
            j.fail("atlas/campaign.ini is not a copy of the old start.ini")
        if folder_digest(atlas)["start.ini"] != before["start.ini"]:
            j.fail("atlas/start.ini changed")
