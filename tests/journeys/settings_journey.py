"""The Graphics and Sound menus on the test display: every display line,
each picked with the mouse, drawn in its mode, kept in the settings file and
started in again; the music and volume lines change what the sound device
puts out (OpenAL Soft's wave writer records the device's mix)."""

import struct
import time

from menu_layout import Box
from menus_on_screen import ACTIVE_BLUE, MenuScreen
from screen import Shot
from steps import read_ini, title_drawn

SCREEN = (1024, 768)
SIZES = {800: (800, 600), 1024: (1024, 768), 1280: (1280, 1024), 1600: (1600, 1200)}
RES_LINE = {800: "800 x 600", 1024: "1024 x 768", 1280: "1280 x 1024", 1600: "1600 x 1200"}
REFUSED_TEXT = "The resolution and/or screen depth are not supported by your hardware."


def layout_of(resolution, full):
    """The layout size and the screen area it is drawn on: a window at the
    top-left corner unscaled; full screen the desktop's (the display has only
    1024 x 768: the other modes show their layout scaled over it)."""
    return SIZES[resolution], (SCREEN if full else SIZES[resolution])


class DeviceOutput:
    """The sound device's mix as OpenAL Soft's wave writer records it, in
    real time: 16-bit mono samples appended to a file."""

    RATE = 22050

    def __init__(self, work):
        self.path = work / "device.wav"
        self.conf = work / "alsoft.conf"
        self.conf.write_text("[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
                             f"frequency={self.RATE}\n[wave]\nfile={self.path}\n")

    def env(self):
        return {"ALSOFT_DRIVERS": "wave", "ALSOFT_CONF": str(self.conf)}

    def mark(self):
        return self.path.stat().st_size if self.path.exists() else 0

    def samples(self, start, end):
        data = self.path.read_bytes()
        at = data.find(b"data", 0, 200)
        if at < 0:
            return []
        first = at + 8
        start, end = max(start, first), min(end, len(data))
        start += (start - first) % 2
        end -= (end - start) % 2
        return struct.unpack(f"<{(end - start) // 2}h", data[start:end]) if end > start else []

    def during(self, action, seconds):
        """Peak and RMS of the mix while the action runs and `seconds` after."""
        start = self.mark()
        action()
        time.sleep(seconds)
        s = self.samples(start, self.mark())
        if len(s) < self.RATE * seconds * 0.5:
            raise RuntimeError(f"the device wrote {len(s)} samples in {seconds} s")
        peak = max(abs(x) for x in s)
        rms = (sum(x * x for x in s) / len(s)) ** 0.5
        return peak, rms


