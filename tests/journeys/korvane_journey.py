"""Korvane's city wizard, then Tarvex's single mission on the city it wrote."""

import time

from screen import Shot
from steps import drives, into_single_mission, read_ini, start_tarvex, to_main_menu

# Korvane's windows have fixed layouts: the places of the controls used here.
KORVANE_SINGLE_BUTTON = (264, 292)
KORVANE_EXIT_BUTTON = (436, 292)
WIZARD_NEXT = (444, 428)
WIZARD_CLOSE = (540, 428)
WIZARD_SIZE_SMALL = (186, 148)  # the second item of "City size"
WIZARD_WALLS = (202, 98)  # "Create city walls"
WIZARD_REBELS = (146, 150)  # the left end of the rebel slider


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
