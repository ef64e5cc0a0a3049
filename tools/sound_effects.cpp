#include "tools/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace resources {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small deterministic noise source, so every build makes the same files.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / double(1 << 24) * 2.0 - 1.0;
  }

 private:
  uint32_t state_;
};

std::vector<double> Buffer(double seconds) {
  return std::vector<double>(static_cast<size_t>(seconds * kEffectRate));
}

// A hard knock at `start`: a noise transient and a few ringing partials.
void AddKnock(std::vector<double>& out, double start, double gain,
              const std::vector<double>& partials, double ring, Noise& noise) {
  const size_t at = static_cast<size_t>(start * kEffectRate);
  double low = 0;
  for (size_t i = at; i < out.size(); ++i) {
    const double t = double(i - at) / kEffectRate;
    if (t > 8 * ring + 0.01) break;
    low += 0.5 * (noise.Next() - low);  // softened noise for the contact
    double v = low * std::exp(-t / 0.0015) * 0.9;
    for (size_t k = 0; k < partials.size(); ++k)
      v += std::sin(2 * kPi * partials[k] * t) * std::exp(-t / (ring / (1 + 0.6 * k))) / (1 + k);
    out[i] += gain * v;
  }
}

// Short fades so no sound starts or stops with a step.
void Fade(std::vector<double>& s, double seconds) {
  const size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kEffectRate));
  for (size_t i = 0; i < n; ++i) {
    const double g = double(i) / n;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

}  // namespace

Pcm ChipClick() {
  Noise noise(11);
  auto s = Buffer(0.16);
  AddKnock(s, 0.002, 1.0, {3150, 4730, 6900}, 0.009, noise);
  AddKnock(s, 0.048, 0.55, {3420, 5010}, 0.007, noise);
  AddKnock(s, 0.081, 0.25, {3300, 4900}, 0.006, noise);
  Fade(s, 0.002);
  return ToPcm(s, kEffectRate, 0.7);
}

Pcm DiceRoll() {
  Noise noise(23);
  auto s = Buffer(0.75);
  // Tumbling: a soft rumble of felt under irregular knocks that die away.
  double rumble = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kEffectRate;
    rumble += 0.05 * (noise.Next() - rumble);
    s[i] += rumble * 0.6 * std::exp(-t / 0.35);
  }
  double t = 0.01, gain = 1.0;
  for (int k = 0; k < 11 && t < 0.66; ++k) {
    AddKnock(s, t, gain, {1850 + 90.0 * (k % 3), 2640 + 70.0 * (k % 4)}, 0.006, noise);
    t += 0.035 + 0.05 * (0.5 + 0.5 * noise.Next()) + 0.006 * k;
    gain *= 0.83;
  }
  Fade(s, 0.003);
  return ToPcm(s, kEffectRate, 0.7);
}

Pcm CardFlip() {
  Noise noise(37);
  auto s = Buffer(0.13);
  // Band-passed noise sweeping up, ending in a light snap.
  double low = 0, band = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kEffectRate;
    const double f = 0.08 + 0.5 * t / 0.13;
    low += f * (noise.Next() - low);
    band += 0.4 * (low - band);
    const double envelope = std::sin(kPi * std::min(1.0, t / 0.09)) * (t < 0.09 ? 1.0 : 0.0);
    s[i] = (low - band) * envelope;
  }
  AddKnock(s, 0.09, 0.35, {2400}, 0.004, noise);
  Fade(s, 0.002);
  return ToPcm(s, kEffectRate, 0.6);
}

Pcm WinChime() {
  auto s = Buffer(1.2);
  // C6 E6 G6 C7 as soft bells, each note ringing under the next.
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int n = 0; n < 4; ++n) {
    const size_t at = static_cast<size_t>(n * 0.11 * kEffectRate);
    for (size_t i = at; i < s.size(); ++i) {
      const double t = double(i - at) / kEffectRate;
      const double attack = std::min(1.0, t / 0.004);
      const double v = std::sin(2 * kPi * notes[n] * t) +
                       0.3 * std::sin(2 * kPi * notes[n] * 2.01 * t) * std::exp(-t / 0.1);
      s[i] += attack * v * std::exp(-t / 0.35) * 0.5;
    }
  }
  Fade(s, 0.01);
  return ToPcm(s, kEffectRate, 0.7);
}

Pcm ButtonClick() {
  Noise noise(41);
  auto s = Buffer(0.05);
  AddKnock(s, 0.001, 1.0, {1400, 2900}, 0.004, noise);
  Fade(s, 0.002);
  return ToPcm(s, kEffectRate, 0.5);
}

Pcm DiceBounce() {
  Noise noise(53);
  auto s = Buffer(0.14);
  AddKnock(s, 0.002, 1.0, {1720, 2480, 3900}, 0.007, noise);
  AddKnock(s, 0.052, 0.35, {1980, 2710}, 0.005, noise);
  Fade(s, 0.002);
  return ToPcm(s, kEffectRate, 0.65);
}

Pcm StickPull() {
  Noise noise(67);
  auto s = Buffer(0.3);
  // A soft brush over felt, swelling and fading, then a light tap of the dice.
  double low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kEffectRate;
    low += 0.12 * (noise.Next() - low);
    s[i] = low * std::sin(kPi * std::min(1.0, t / 0.22)) * (t < 0.22 ? 0.8 : 0.0);
  }
  AddKnock(s, 0.21, 0.45, {2100, 3050}, 0.005, noise);
  Fade(s, 0.004);
  return ToPcm(s, kEffectRate, 0.55);
}

Pcm Silence(double seconds) {
  Pcm pcm;
  pcm.sampleRate = kEffectRate;
  pcm.samples.assign(static_cast<size_t>(seconds * kEffectRate), 0);
  return pcm;
}

}  // namespace resources
