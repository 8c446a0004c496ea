"""Where the game draws its menu lines, from the shipped menu file and font.

A line's box follows the game's layout rules: x and y are given on an
800 x 600 virtual screen, the size in 1/24000 of the window height, and the
box is the font's width of the text by its character height, both scaled.
"""

import struct
from dataclasses import dataclass


@dataclass
class Line:
    index: int
    text: str
    param: str
    command: str
    size: int
    x: int
    y: int
    colour: tuple

    @property
    def selectable(self):
        return not self.param.startswith("0")


@dataclass
class Box:
    left: float
    top: float
    right: float
    bottom: float

    def centre(self):
        return (self.left + self.right) / 2, (self.top + self.bottom) / 2

    def inner(self, margin):
        """The box shrunk by a share of its height on every side."""
        m = (self.bottom - self.top) * margin
        return Box(self.left + m, self.top + m, self.right - m, self.bottom - m)

    def overlaps(self, other):
        return (self.left < other.right and other.left < self.right and
                self.top < other.bottom and other.top < self.bottom)


class Font:
    def __init__(self, path):
        data = open(path, "rb").read()
        if data[:4] != b"GSF1":
            raise ValueError(f"{path}: not a stored font")
        _, _, self.char_height, self.spacing = struct.unpack_from("<HHHh", data, 4)
        self.widths = [struct.unpack_from("<HHH", data, 12 + 6 * c)[2] for c in range(256)]

    def width(self, text_bytes):
        return sum(self.widths[b] + self.spacing for b in text_bytes)


def read_menus(path):
    """Menus by name: lists of Line, read as the game reads the file."""
    rows = open(path, "rb").read().decode("cp1250").split("\r\n")
    menus, at = {}, 3
    for _ in range(int(rows[2])):
        name, count = rows[at + 2], int(rows[at + 4])
        at += 5
        lines = []
        for i in range(count):
            r = rows[at:at + 11]
            at += 11
            lines.append(Line(i, r[1], r[2], r[3], int(r[5]), int(r[6]), int(r[7]),
                              (int(r[8]), int(r[9]), int(r[10]))))
        menus[name] = lines
    return menus


class Layout:
    """Window layout W x H drawn on a screen, scaled with its aspect kept and
    centred (a window at the top-left corner when the sizes agree)."""

    def __init__(self, font, layout_size, screen_size=None):
        self.font = font
        self.w, self.h = layout_size
        sw, sh = screen_size or layout_size
        self.scale = min(sw / self.w, sh / self.h)
        self.dx = (sw - self.w * self.scale) / 2
        self.dy = (sh - self.h * self.scale) / 2

    def box(self, line, text=None):
        text = line.text if text is None else text
        left = line.x / 800 * self.w
        top = line.y / 600 * self.h
        scale = line.size / 24000 * self.h
        right = left + self.font.width(text.encode("cp1250")) * scale
        bottom = top + self.font.char_height * scale
        s = self.scale
        return Box(self.dx + left * s, self.dy + top * s, self.dx + right * s, self.dy + bottom * s)
