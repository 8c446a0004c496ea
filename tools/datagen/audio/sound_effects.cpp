#include "audio/sound_effects.h"

#include "audio/wav_file.h"

#include <cmath>
#include <stdexcept>

namespace datagen::audio {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(kSampleRate);

std::vector<float> silence(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

float env(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Short fades against clicks at the start and the end of a one-shot.
void fadeEnds(std::vector<float>& s, float in = 0.002f, float out = 0.02f) {
  size_t ni = static_cast<size_t>(in * kRate), no = static_cast<size_t>(out * kRate);
  for (size_t i = 0; i < ni && i < s.size(); ++i) s[i] *= static_cast<float>(i) / ni;
  for (size_t i = 0; i < no && i < s.size(); ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / no;
}

std::vector<float> blip(float f0, float f1, float seconds, float decay) {
  auto s = silence(seconds);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / kRate, u = t / seconds;
    float f = f0 + (f1 - f0) * u;
    phase += kTwoPi * f / kRate;
    s[i] = (std::sin(phase) + 0.3f * std::sin(2 * phase)) * env(t, 0.003f, decay);
  }
  fadeEnds(s);
  normalise(s, 0.7f);
  return s;
}

std::vector<float> gunshot(std::uint32_t seed) {
  auto s = silence(0.22f);
  Noise n(seed);
  LowPass crack(5000, kSampleRate), body(900, kSampleRate);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / kRate;
    float x = n.next();
    phase += kTwoPi * (140 - 200 * t) / kRate;
    s[i] = crack(x) * env(t, 0.001f, 0.018f) + 1.6f * body(x) * env(t, 0.002f, 0.05f) +
           0.8f * std::sin(phase) * env(t, 0.001f, 0.04f);
  }
  fadeEnds(s, 0.0005f);
  normalise(s, 0.9f);
  return s;
}

std::vector<float> ricochet(int variant) {
  const float length = 0.32f + 0.05f * variant;
  auto s = silence(length);
  Noise n(1000 + variant);
  const float f0 = 2600 + 350 * variant, f1 = 900 + 150 * ((variant * 3) % 5);
  float phase = 0;
  LowPass hiss(6000, kSampleRate);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / kRate, u = t / length;
    float f = f0 * std::pow(f1 / f0, u) * (1 + 0.02f * std::sin(kTwoPi * (31 + 7 * variant) * t));
    phase += kTwoPi * f / kRate;
    float whine = std::sin(phase) * env(t, 0.004f, 0.12f + 0.02f * variant) * 0.6f;
    float hit = hiss(n.next()) * env(t, 0.0005f, 0.01f);
    s[i] = whine + hit;
  }
  fadeEnds(s, 0.0005f);
  normalise(s, 0.8f);
  return s;
}

std::vector<float> blast(float seconds, float cutoff, std::uint32_t seed, float rumbleHz) {
  auto s = silence(seconds);
  Noise n(seed);
  LowPass lp(cutoff, kSampleRate), deep(180, kSampleRate), crack(7000, kSampleRate);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / kRate;
    float x = n.next();
    lp.setCutoff(cutoff * (0.25f + 0.75f * std::exp(-t / 0.25f)));
    phase += kTwoPi * rumbleHz * (1 - 0.5f * t / seconds) / kRate;
    s[i] = 1.2f * lp(x) * env(t, 0.003f, seconds * 0.28f) + 2.5f * deep(x) * env(t, 0.01f, seconds * 0.4f) +
           0.6f * crack(x) * env(t, 0.0005f, 0.03f) + 0.5f * std::sin(phase) * env(t, 0.005f, 0.2f);
  }
  fadeEnds(s, 0.0005f, 0.1f);
  normalise(s, 0.95f);
  return s;
}

std::vector<float> mortar() {
  auto s = silence(0.7f);
  Noise n(77);
  LowPass lp(700, kSampleRate);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / kRate;
    phase += kTwoPi * (95 * std::exp(-t / 0.25f) + 38) / kRate;
    s[i] = std::sin(phase) * env(t, 0.002f, 0.18f) + 0.7f * lp(n.next()) * env(t, 0.001f, 0.08f);
  }
  fadeEnds(s, 0.0005f, 0.05f);
  normalise(s, 0.9f);
  return s;
}

std::vector<float> rocket(int variant) {
  const float length = 1.0f + 0.2f * variant;
  auto s = silence(length);
  Noise n(300 + variant);
  LowPass band(1500, kSampleRate), low(400, kSampleRate);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / kRate, u = t / length;
    band.setCutoff(2500 - 1800 * u + 300 * variant);
    float x = n.next();
    float roar = band(x) - 0.5f * low(x);
    float ignition = x * env(t, 0.0005f, 0.015f);
    s[i] = (roar * (0.6f + 0.4f * std::sin(kTwoPi * (11 + 4 * variant) * t)) * env(t, 0.02f, length * 0.45f)) +
           0.5f * ignition;
  }
  fadeEnds(s, 0.0005f, 0.1f);
  normalise(s, 0.85f);
  return s;
}

// An engine loop of exactly `seconds` (whole seconds): every partial and
// modulation runs at a whole number of hertz, so the loop holds whole
// periods, starts at a zero crossing and joins its own start seamlessly.
struct EngineVoice {
  int fundamental;               // Hz
  std::vector<float> harmonics;  // amplitude of harmonic 1, 2, ...
  int wobbleHz;                  // firing-rate unevenness (phase modulation)
  float wobbleDepth;
  int chugHz;  // amplitude modulation of the cylinder beat
  float chugDepth;
  int whineHz;  // gear or motor whine, 0 for none
  float whine;
};

