"""What a player sees of the menus: which menu is drawn, which line is lit,
and the clicks that pick a line."""

import time

from menu_layout import Box, Font, Layout, read_menus

HOVER_RED = (255, 0, 0)
ACTIVE_BLUE = (0, 0, 255)


class MenuScreen:
    def __init__(self, journey, language="Eng", layout_size=(1024, 768), screen_size=(1024, 768)):
        self.journey = journey
        data = journey.folder / "data"
        self.menus = read_menus(data / f"Tvx2{language}.txt")
        self.layout = Layout(Font(data / "font.gsf"), layout_size, screen_size)

    def line(self, menu, text):
        """A line by its text, its command or its index."""
        for line in self.menus[menu]:
            if text in (line.text, line.command, line.index):
                return line
        raise KeyError(f"menu {menu} has no line {text!r}")

    def box(self, menu, text):
        return self.layout.box(self.line(menu, text))

    @staticmethod
    def _fixed(line):
        # Lines whose text the game does not replace, and that are not empty.
        return line.text.strip() and line.param in ("NONE", "0NONE")

    def inked(self, shot, line, text=None):
        box = self.layout.box(line, text).inner(0.15)
        return shot.colour_share(box, [line.colour, HOVER_RED, ACTIVE_BLUE]) >= 0.04

    def shown(self, shot, menu):
        """Every fixed line of the menu is drawn where it belongs (each menu
        has lines at places where no other menu draws text)."""
        fixed = [l for l in self.menus[menu] if self._fixed(l)]
        if not fixed:
            raise ValueError(f"the menu {menu} has no fixed text to be seen by")
        return all(self.inked(shot, l) for l in fixed)

    def expect(self, menu, timeout=15):
        return self.journey.wait_for(f'the menu "{menu}"', lambda s: self.shown(s, menu), timeout)

    def stays(self, menu, seconds=1.5):
        self.journey.hold_for(f'the menu "{menu}"', lambda s: self.shown(s, menu), seconds)

    def shows_text(self, shot, line, text, instead_of):
        """The line shows text, not instead_of: told by where the two texts
        end (the texts must differ in width by a few characters)."""
        ours, theirs = self.layout.box(line, text), self.layout.box(line, instead_of)
        if abs(ours.right - theirs.right) < 20:
            raise ValueError(f"{text!r} and {instead_of!r} end at the same place")
        m = (ours.bottom - ours.top) * 0.15
        strip = Box(min(ours.right, theirs.right) + m, ours.top + m,
                    max(ours.right, theirs.right) - m, ours.bottom - m)
        ink = shot.colour_share(strip, [line.colour, HOVER_RED, ACTIVE_BLUE]) >= 0.04
        return self.inked(shot, line, text) and ink == (ours.right > theirs.right)

    def in_language_of(self, shot, menu, other):
        """The menu is drawn with this screen's captions, not those of the
        other language: every fixed line that ends elsewhere in the two."""
        told = 0
        for mine, theirs in zip(self.menus[menu], other.menus[menu]):
            if not self._fixed(mine) or (mine.x, mine.y, mine.size) != (theirs.x, theirs.y, theirs.size):
                continue
            if abs(self.layout.box(mine).right - self.layout.box(mine, theirs.text).right) < 20:
                continue
            if not self.shows_text(shot, mine, mine.text, theirs.text):
                return False
            told += 1
        if not told:
            raise ValueError(f"the two languages draw {menu} alike")
        return True

    def lit(self, shot, menu, line, text=None):
        """The line is lit red, as under the cursor; text: what it shows
        when the game replaces the file's text."""
        box = self.layout.box(self.line(menu, line), text).inner(0.15)
        return shot.colour_share(box, [HOVER_RED]) >= 0.04

    def point_at(self, menu, line, text=None, timeout=8):
        """Moves the pointer onto the line and waits until the game lights it."""
        x, y = self.layout.box(self.line(menu, line), text).centre()
        self.journey.move(x, y)
        self.journey.wait_for(f'the line "{text or line}" lit under the pointer',
                              lambda s: self.lit(s, menu, line, text), timeout)

    def choose(self, menu, text, slow=False):
        self.point_at(menu, text)
        if slow:
            self.journey.slow_click()
        else:
            self.journey.click()
        time.sleep(0.1)

    def go(self, menu, text, to_menu, slow=False):
        """Chooses the line and waits for the menu it opens."""
        self.choose(menu, text, slow)
        self.expect(to_menu)
