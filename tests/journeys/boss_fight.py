"""The boss of the Rebel Headquarters fought as a player fights it from the
spaceport: the mortar's rounds lobbed just past the robot fall onto it. The
boss is found on the screen by its dark red chest; its feet stand a fixed
stretch below the chest at the spaceport's distance (about 25 units), and the
aim sweeps a band of rows above them, where the ground lies just past it."""

import time

from menu_layout import Box
from screen import Shot
from steps import weapon_cursor_shown

BOSS_RED = (0x38, 0x09, 0x07)
# Where the chest can be, with the car at the spaceport, above the car
# (the hits push and turn the car, so the boss may drift to a side).
CHEST_AREA = Box(150, 120, 874, 360)
# From the chest's lower edge down to the aim (feet about 99 rows below it,
# the aim a dozen rows above them), and the sweep around it.
AIM_BELOW_CHEST = 87
AIM_SWEEP = (0, -8, 4, -12, -4, 8, -16, 2, -6)
# Rows the chest may sink below where it stood at the start before the car
# drives forward again.
PUSHED_BACK = 6


def boss_chest(shot):
    """The boss's chest: a full blob of its dark red set in the dark grey of
    its torso. The walls carry stripes of the same red in a lighter grey."""
    for blob in shot.blobs(BOSS_RED, 16, CHEST_AREA)[:12]:
        if len(blob) < 30:
            break
        xs = [p[0] for p in blob]
        ys = [p[1] for p in blob]
        x0, y0, x1, y1 = min(xs), min(ys), max(xs), max(ys)
        w, h = x1 - x0 + 1, y1 - y0 + 1
        if len(blob) / (w * h) < 0.5 or not 0.6 < w / h < 3:
            continue
        y = (y0 + y1) // 2
        beside = [shot.pixel(x, y) for x in (x0 - 3, x0 - 5, x1 + 3, x1 + 5) if 0 <= x < shot.width]
        if beside and sum(max(p) < 48 for p in beside) >= len(beside) - 1:
            return x0, y0, x1, y1
    return None


def find_boss(j, timeout=10):
    """The chest once the camera has settled behind the car."""
    time.sleep(2)
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        j.last_shot = Shot.take()
        chest = boss_chest(j.last_shot)
        if chest:
            return chest
        time.sleep(0.3)
    j.fail("no boss in view from the spaceport")


def mortar_until(j, chest, done, lost, timeout):
    """The fire button held, the pointer swept over the band past the boss
    (following its chest), until done(shot) holds (True) or lost(shot) does
    (False); the time limit fails the step. The hits push the car back out
    of the mortar's reach, where the chest shows lower in the view: a short
    drive forward brings it back."""
    x, y = (chest[0] + chest[2]) / 2, chest[3] + AIM_BELOW_CHEST
    bottoms = [chest[3]]
    reach = None
    last_drive = time.monotonic()
    j.move(x, y)
    j.xdotool("mousedown", "1")
    try:
        k = 0
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            j.last_shot = Shot.take()
            if done(j.last_shot):
                return True
            if lost(j.last_shot):
                return False
            chest = boss_chest(j.last_shot)
            if chest:
                x, y = (chest[0] + chest[2]) / 2, chest[3] + AIM_BELOW_CHEST
                if reach is None:
                    bottoms.append(chest[3])
                    if len(bottoms) == 3:
                        reach = sorted(bottoms)[1]
                elif chest[3] > reach + PUSHED_BACK and time.monotonic() - last_drive > 1.2:
                    j.hold_key("w", 0.3)
                    last_drive = time.monotonic()
            for _ in range(3):
                j.move(x, y + AIM_SWEEP[k % len(AIM_SWEEP)])
                k += 1
                time.sleep(0.2)
    finally:
        j.xdotool("mouseup", "1")
    j.fail(f"the boss still stands after {timeout} s of mortar fire")


def car_in_view(j):
    """After a load in the headquarters: Escape skips the boss's cinematic;
    the weapon's cursor at the pointer, drawn with the player's car."""
    j.tap("Escape")
    weapon_cursor_shown(j)
