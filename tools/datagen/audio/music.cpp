#include "audio/music.h"

#include "audio/wav_file.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace datagen::audio {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kRate = kMusicSampleRate;
constexpr int kTable = 2048;

// Band-limited single cycles, read with linear interpolation: far cheaper
// than summing partials per sample, and free of aliasing.
struct Wavetable {
  std::array<float, kTable + 1> v{};
  float at(float phase) const {  // phase in cycles, 0..1
    float p = phase * kTable;
    int i = static_cast<int>(p);
    float f = p - i;
    return v[i] + (v[i + 1] - v[i]) * f;
  }
};

Wavetable additive(int partials, bool oddOnly, float rolloff) {
  Wavetable w;
  for (int i = 0; i <= kTable; ++i) {
    float x = 0;
    for (int h = 1; h <= partials; ++h) {
      if (oddOnly && h % 2 == 0) continue;
      x += std::sin(kTwoPi * h * i / kTable) / std::pow(static_cast<float>(h), rolloff);
    }
    w.v[i] = x;
  }
  float m = 0;
  for (float x : w.v) m = std::max(m, std::fabs(x));
  for (float& x : w.v) x /= m;
  return w;
}

const Wavetable& sawTable() {
  static const Wavetable t = additive(14, false, 1.0f);
  return t;
}
const Wavetable& squareTable() {
  static const Wavetable t = additive(9, true, 1.0f);
  return t;
}
const Wavetable& softTable() {
  static const Wavetable t = additive(4, false, 2.0f);
  return t;
}

float midiHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

class Mix {
 public:
  explicit Mix(float seconds) : left_(static_cast<size_t>(seconds * kRate)), right_(left_.size()) {}

  size_t size() const { return left_.size(); }

  // One note of a wavetable voice with an attack-release envelope and a
  // one-pole filter; `pan` -1 (left) .. 1 (right); `detune` in cents
  // spreads two copies across the stereo field.
  void note(const Wavetable& table, float hz, float start, float length, float gain, float attack, float release,
            float cutoff, float pan = 0, float detune = 0) {
    size_t first = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>((length + release) * kRate);
    float spread = std::pow(2.0f, detune / 1200.0f);
    float pa = 0, pb = 0.37f;
    LowPass lpA(cutoff, kRate), lpB(cutoff, kRate);
    float gl = gain * std::sqrt(0.5f * (1 - pan)), gr = gain * std::sqrt(0.5f * (1 + pan));
    for (size_t i = 0; i < count && first + i < size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float e = t < attack ? t / attack : (t < length ? 1.0f : std::max(0.0f, 1 - (t - length) / release));
      pa += hz / kRate;
      pa -= std::floor(pa);
      pb += hz * spread / kRate;
      pb -= std::floor(pb);
      float a = lpA(table.at(pa)) * e, b = lpB(table.at(pb)) * e;
      if (detune != 0) {
        left_[first + i] += gl * (0.75f * a + 0.25f * b);
        right_[first + i] += gr * (0.25f * a + 0.75f * b);
      } else {
        left_[first + i] += gl * a;
        right_[first + i] += gr * a;
      }
    }
  }

  // A bell: a sine with an inharmonic partial, struck and decaying.
  void bell(float hz, float start, float gain, float decay, float pan) {
    size_t first = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>(decay * 5 * kRate);
    float gl = gain * std::sqrt(0.5f * (1 - pan)), gr = gain * std::sqrt(0.5f * (1 + pan));
    for (size_t i = 0; i < count && first + i < size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float x = (std::sin(kTwoPi * hz * t) + 0.35f * std::sin(kTwoPi * hz * 2.76f * t) * std::exp(-t / 0.3f)) *
                std::exp(-t / decay) * std::min(1.0f, t / 0.003f);
      left_[first + i] += gl * x;
      right_[first + i] += gr * x;
    }
  }

  void kick(float start, float gain) {
    size_t first = static_cast<size_t>(start * kRate);
    float phase = 0;
    for (size_t i = 0; i < static_cast<size_t>(0.35f * kRate) && first + i < size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      phase += kTwoPi * (45 + 90 * std::exp(-t / 0.04f)) / kRate;
      float x = std::sin(phase) * std::exp(-t / 0.12f) * std::min(1.0f, t / 0.001f) * gain;
      left_[first + i] += x;
      right_[first + i] += x;
    }
  }

