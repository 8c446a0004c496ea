#include "cars/car_types.h"

#include <charconv>
#include <stdexcept>

namespace datagen::cars {

const std::array<const char*, kCarKeyCount> kCarKeys = {
    "cLENGTH",       "cWIDTH",          "cHEIGHT",    "cRADIUS", "cSTARTZ",         "cCMASS",          "cWMASS",
    "cWHEEL_OFFSET", "cWHEEL_OFFSET_X", "cGUN_Z",     "cGUN_X",  "cSUSPENSION_ERP", "cSUSPENSION_CFM", "cMAX_SPEED",
    "cACCEL",        "cTURN_SPEED",     "cMAX_STEER", "cHEALTH", "cWHEEL_HEALTH",   "cPRICE"};

namespace {

// How the numbers play under the car physics (the world advances three
// physics seconds per real second; the front-wheel motor has a torque of 0.2):
// - top speed comes out near cMAX_SPEED * cRADIUS / (1 + cRADIUS), since the
//   motor's target spin falls as the car speeds up; traffic drives at a fifth;
// - pull is 0.4 / cRADIUS against cCMASS + 4 cWMASS, so light cars with small
//   wheels jump away and the heavy ones crawl;
// - a tyre grips with at most 1.0 (the contact's force limit), so a car whose
//   weight and track are small against the height of its centre of mass
//   rolls over in a hard turn instead of sliding: every car keeps
//   g m (cWIDTH / 2) / h above about 4.5, with heavy wheels low down;
// - the suspension is a spring of cSUSPENSION_ERP / (h cSUSPENSION_CFM) with
//   damping (1 - ERP) / CFM: low CFM is stiff, high CFM soft and long travel;
// - cTURN_SPEED is steering gained per physics step, cMAX_STEER its limit
//   in radians; quick, wide steering on a light car is twitchy;
// - a destroyed rebel pays (1 - difficulty) x cHEALTH credits.
const std::array<CarType, kCarTypeCount> kTypes = {{
    // The all-rounder the player starts with: light, nimble, soft-sprung.
    {"buggy", "Buggy", 1.5f,  1.2f,  0.35f, 0.25f, 0.5f,  0.8f, 0.45f,  0.05f, 0.36f,
     0.23f,   0.1f,    0.35f, 0.25f, 18.0f, 0.12f, 0.03f, 0.4f, 100.0f, 20.0f, 500},
    // The sports car: low, long, the fastest and quickest off the mark, with
    // quick wide steering that slides at speed; thin armour.
    {"rapid", "Rapid", 1.8f, 1.15f, 0.25f, 0.22f, 0.4f,  0.7f,  0.4f,  0.03f, 0.37f,
     0.18f,   -0.15f,  0.5f, 0.12f, 30.0f, 0.2f,  0.06f, 0.45f, 80.0f, 16.0f, 1200},
    // Heavy plating on big wheels: slow to start, slow to turn, hard to kill.
    {"tractor", "Tractor", 2.0f, 1.5f,  0.6f,  0.35f, 0.76f,  2.2f,  0.6f,   0.08f, 0.3f,
     0.35f,     0.15f,     0.3f, 0.15f, 11.0f, 0.05f, 0.015f, 0.35f, 250.0f, 45.0f, 1800},
    // The rover: wide track, tall soft suspension and large wheels for rough
    // ground; steady rather than quick.
    {"lunochod", "Lunochod", 1.8f,  1.6f,  0.45f, 0.38f, 0.75f,  1.1f,  0.5f,   0.12f, 0.34f,
     0.28f,      0.0f,       0.25f, 0.35f, 14.0f, 0.08f, 0.025f, 0.38f, 180.0f, 35.0f, 2400},
    // The military car: fast, firm and well armoured; the best all round.
    {"patrol", "Patrol", 1.9f,  1.35f, 0.45f, 0.3f,  0.61f,  1.2f, 0.45f,  0.06f, 0.33f,
     0.28f,    -0.1f,    0.45f, 0.18f, 22.0f, 0.15f, 0.035f, 0.4f, 200.0f, 40.0f, 2800},
    // The police sedan: quick and agile with medium armour.
    {"police", "Police", 1.8f, 1.2f, 0.4f,  0.24f, 0.51f, 0.9f,  0.4f,   0.04f, 0.35f,
     0.25f,    -0.05f,   0.4f, 0.2f, 25.0f, 0.18f, 0.04f, 0.42f, 150.0f, 28.0f, 2200},
}};

std::string floatText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

const std::array<CarType, kCarTypeCount>& carTypes() { return kTypes; }

const CarType& carType(std::string_view name) {
  for (const auto& c : kTypes)
    if (name == c.name) return c;
  throw std::invalid_argument("unknown car type '" + std::string(name) + "'");
}

std::string carValueText(const CarType& c, int k) {
  const float values[kCarKeyCount - 1] = {
      c.cLENGTH,       c.cWIDTH,          c.cHEIGHT,    c.cRADIUS, c.cSTARTZ,         c.cCMASS,          c.cWMASS,
      c.cWHEEL_OFFSET, c.cWHEEL_OFFSET_X, c.cGUN_Z,     c.cGUN_X,  c.cSUSPENSION_ERP, c.cSUSPENSION_CFM, c.cMAX_SPEED,
      c.cACCEL,        c.cTURN_SPEED,     c.cMAX_STEER, c.cHEALTH, c.cWHEEL_HEALTH};
  if (k < 0 || k >= kCarKeyCount) throw std::out_of_range("car key index");
  if (k == kCarKeyCount - 1) return std::to_string(c.cPRICE);
  return floatText(values[k]);
}

std::string carsIniText() {
  std::string out;
  for (const auto& c : kTypes) {
    if (!out.empty()) out += "\r\n";
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "[" + name.
    out += '[';
    out += c.section;
    out += "]\r\n";
    for (int k = 0; k < kCarKeyCount; ++k) {
      out += kCarKeys[k];
      out += '=';
      out += carValueText(c, k);
      out += "\r\n";
    }
  }
  return out;
}

}  // namespace datagen::cars