def settings(j):
    out = DeviceOutput(j.work)
    state = {"resolution": 1024, "full": False}

    def screen_for(resolution, full):
        return MenuScreen(j, "Eng", *layout_of(resolution, full))

    def start_in(resolution, full, what):
        """Starts the game and opens Graphics: it starts in the mode saved."""
        j.start("tarvex", env=out.env())
        menus = screen_for(resolution, full)
        title_drawn(j)
        with j.step(f"{what}: the main menu, then Options, Graphics"):
            j.tap("Escape")
            menus.expect("MainMenu", timeout=10)
            menus.go("MainMenu", "Options", "Options")
            menus.go("Options", "Graphics", "Graphics")
        return menus

    def blue(menus, shot, line):
        return shot.colour_share(menus.box("Graphics", line).inner(0.15), [ACTIVE_BLUE]) >= 0.04

    def message_area(menus):
        # The message line rests near the bottom of the layout, at its left.
        l = menus.layout
        return Box(l.dx, l.dy + 0.86 * l.h * l.scale, l.dx + 0.9 * l.w * l.scale, l.dy + l.h * l.scale)

    def quit_and_read(menus, what):
        with j.step(f'{what}: "Back", "Back", "Quit", "Yes"'):
            menus.go("Graphics", "Back", "Options")
            menus.go("Options", "Back", "MainMenu")
            menus.go("MainMenu", "Quit", "Exit")
            menus.choose("Exit", "Yes")
            j.wait_for_exit(15)
        return read_ini(j.folder / "config.ini")["General"]

    def change(menus, line, resolution, full, refused=False, detail=None):
        what = f'"{line}"'
        with j.step(f"{what}: the mouse picks it"):
            # A message of the start-up (a mode shown scaled) has gone first.
            area = message_area(menus)
            j.wait_for("the message line clear", lambda s: s.lit_share(area, 2) < 0.01, 15)
            reported = j.log_text().count(REFUSED_TEXT)
            menus.choose("Graphics", line)
            # Off the lines, so the chosen one shows blue, not lit; moved
            # again once the window has changed, as a hand on the mouse does.
            j.move(1005, 745)
            time.sleep(0.6)
            j.move(1010, 750)
        after = screen_for(resolution, full)
        mode = f"{'full screen' if full else 'window'} {resolution}"
        with j.step(f"{what}: Graphics drawn for {mode}, the choice in blue"):
            wanted = [RES_LINE[resolution], "Full screen" if full else "Window"] + ([detail] if detail else [])
            j.wait_for(f"Graphics in the {mode} layout with {wanted} blue",
                       lambda s: after.shown(s, "Graphics") and all(blue(after, s, w) for w in wanted), 15)
            if not full and resolution < 1024:
                # Nothing drawn beside a window smaller than the screen.
                beside = Box(SIZES[resolution][0] + 4, 0, SCREEN[0], SCREEN[1])
                if j.last_shot.lit_share(beside) > 0.01:
                    j.fail(f"a window of {resolution} draws beyond its width")
        with j.step(f"{what}: {'the refusal' if refused else 'no message'} on the message line"):
            area = message_area(after)
            if refused:
                j.wait_for("the message line", lambda s: s.lit_share(area, 2) > 0.02, 5)
            else:
                j.hold_for("no message", lambda s: s.lit_share(area, 2) < 0.01, 1.0)
        config = quit_and_read(after, what)
        with j.step(f"{what}: the settings file holds {mode}"):
            kept = (config.get("Resolution"), config.get("Fullscreen"))
            if kept != (str(resolution), "1" if full else "0"):
                j.fail(f"config.ini has Resolution={kept[0]}, Fullscreen={kept[1]}, not {mode}")
            if detail and config.get("HighPoly") != ("1" if detail == "High" else "0"):
                j.fail(f"config.ini has HighPoly={config.get('HighPoly')} after {detail!r}")
        if j.log_text().count(REFUSED_TEXT) != reported + refused:
            j.fail(f"the refusal was {'not ' if refused else ''}reported: {j.log_text()[-400:]}")
        return start_in(resolution, full, f"started again in {mode}")

    j.write_config(1024)
    menus = start_in(1024, False, "window 1024")
    # (line, resolution, full screen, refused) on a 1024 x 768 display.
    for line, resolution, full, refused in (
            ("800 x 600", 800, False, False),
            ("1280 x 1024", 800, False, True),  # a window larger than the desktop
            ("1600 x 1200", 800, False, True),
            ("1024 x 768", 1024, False, False),
            ("Full screen", 1024, True, False),
            ("800 x 600", 800, True, True),  # no such mode: scaled over the desktop
            ("1280 x 1024", 1280, True, True),
            ("1600 x 1200", 1600, True, True),
            ("Window", 1600, True, True),  # a window of 1600 x 1200 would not fit
            ("1024 x 768", 1024, True, False),
            ("Window", 1024, False, False)):
        menus = change(menus, line, resolution, full, refused)
    menus = change(menus, "Low", 1024, False, detail="Low")
    menus = change(menus, "High", 1024, False, detail="High")
    sound(j, menus, out, start_in)