  void hat(float start, float gain, float pan, Noise& noise) {
    size_t first = static_cast<size_t>(start * kRate);
    float prev = 0;
    float gl = gain * std::sqrt(0.5f * (1 - pan)), gr = gain * std::sqrt(0.5f * (1 + pan));
    for (size_t i = 0; i < static_cast<size_t>(0.08f * kRate) && first + i < size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float n = noise.next();
      float x = (n - prev) * std::exp(-t / 0.018f);  // first difference: a bright hiss
      prev = n;
      left_[first + i] += gl * x;
      right_[first + i] += gr * x;
    }
  }

  void snare(float start, float gain, Noise& noise) {
    size_t first = static_cast<size_t>(start * kRate);
    LowPass lp(3500, kRate);
    for (size_t i = 0; i < static_cast<size_t>(0.25f * kRate) && first + i < size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float x =
          (0.8f * lp(noise.next()) * std::exp(-t / 0.07f) + 0.5f * std::sin(kTwoPi * 185 * t) * std::exp(-t / 0.05f)) *
          gain;
      left_[first + i] += x;
      right_[first + i] += x;
    }
  }

  // A ping-pong echo over the whole mix of a part.
  void echoInto(Mix& target, float delaySeconds, float feedback, float wet) const {
    size_t d = static_cast<size_t>(delaySeconds * kRate);
    std::vector<float> l(left_), r(right_);
    for (size_t i = d; i < size(); ++i) {
      l[i] += feedback * r[i - d];
      r[i] += feedback * l[i - d];
    }
    for (size_t i = 0; i < size() && i < target.size(); ++i) {
      target.left_[i] += left_[i] + wet * (l[i] - left_[i]);
      target.right_[i] += right_[i] + wet * (r[i] - right_[i]);
    }
  }

  void addInto(Mix& target) const {
    for (size_t i = 0; i < size() && i < target.size(); ++i) {
      target.left_[i] += left_[i];
      target.right_[i] += right_[i];
    }
  }

  StereoTrack finish(float fadeIn, float fadeOut) const {
    StereoTrack t{left_, right_};
    size_t fi = static_cast<size_t>(fadeIn * kRate), fo = static_cast<size_t>(fadeOut * kRate);
    for (size_t i = 0; i < t.left.size(); ++i) {
      float g = 1;
      if (i < fi) g = static_cast<float>(i) / fi;
      if (i + fo > t.left.size()) g = std::min(g, static_cast<float>(t.left.size() - i) / fo);
      t.left[i] *= g;
      t.right[i] *= g;
    }
    float peak = 0;
    for (size_t i = 0; i < t.left.size(); ++i) peak = std::max({peak, std::fabs(t.left[i]), std::fabs(t.right[i])});
    if (peak > 0)
      for (size_t i = 0; i < t.left.size(); ++i) {
        t.left[i] *= 0.89f / peak;
        t.right[i] *= 0.89f / peak;
      }
    return t;
  }

 private:
  std::vector<float> left_, right_;
};

using Chord = std::array<int, 4>;  // MIDI notes, lowest first

// Ambient: slow pads, a soft pulse, an echoing arpeggio and a quiet beat.
StereoTrack tranquilityBase() {
  const float beat = 60.0f / 84, bar = 4 * beat;
  const std::vector<Chord> chords = {{57, 60, 64, 67}, {53, 57, 60, 64}, {48, 52, 55, 59}, {55, 59, 62, 67}};
  const int bars = 22;
  Mix mix(bars * bar + 3), arp(mix.size() / static_cast<float>(kRate));
  Noise noise(5);
  for (int b = 0; b < bars; ++b) {
    const Chord& c = chords[(b / 2) % chords.size()];
    float t0 = b * bar;
    if (b % 2 == 0)
      for (int n : c) mix.note(sawTable(), midiHz(n), t0, 2 * bar, 0.06f, 1.2f, 1.5f, 1400, 0, 9);
    mix.note(softTable(), midiHz(c[0] - 12), t0, bar * 0.9f, 0.22f, 0.05f, 0.4f, 600);
    if (b >= 2 && b < bars - 2)
      for (int s = 0; s < 8; ++s) {
        int n = c[(s * 3) % 4] + (s % 4 == 3 ? 12 : 0);
        arp.note(squareTable(), midiHz(n + 12), t0 + s * beat / 2, beat * 0.35f, 0.05f, 0.005f, 0.2f, 2500,
                 s % 2 ? 0.5f : -0.5f);
      }
    if (b >= 4 && b < bars - 2)
      for (int q = 0; q < 4; ++q) {
        if (q % 2 == 0) mix.kick(t0 + q * beat, 0.35f);
        mix.hat(t0 + q * beat + beat / 2, 0.05f, 0.3f, noise);
      }
  }
  arp.echoInto(mix, beat * 0.75f, 0.45f, 0.6f);
  return mix.finish(2.0f, 4.0f);
}

