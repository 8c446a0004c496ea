"""Screenshots of the X display and the few measures the journeys take of
them: shares of lit or changed pixels, text colour inside a box, the drawn
cursor arrow. Never exact images."""

import subprocess


class Shot:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def take():
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True,
                             capture_output=True, timeout=20).stdout
        return Shot.from_ppm(ppm)

    @staticmethod
    def from_ppm(ppm):
        fields, at = [], 0
        while len(fields) < 4:  # magic, width, height, maximum; then one space
            while ppm[at:at + 1].isspace():
                at += 1
            end = at
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[at:end])
            at = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit PPM screenshot")
        w, h = int(fields[1]), int(fields[2])
        return Shot(w, h, ppm[at + 1:at + 1 + 3 * w * h])

    def save_png(self, path):
        ppm = b"P6 %d %d 255\n" % (self.width, self.height) + self.rgb
        subprocess.run(["convert", "ppm:-", str(path)], input=ppm, check=True, timeout=20)

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def _points(self, box=None, step=1):
        if box is None:
            l, t, r, b = 0, 0, self.width, self.height
        else:
            l, t = max(0, int(box.left)), max(0, int(box.top))
            r, b = min(self.width, int(box.right)), min(self.height, int(box.bottom))
        for y in range(t, b, step):
            for x in range(l, r, step):
                yield x, y

    def lit_share(self, box=None, step=4):
        """Share of pixels that are not near black."""
        n = lit = 0
        for x, y in self._points(box, step):
            n += 1
            lit += sum(self.pixel(x, y)) > 60
        return lit / n if n else 0.0

    def colour_share(self, box, colours, tolerance=40):
        """Share of the box's pixels within tolerance (per channel) of one of the colours."""
        n = hit = 0
        for x, y in self._points(box):
            n += 1
            p = self.pixel(x, y)
            hit += any(all(abs(a - b) <= tolerance for a, b in zip(p, c)) for c in colours)
        return hit / n if n else 0.0

    def changed_share(self, other, box=None, step=4):
        """Share of pixels that differ clearly between two shots."""
        n = changed = 0
        for x, y in self._points(box, step):
            n += 1
            a, b = self.pixel(x, y), other.pixel(x, y)
            changed += sum(abs(p - q) for p, q in zip(a, b)) > 60
        return changed / n if n else 0.0

    def blobs(self, colour, tolerance, box=None):
        """Connected groups of pixels near a colour, largest first."""
        left = {(x, y) for x, y in self._points(box)
                if all(abs(a - b) <= tolerance for a, b in zip(self.pixel(x, y), colour))}
        found = []
        while left:
            seed = left.pop()
            blob, todo = [seed], [seed]
            while todo:
                x, y = todo.pop()
                for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if q in left:
                        left.remove(q)
                        blob.append(q)
                        todo.append(q)
            found.append(blob)
        return sorted(found, key=len, reverse=True)

    def arrow_tip(self, near, reach=120):
        """Tip (top-left point) of the largest white blob within reach of a
        point: the drawn cursor arrow. None when there is no such blob."""
        from menu_layout import Box
        x, y = near
        found = self.blobs((255, 255, 255), 55, Box(x - reach, y - reach, x + reach, y + reach))
        if not found or len(found[0]) < 100:
            return None
        top = min(y for _, y in found[0])
        return min(x for x, y in found[0] if y == top), top