def sound(j, menus, out, start_in):
    def open_sound(m):
        with j.step('"Back", "Sound"'):
            m.go("Graphics", "Back", "Options")
            m.go("Options", "Sound", "Sound")

    def pick(line, wait=True):
        menus.choose("Sound", line)
        if wait:
            menus.expect("Sound")

    def hover_peak(line):
        """The select sound of a line under the pointer, as the device puts it out."""
        j.move(900, 700)
        time.sleep(0.6)
        x, y = menus.box("Sound", line).centre()
        return out.during(lambda: j.move(x, y), 0.7)[0]

    def click_peak(line):
        x, y = menus.box("Sound", line).centre()
        j.move(x, y)
        time.sleep(0.8)  # the select sound of the hover is over
        return out.during(j.click, 1.0)[0]

    def hold(line, seconds):
        x, y = menus.box("Sound", line).centre()
        j.move(x, y)
        time.sleep(0.3)
        j.slow_click(seconds)
        time.sleep(0.8)

    # The volumes this start began with, as the last shut-down wrote them.
    first = read_ini(j.folder / "config.ini")["General"]
    engine0, effects0 = float(first["EngineVolume"]), float(first["SoundVolume"])
    open_sound(menus)
    with j.step('"Off": the music stops'):
        pick("SET_Music_Off")
        j.move(900, 700)
        time.sleep(1.0)
        silent = out.during(lambda: None, 1.5)[1]
    with j.step('"On": the music is heard'):
        pick("SET_Music_On")
        j.move(900, 700)
        time.sleep(0.5)
        music = out.during(lambda: None, 2.0)[1]
        print(f"  device RMS: music off {silent:.0f}, on {music:.0f}")
        if not (silent < 30 and music > 300):
            j.fail(f"music off gives RMS {silent:.0f}, on {music:.0f}")
    with j.step('"Off" again, for the effects'):
        pick("SET_Music_Off")
        time.sleep(1.0)
    with j.step("the effects and engine samples at the volumes of the start"):
        s1 = hover_peak("Back")
        e1 = click_peak("SET_Engine_Minus")  # the engine sample one step down
        print(f"  peaks at effects {effects0}, engine {engine0} - 0.01: select {s1}, engine {e1}")
        if s1 < 1000 or e1 < 1000:
            j.fail(f"hardly anything heard: select {s1}, engine {e1}")
    with j.step("held [ - ] lowers the effects and the engine volume"):
        hold("SET_Engine_Minus", 1.0)
        hold("SET_Sound_Minus", 1.0)
    with j.step('"Back", "Back", "Quit", "Yes"'):
        menus.go("Sound", "Back", "Options")
        menus.go("Options", "Back", "MainMenu")
        menus.go("MainMenu", "Quit", "Exit")
        menus.choose("Exit", "Yes")
        j.wait_for_exit(15)
    config = read_ini(j.folder / "config.ini")["General"]
    effects, engine = float(config["SoundVolume"]), float(config["EngineVolume"])
    with j.step("the settings file holds the volumes and the music off"):
        print(f"  SoundVolume={effects} EngineVolume={engine} MusicON={config['MusicON']}")
        if config["MusicON"] != "0" or not (0.2 < effects < 0.9) or not (0.2 < engine < 0.9):
            j.fail(f"MusicON={config['MusicON']}, SoundVolume={effects}, EngineVolume={engine}")
    menus = start_in(1024, False, "started again")
    open_sound(menus)
    with j.step("the music stays off"):
        j.move(900, 700)
        time.sleep(1.0)
        rms = out.during(lambda: None, 1.5)[1]
        if rms > 30:
            j.fail(f"music heard (RMS {rms:.0f}) though it was switched off")
    with j.step("the samples are heard at the volumes kept"):
        s2 = hover_peak("Back")
        e2 = click_peak("SET_Engine_Minus")
        want_s = effects / effects0
        want_e = (engine - 0.01) * effects / ((engine0 - 0.01) * effects0)
        print(f"  select {s2} / {s1} = {s2 / s1:.2f} (volume {want_s:.2f}); "
              f"engine {e2} / {e1} = {e2 / e1:.2f} (volume {want_e:.2f})")
        for name, got, want in (("select", s2 / s1, want_s), ("engine", e2 / e1, want_e)):
            if abs(got - want) > 0.1 * want + 0.02:
                j.fail(f"the {name} sample plays at {got:.2f} of full volume, not {want:.2f}")
    with j.step("effects volume held down to 0: nothing heard"):
        hold("SET_Sound_Minus", 3.0)
        s0 = hover_peak("Back")
        if s0 > 0.02 * s1:
            j.fail(f"the select sound is heard at volume 0 (peak {s0})")
    with j.step('"Back", "Back", "Quit", "Yes": the volume 0 kept'):
        menus.go("Sound", "Back", "Options")
        menus.go("Options", "Back", "MainMenu")
        menus.go("MainMenu", "Quit", "Exit")
        menus.choose("Exit", "Yes")
        j.wait_for_exit(15)
        volume = read_ini(j.folder / "config.ini")["General"]["SoundVolume"]
        if float(volume) != 0:
            j.fail(f"config.ini has SoundVolume={volume}, not 0")