// Electronic drive: a pumping bass line, a four-to-the-floor beat, a lead.
StereoTrack craterDrive() {
  const float beat = 60.0f / 118, bar = 4 * beat;
  const std::vector<Chord> chords = {{50, 53, 57, 60}, {46, 50, 53, 57}, {53, 57, 60, 64}, {48, 52, 55, 60}};
  const int bars = 28;
  Mix mix(bars * bar + 2), lead(mix.size() / static_cast<float>(kRate));
  Noise noise(9);
  const int melody[8] = {0, 2, 3, 2, 1, 3, 2, 0};
  for (int b = 0; b < bars; ++b) {
    const Chord& c = chords[b % chords.size()];
    float t0 = b * bar;
    for (int n : c) mix.note(sawTable(), midiHz(n), t0, bar, 0.035f, 0.3f, 0.6f, 1800, 0, 12);
    for (int e = 0; e < 8; ++e)
      mix.note(squareTable(), midiHz(c[0] - 12 + (e % 4 == 3 ? 7 : 0)), t0 + e * beat / 2, beat * 0.4f, 0.16f, 0.004f,
               0.08f, 900);
    if (b >= 2 && b < bars - 1) {
      for (int q = 0; q < 4; ++q) {
        mix.kick(t0 + q * beat, 0.5f);
        mix.hat(t0 + q * beat + beat / 2, 0.07f, q % 2 ? 0.4f : -0.4f, noise);
        if (q % 2 == 1 && b >= 4) mix.snare(t0 + q * beat, 0.22f, noise);
      }
    }
    if (b >= 8 && b < bars - 4)
      for (int s = 0; s < 4; ++s) {
        int n = c[melody[(b * 4 + s) % 8]] + 12;
        lead.note(sawTable(), midiHz(n), t0 + s * beat, beat * 0.8f, 0.05f, 0.02f, 0.3f, 3000, 0.2f, 6);
      }
  }
  lead.echoInto(mix, beat * 1.5f, 0.35f, 0.5f);
  return mix.finish(1.0f, 4.0f);
}

// The story: dark pads in C minor, bells telling the tune, a beat rising
// towards the end; as long as the story cinematic.
StereoTrack storyTheme(float seconds) {
  const float beat = 60.0f / 70, bar = 4 * beat;
  const std::vector<Chord> chords = {{48, 51, 55, 58}, {44, 48, 51, 55}, {51, 55, 58, 62}, {46, 50, 53, 58}};
  const int bars = static_cast<int>(seconds / bar) + 1;
  Mix mix(seconds), bells(seconds);
  Noise noise(13);
  const int tune[16] = {3, 2, 1, 2, 3, 3, 1, 0, 2, 1, 0, 1, 2, 3, 2, 0};
  for (int b = 0; b < bars; ++b) {
    const Chord& c = chords[b % chords.size()];
    float t0 = b * bar;
    for (int n : c) mix.note(sawTable(), midiHz(n), t0, bar, 0.05f, 1.0f, 1.6f, 1000 + 60 * b, 0, 10);
    mix.note(softTable(), midiHz(c[0] - 12), t0, bar, 0.25f, 0.3f, 0.8f, 400);
    if (b >= 2)
      for (int s = 0; s < 2; ++s)
        bells.bell(midiHz(c[tune[(b * 2 + s) % 16]] + 24), t0 + s * 2 * beat, 0.07f, 0.9f, s ? 0.4f : -0.4f);
    if (b >= bars / 2)
      for (int q = 0; q < 4; ++q) {
        if (q == 0 || (q == 2 && b >= 3 * bars / 4)) mix.kick(t0 + q * beat, 0.4f);
        if (b >= 3 * bars / 4) mix.hat(t0 + q * beat + beat / 2, 0.04f, 0.2f, noise);
      }
  }
  bells.echoInto(mix, beat, 0.4f, 0.55f);
  return mix.finish(1.5f, 3.5f);
}

}  // namespace

std::vector<std::pair<std::string, StereoTrack>> musicTracks() {
  std::vector<std::pair<std::string, StereoTrack>> out;
  out.emplace_back("music/tranquility_base.mp3", tranquilityBase());
  out.emplace_back("music/crater_drive.mp3", craterDrive());
  return out;
}

StereoTrack storyTrack(float seconds) { return storyTheme(seconds); }

}  // namespace datagen::audio
