"""What a player reads off the running level's HUD: the message line at the
bottom left (white text of the menu font, told by where it ends) and the
credits at the top (green digits, red below zero)."""

from menu_layout import Box, Font

WHITE = (255, 255, 255)


class Hud:
    def __init__(self, journey, screen_size=(1024, 768)):
        self.journey = journey
        data = journey.folder / "data"
        self.font = Font(data / "font.gsf")
        self.phrases = (data / "PhrEng.txt").read_bytes().decode("cp1250").split("\r\n")
        w, h = screen_size
        # The line rests 100 font pixels above the window's bottom, at 1/100 of its width.
        self.scale = h / 1024
        self.left, self.top = w / 100, h - 100 * self.scale
        self.compass_top = h - 46
        self.credits_box = Box(w // 12 + 5, 12, w // 12 + 110, 42)

    def phrase(self, n):
        return self.phrases[n]

    def _band_top(self, shot):
        """Top of the message line's glyphs: the line slides up into place
        and back down, so it is looked for left of the compass."""
        for y in range(int(self.top) - 6, shot.height):
            if sum(shot.pixel(x, y) == WHITE for x in range(int(self.left), int(self.left) + 230)) >= 2:
                return y
        return None

    def says(self, shot, text, others):
        """The message line shows text, not one of the other texts: inked
        along text's box, and where text and each other one end apart, inked
        only up to text's end (above the compass at the bottom)."""
        band = self._band_top(shot)
        if band is None:
            return False
        top, bottom = band, min(band + 14, self.compass_top)
        if bottom - top < 8:
            return False
        right = self.left + self.font.width(text.encode("cp1250")) * self.scale
        if not self._ink(shot, Box(self.left, top, right, bottom)):
            return False
        for other in others:
            theirs = self.left + self.font.width(other.encode("cp1250")) * self.scale
            if abs(theirs - right) < 24:
                raise ValueError(f"{text!r} and {other!r} end at the same place")
            strip = Box(min(right, theirs) + 4, top, max(right, theirs) - 4, bottom)
            if self._ink(shot, strip) != (right > theirs):
                return False
        return True

    def _ink(self, shot, box):
        return shot.colour_share(box, [WHITE], 12) >= 0.03

    def wait_says(self, text, others, timeout=8):
        return self.journey.wait_for(f'the message "{text}"', lambda s: self.says(s, text, others), timeout)

    def _credit_pixels(self, shot):
        colours = [(0, 255, 0), (255, 0, 0)]
        return {(x, y) for x, y in shot._points(self.credits_box)
                if any(all(abs(a - b) <= 90 for a, b in zip(shot.pixel(x, y), c)) for c in colours)}

    def credits_changed(self, before, after):
        """Share of the digits' pixels drawn in one shot and not the other."""
        a, b = self._credit_pixels(before), self._credit_pixels(after)
        return len(a ^ b) / max(1, len(a | b))

    def credits_drawn(self, shot):
        green, red = (0, 255, 0), (255, 0, 0)
        return shot.colour_share(self.credits_box, [green, red], 90) > 0.02