std::vector<float> engineLoop(const EngineVoice& v, int seconds = 1) {
  auto s = silence(static_cast<float>(seconds));
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float wob = v.wobbleDepth * std::sin(kTwoPi * v.wobbleHz * t);
    float x = 0;
    for (size_t h = 0; h < v.harmonics.size(); ++h)
      x += v.harmonics[h] * std::sin(kTwoPi * v.fundamental * (h + 1) * t + wob * (h + 1));
    x *= 1 + v.chugDepth * std::sin(kTwoPi * v.chugHz * t);
    if (v.whineHz) x += v.whine * std::sin(kTwoPi * v.whineHz * t + wob);
    s[i] = x;
  }
  normalise(s, 0.8f);
  return s;
}

const std::vector<std::pair<std::string, EngineVoice>>& engineVoices() {
  static const std::vector<std::pair<std::string, EngineVoice>> voices = {
      // A light two-stroke: odd harmonics, buzzy, uneven.
      {"buggy", {58, {1, 0.15f, 0.6f, 0.1f, 0.35f, 0.05f, 0.2f}, 7, 0.35f, 29, 0.3f, 0, 0}},
      // A high-revving sports engine with a gearbox whine.
      {"rapid", {96, {1, 0.7f, 0.45f, 0.35f, 0.2f, 0.12f}, 11, 0.12f, 48, 0.15f, 1150, 0.18f}},
      // A slow heavy diesel: deep, many harmonics, a strong chug.
      {"tractor", {31, {1, 0.9f, 0.8f, 0.65f, 0.5f, 0.4f, 0.3f, 0.2f}, 4, 0.25f, 8, 0.7f, 0, 0}},
      // The rover's electric drive: a motor hum and a bright whine.
      {"lunochod", {100, {0.5f, 1, 0.1f, 0.4f}, 3, 0.05f, 2, 0.1f, 1400, 0.45f}},
      // A military V8: low rumble with an off-beat burble.
      {"patrol", {44, {1, 0.55f, 0.7f, 0.3f, 0.4f, 0.15f}, 6, 0.45f, 22, 0.45f, 0, 0}},
      // The police sedan: smooth and even.
      {"police", {72, {1, 0.5f, 0.25f, 0.12f}, 5, 0.08f, 36, 0.1f, 610, 0.08f}},
  };
  return voices;
}

std::vector<float> ouch() {
  // A short "ow": a glottal buzz through two gliding vowel formants.
  const float length = 0.42f;
  auto s = silence(length);
  float phase = 0;
  std::vector<float> y1(3, 0), y2(3, 0);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = i / kRate, u = t / length;
    float f = 240 - 90 * u + 12 * std::sin(kTwoPi * 6 * t);
    phase += f / kRate;
    phase -= std::floor(phase);
    float source = phase < 0.4f ? std::sin(kTwoPi * phase / 0.8f) : 0.0f;
    // Two resonators: formants sliding from "a" to "u".
    auto resonate = [&](std::vector<float>& y, float freq, float bw, float x) {
      float r = std::exp(-3.14159f * bw / kRate);
      float c = 2 * r * std::cos(kTwoPi * freq / kRate);
      float out = x + c * y[1] - r * r * y[2];
      y[2] = y[1];
      y[1] = out;
      return out;
    };
    float a = resonate(y1, 750 - 400 * u, 90, source);
    float b = resonate(y2, 1200 - 450 * u, 120, source);
    s[i] = (a + 0.6f * b) * env(t, 0.02f, 0.18f);
  }
  fadeEnds(s, 0.005f, 0.05f);
  normalise(s, 0.8f);
  return s;
}

}  // namespace

std::vector<std::string> engineLoopNames() {
  std::vector<std::string> names;
  for (const auto& [name, voice] : engineVoices()) names.push_back(name);
  return names;
}

std::vector<std::pair<std::string, std::vector<float>>> soundEffects() {
  std::vector<std::pair<std::string, std::vector<float>>> out;
  out.emplace_back("select.wav", blip(1300, 1500, 0.07f, 0.02f));
  out.emplace_back("select2.wav", blip(700, 1400, 0.14f, 0.05f));
  out.emplace_back("machinegun.wav", gunshot(42));
  for (int i = 0; i < 5; ++i) out.emplace_back("ric" + std::to_string(i) + ".wav", ricochet(i));
  out.emplace_back("explosion.wav", blast(1.8f, 2500, 11, 48));
  for (int i = 0; i < 3; ++i)
    out.emplace_back("explo" + std::to_string(i) + ".wav", blast(1.1f + 0.15f * i, 1800 + 700 * i, 20 + i, 40 + 9 * i));
  out.emplace_back("mortar.wav", mortar());
  out.emplace_back("rocket0.wav", rocket(0));
  out.emplace_back("rocket1.wav", rocket(1));
  for (const auto& [name, voice] : engineVoices()) out.emplace_back(name + ".wav", engineLoop(voice));
  // The sample of the engine-volume setting: half a second of the buggy.
  auto engine = engineLoop(engineVoices().front().second);
  engine.resize(static_cast<size_t>(0.6f * kRate));
  fadeEnds(engine, 0.03f, 0.15f);
  out.emplace_back("engine.wav", engine);
  out.emplace_back("ouch.wav", ouch());
  return out;
}

}  // namespace datagen::audio
