"""Saved games as the game writes them: the running campaign (a copy of
atlas/start.ini, as "New campaign" makes it, with the cities explored and the
tasks done so far) and a save slot with the player's state in one city.
Code page 1250, CR LF, the keys in the order the game writes them."""

from steps import read_ini

CAR_TYPES = ("buggy", "rapid", "tractor", "lunochod", "patrol", "police")
CAR_ALLOWED_KEYS = ("carAllowedBuggy", "carAllowedRapid", "carAllowedTractor", "carAllowedLunochod",
                    "carAllowedPatrol", "carAllowedPolice")
GUN_NAMES = ("machinegun", "rocketlauncher", "mortarlauncher")
GUN_ALLOWED_KEYS = ("gunAllowedMachinegun", "gunAllowedRocketLauncher", "gunAllowedMortarLauncher")
HEALTH_KEYS = ("HealthBody", "HealthWheelFL", "HealthWheelFR", "HealthWheelBL", "HealthWheelBR")
TASK_KEYS = ("Found", "Completed", "Heading", "Text", "Destination", "StartCity", "Reward", "CarsToKill",
             "CarsTypeToKill", "GunToBuy", "CarToBuy", "NeedLandmark")


def write_ini(path, sections):
    rows = []
    for name, keys in sections.items():
        rows.append(f"[{name}]")
        rows.extend(f"{k}={v}" for k, v in keys.items())
        rows.append("")
    path.write_bytes("\r\n".join(rows).encode("cp1250"))


def real(value):
    return f"{float(value):.15g}"


class Campaign:
    """The bundled campaign as a player has played it so far."""

    def __init__(self, j):
        self.j = j
        self.atlas = j.folder / "atlas"
        self.start = read_ini(self.atlas / "start.ini")
        self.cars = read_ini(j.folder / "data" / "cars.ini")
        self.count = int(self.start["General"]["Number of cities"])

    def city(self, name):
        """(index, section) of a city by its name."""
        for i in range(1, self.count + 1):
            if self.start[str(i)]["Name"] == name:
                return i, self.start[str(i)]
        raise KeyError(name)

    def city_file(self, name):
        return read_ini(self.atlas / f"{name}.ini")

    def landmark_point(self, name):
        """World (x, y) of the city's landmark marker: the middle of its cell,
        the city file's rows counted from the north."""
        general = self.city_file(name)["General"]
        size = int(general["Size"])
        lx, ly = int(general["Landmark X"]), int(general["Landmark Y"])
        return 10 * lx + 5, 10 * size - 10 * ly + 5

    def car_spec(self, car):
        return self.cars[car.capitalize()]

    def tasks(self, done=(), found=()):
        """Task sections of start.ini with tasks done (found too) and found."""
        tasks = {}
        for t in range(1, int(self.start["General"]["NumTasks"]) + 1):
            task = dict(self.start[f"Task{t}"])
            if t in done or t in found:
                task["Found"] = "1"
            if t in done:
                task["Completed"] = "1"
            tasks[f"Task{t}"] = {k: task[k] for k in TASK_KEYS}
        return tasks

    def write_campaign(self, location_from, explored=(), done=(), found=(), cash=None, last_pos=None,
                       location_to=None, car=None, gun=None, allowed_cars=(), allowed_guns=()):
        """atlas/campaign.ini: start.ini with the given changes."""
        sections = {k: dict(v) for k, v in self.start.items()}
        general = sections["General"]
        general["Location from"] = str(location_from)
        if location_to is not None:
            general["Location to"] = str(location_to)
        if last_pos is not None:
            general["Location lastPos"] = last_pos
        if cash is not None:
            general["Cash"] = str(cash)
        if car:
            general["Car"] = car
            spec = self.car_spec(car)
            for key, value in zip(HEALTH_KEYS, [spec["cHEALTH"]] + [spec["cWHEEL_HEALTH"]] * 4):
                general[key] = real(value)
            sections["Healthes"] = self.healthes(car, None)
        if gun:
            general["Gun"] = gun
        for i in range(1, self.count + 1):
            if self.start[str(i)]["Name"] in explored or i == location_from:
                sections[str(i)]["Explored"] = "1"
        sections.update(self.tasks(done, found))
        if allowed_cars or allowed_guns:
            sections["Allowed"] = self.allowed(allowed_cars, allowed_guns)
        write_ini(self.atlas / "campaign.ini", sections)

    def healthes(self, car, health):
        """The stored health of every car type (five values each): full,
        the given car's as given."""
        keys = {}
        for t, name in enumerate(CAR_TYPES):
            s = self.car_spec(name)
            values = [float(s["cHEALTH"])] + [float(s["cWHEEL_HEALTH"])] * 4
            if name == car and health:
                values = health
            for k, v in enumerate(values):
                keys[str(5 * t + k)] = real(v)
        return keys

    @staticmethod
    def allowed(cars, guns):
        keys = {k: str(int(c in cars or c == "buggy")) for k, c in zip(CAR_ALLOWED_KEYS, CAR_TYPES)}
        keys.update({k: str(int(g in guns or g == "machinegun")) for k, g in zip(GUN_ALLOWED_KEYS, GUN_NAMES)})
        return keys

    def write_slot(self, n, city, pos, cash, car="buggy", gun="machinegun", body=None, explored=(), done=(),
                   found=(), allowed_cars=(), allowed_guns=()):
        """atlas/Slot<n>.ini as "Save game" writes it in that city, the car
        at pos (x, y), standing on the ground; the running campaign is
        written to match."""
        index, _ = self.city(city)
        self.write_campaign(index, explored, done, found, allowed_cars=allowed_cars, allowed_guns=allowed_guns)
        spec = self.car_spec(car)
        health = [float(spec["cHEALTH"]) if body is None else body] + [float(spec["cWHEEL_HEALTH"])] * 4
        general = {"Location from": str(index), "Location to": "0", "Location lastPos": "", "City": city,
                   "PosX": real(pos[0]), "PosY": real(pos[1]), "PosZ": "-100", "Car": car, "Gun": gun,
                   "Cash": str(cash)}
        for key, value in zip(("HealthBody", "HealthWheelFL", "HealthWheelFR", "HealthWheelBL",
                               "HealthWheelBR"), health):
            general[key] = real(value)
        sections = {"General": general, "Healthes": self.healthes(car, health)}
        general["Time stamp"] = f"{city}-01.01.2027 12:00:00"
        sections["Allowed"] = self.allowed(allowed_cars, allowed_guns)
        general["NumTasks"] = self.start["General"]["NumTasks"]
        for i in range(1, self.count + 1):
            name = self.start[str(i)]["Name"]
            sections[str(i)] = {"Explored": str(int(name in explored or i == index or
                                                    self.start[str(i)]["Explored"] == "1")),
                                "Rebels": self.start[str(i)].get("Rebels", "50")}
        sections.update(self.tasks(done, found))
        write_ini(self.atlas / f"Slot{n}.ini", sections)
