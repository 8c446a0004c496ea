"""Runs one program of a copied program folder on the X display and drives
it as a player does: real X input through xdotool, screenshots, files.

Every wait polls a condition with a time limit; a failure names the step the
journey was on and keeps the last screenshot beside the program folder."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path

from screen import Shot


class JourneyFailed(Exception):
    pass


class Journey:
    def __init__(self, name, dist):
        self.name = name
        self.dist = Path(dist)
        self.work = Path(tempfile.mkdtemp(prefix=f"journey-{name}-"))
        self.folder = self.work / "program"
        shutil.copytree(self.dist, self.folder, symlinks=True)
        # A fresh install: no settings or games left by someone who played
        # from the build's program folder.
        for played in ["config.ini", "atlas/campaign.ini"] + [f"atlas/Slot{n}.ini" for n in range(1, 6)]:
            (self.folder / played).unlink(missing_ok=True)
        self.process = None
        self.log = None
        self._last_tap = {}
        self.step_name = "start"
        self.steps_done = 0
        self.last_shot = None
        self.started = time.monotonic()

    # --- steps -------------------------------------------------------------

    @contextmanager
    def step(self, name):
        self.step_name = name
        self.steps_done += 1
        print(f"[{time.monotonic() - self.started:6.1f}s] {name}", flush=True)
        yield
        # JOURNEY_SHOTS=<folder> keeps the last screenshot of every step.
        if os.environ.get("JOURNEY_SHOTS") and self.last_shot:
            safe = "".join(c if c.isalnum() else "_" for c in name)
            self.last_shot.save_png(Path(os.environ["JOURNEY_SHOTS"]) /
                                    f"{self.name}-{self.steps_done:02d}-{safe}.png")

    def fail(self, message):
        raise JourneyFailed(f"journey {self.name}, step '{self.step_name}': {message}")

    def wait_for(self, what, condition, timeout):
        """Polls condition(shot) on fresh screenshots until it holds."""
        end = time.monotonic() + timeout
        while True:
            self.assert_running()
            self.last_shot = Shot.take()
            if condition(self.last_shot):
                return self.last_shot
            if time.monotonic() > end:
                self.fail(f"timed out after {timeout:.0f} s waiting for {what}")
            time.sleep(0.2)

    def hold_for(self, what, condition, seconds):
        """Checks that condition(shot) keeps holding for some seconds."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.last_shot = Shot.take()
            if not condition(self.last_shot):
                self.fail(f"{what} stopped holding")
            time.sleep(0.2)

    def wait_for_file(self, path, timeout):
        end = time.monotonic() + timeout
        while not Path(path).exists():
            if time.monotonic() > end:
                self.fail(f"timed out after {timeout:.0f} s waiting for the file {path}")
            time.sleep(0.2)

    # --- the program -------------------------------------------------------

    def write_config(self, resolution=1024, extra=""):
        text = f"[General]\r\nFullscreen=0\r\nResolution={resolution}\r\n" + extra
        (self.folder / "config.ini").write_bytes(text.encode("cp1250"))

    def start(self, program, limit=240, env=None):
        """Starts the program from its folder; the limit ends it should the
        journey itself die. Sound plays into nothing unless env says else."""
        self.stop()
        self.log = open(self.work / f"{program}.log", "ab")
        env = {**os.environ, "ALSOFT_DRIVERS": "null", **(env or {})}
        self.process = subprocess.Popen(
            ["timeout", "-k", "5", str(limit), str(self.folder / program)], cwd="/",
            env=env, stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)

    def assert_running(self):
        if self.process and self.process.poll() is not None:
            self.fail(f"the program ended (exit status {self.process.returncode}); log: "
                      f"{self.log_text()[-800:]}")

    def wait_for_exit(self, timeout):
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.fail(f"the program did not end within {timeout:.0f} s")
        self.process = None

    def stop(self):
        if self.process and self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait(10)
        self.process = None

    def log_text(self):
        if self.log:
            self.log.flush()
        logs = sorted(self.work.glob("*.log"))
        return "".join(p.read_text(errors="replace") for p in logs)

    def window(self, title, timeout=15):
        """The (left, top) of the shown window of that title, waited for."""
        end = time.monotonic() + timeout
        while True:
            self.assert_running()
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                                   capture_output=True, text=True, timeout=20).stdout.split()
            if found:
                geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[-1]],
                                          capture_output=True, text=True, timeout=20).stdout
                values = dict(row.split("=", 1) for row in geometry.split())
                return int(values["X"]), int(values["Y"])
            if time.monotonic() > end:
                self.fail(f'timed out after {timeout:.0f} s waiting for the window "{title}"')
            time.sleep(0.2)

    @staticmethod
    def window_shown(title):
        """True when a window of that title is shown."""
        return bool(subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                                   capture_output=True, text=True, timeout=20).stdout.split())

    # --- input -------------------------------------------------------------

    @staticmethod
    def xdotool(*args):
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=20)

    def move(self, x, y):
        self.xdotool("mousemove", int(round(x)), int(round(y)))

    def click(self):
        """The fastest click: press and release in one go."""
        self.xdotool("click", "1")

    def slow_click(self, seconds=0.25):
        self.xdotool("mousedown", "1")
        time.sleep(seconds)
        self.xdotool("mouseup", "1")

    # The game takes Escape, the radar key and the map key only three timer
    # ticks (0.3 s) after it last took one of them: a person's next press of
    # the same key comes later than that, so the journeys' presses do too.
    KEY_SPACING = 0.5

    def tap(self, key):
        last = self._last_tap.get(key)
        if last is not None:
            time.sleep(max(0.0, last + self.KEY_SPACING - time.monotonic()))
        self.xdotool("key", key)
        self._last_tap[key] = time.monotonic()

    def hold_key(self, key, seconds):
        self.xdotool("keydown", key)
        try:
            time.sleep(seconds)
        finally:
            self.xdotool("keyup", key)

    # --- the end -----------------------------------------------------------

    def finish(self, error):
        self.stop()
        if error is None:
            shutil.rmtree(self.work, ignore_errors=True)
            return
        if self.last_shot:
            try:
                self.last_shot.save_png(self.work / "last.png")
            except (OSError, subprocess.SubprocessError):
                pass
        # What the programs wrote stays (config.ini, atlas/); the copied
        # program and its data go.
        for name in ("data", "music", "tarvex", "korvane"):
            path = self.folder / name
            if path.is_dir():
                shutil.rmtree(path, ignore_errors=True)
            else:
                path.unlink(missing_ok=True)
        print(f"kept for a look: {self.work} (last.png, *.log, program/atlas, program/config.ini)")
