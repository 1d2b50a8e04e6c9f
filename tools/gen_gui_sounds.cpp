// Generates the four interface sounds data/sounds/CLICK.wav, ROLLUP.wav,
// TYPE.wav and WHOOSH.wav. Stand-alone (standard library only):
//
//   g++ -std=c++20 -O2 tools/gen_gui_sounds.cpp -o /tmp/gen_gui_sounds
//   /tmp/gen_gui_sounds data/sounds
//
// Each is 16-bit mono PCM at 22050 Hz, synthesised: a short filtered tick
// (CLICK), a rising swept tone (ROLLUP), a very short key tap (TYPE) and a
// falling noise sweep (WHOOSH). Short, so that a synchronous sound does not
// hold command playback long.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

void Put16(std::ofstream& out, uint16_t v) {
  const char bytes[2] = {char(v & 0xFF), char(v >> 8)};
  out.write(bytes, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xFF));
}

void WriteWave(const std::string& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t dataSize = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + dataSize);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataSize);
  for (int16_t s : samples) Put16(out, uint16_t(s));
}

// Ms milliseconds of Wave(t, fraction of the length), with a short fade in
// and out so that the sound does not pop.
std::vector<int16_t> Make(int ms, const std::function<double(double, double)>& wave) {
  const int count = kRate * ms / 1000;
  std::vector<int16_t> samples(size_t(count), 0);
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    const double f = double(i) / count;
    const double fade = std::min({1.0, f * 20, (1 - f) * 20});
    samples[size_t(i)] = int16_t(std::lround(std::clamp(wave(t, f) * fade, -1.0, 1.0) * 20000));
  }
  return samples;
}

// A repeatable noise source.
double Noise() {
  static uint32_t state = 0x2545F491;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return double(state) / 2147483648.0 - 1.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_gui_sounds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  constexpr double kTwoPi = 2 * std::numbers::pi;
  WriteWave(folder + "/CLICK.wav",
            Make(40, [&](double t, double f) { return std::sin(kTwoPi * 2200 * t) * std::exp(-f * 8); }));
  WriteWave(folder + "/ROLLUP.wav", Make(120, [&](double t, double f) {
              return 0.6 * std::sin(kTwoPi * (400 + 900 * f) * t) * (1 - f);
            }));
  WriteWave(folder + "/TYPE.wav",
            Make(25, [&](double t, double f) { return (0.5 * Noise() + 0.5 * std::sin(kTwoPi * 1400 * t)) * (1 - f); }));
  double low = 0;
  WriteWave(folder + "/WHOOSH.wav", Make(220, [&](double, double f) {
              // Noise through a one-pole low pass whose cut falls over time.
              const double k = 0.5 * (1 - f) + 0.05;
              low += k * (Noise() - low);
              return 1.6 * low * std::sin(std::numbers::pi * f);
            }));
  return 0;
}
