// Generates the texture library shipped with the program: data/textures/*.texture
// (installed as Resources/Textures/) and data/TextureList.txt (installed as
// Resources/System/TextureList.txt). Every picture is procedural: a seeded
// integer hash drives value noise, so the same build writes the same files.
//
//   cmake --build build --target gen_textures
//   build/src/resources/gen_textures data
//
// Textures, 256 x 256 pixels, tileable:
//   0x100 Wood Grain      growth rings bent by noise, in browns
//   0x101 Brushed Metal   grey streaks along the rows (a grey texture, so it
//                         is stored one byte a pixel)
//   0x102 Marble          light stone with dark veins along a turbulent sine
//   0x103 Canvas          a plain weave of beige threads
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "resources/texture/texture_image.h"
#include "resources/texture/texture_resample.h"

namespace {

using zn::TColor32;

constexpr int kSize = 256;

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return h;
}

// Smooth value noise in 0..1 with the given lattice period, wrapping at
// kSize so that the texture tiles.
double Noise(double x, double y, int period, uint32_t seed) {
  const int cells = kSize / period;
  const double fx = x / period, fy = y / period;
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  auto at = [&](int cx, int cy) {
    return (Hash(uint32_t((cx % cells + cells) % cells), uint32_t((cy % cells + cells) % cells), seed) & 0xFFFF) /
           65535.0;
  };
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

double Turbulence(double x, double y, uint32_t seed) {
  double sum = 0, weight = 0.5;
  for (int period = 64; period >= 4; period /= 2, weight /= 2) sum += weight * Noise(x, y, period, seed++);
  return sum;
}

uint8_t Channel(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 255.0))); }

TColor32 Mix(TColor32 a, TColor32 b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto lerp = [t](uint8_t p, uint8_t q) { return Channel(p + (q - p) * t); };
  return zn::Color32(lerp(zn::RedComponent(a), zn::RedComponent(b)), lerp(zn::GreenComponent(a), zn::GreenComponent(b)),
                     lerp(zn::BlueComponent(a), zn::BlueComponent(b)));
}

TColor32 Wood(int x, int y) {
  // Rings around a vertical axis: the ring phase follows the distance from
  // the axis, bent by noise; sin of a whole number of rings per tile keeps
  // the edges continuous.
  const double bend = Turbulence(x, y * 0.25, 11) * 0.8;
  const double phase = 2 * M_PI * (4.0 * x / kSize + bend);
  const double ring = 0.5 + 0.5 * std::sin(phase);
  const double fibre = Noise(x, y * 0.05, 4, 12) * 0.25;
  return Mix(zn::Color32(0xC8, 0x8A, 0x4E), zn::Color32(0x7A, 0x48, 0x22), std::pow(ring, 3) + fibre);
}

TColor32 BrushedMetal(int x, int y) {
  const double streak = Noise(x * 0.02 + y * 7.0, y, 2, 21) * 0.6 + Noise(x, y, 32, 22) * 0.4;
  const uint8_t v = Channel(150 + 70 * streak);
  return zn::Color32(v, v, v);
}

TColor32 Marble(int x, int y) {
  const double t = Turbulence(x, y, 31) * 1.6;
  const double vein = std::pow(std::abs(std::sin(2 * M_PI * (2.0 * (x + y) / kSize + t))), 0.35);
  const TColor32 stone = Mix(zn::Color32(0xF2, 0xF0, 0xEC), zn::Color32(0xD8, 0xD6, 0xD2), Noise(x, y, 16, 32));
  return Mix(zn::Color32(0x5A, 0x5C, 0x62), stone, vein);
}

TColor32 Canvas(int x, int y) {
  // Threads 4 pixels wide; over and under alternate from thread to thread.
  const int tx = x / 4, ty = y / 4;
  const bool warpOnTop = (tx + ty) % 2 == 0;
  const double across = warpOnTop ? (x % 4) / 3.0 : (y % 4) / 3.0;
  const double shade = 0.75 + 0.25 * std::sin(M_PI * across) + (Noise(x, y, 8, 41) - 0.5) * 0.15;
  return Mix(zn::Color32(0x6E, 0x62, 0x50), zn::Color32(0xE6, 0xDA, 0xC2), shade);
}

struct TTextureRecipe {
  int32_t ID;
  const char* Name;
  std::function<TColor32(int, int)> Pixel;
};

bool Write(const TTextureRecipe& recipe, const std::filesystem::path& folder) {
  auto bitmap = std::make_unique<zn::TBitmap32>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) bitmap->SetPixel(x, y, recipe.Pixel(x, y));
  zn::TFileResHeader header;
  zn::InitFileResHeader(recipe.ID, zn::kTextureResKind, header);
  const uint8_t kind = zn::GetBitmapPixelKind(*bitmap);
  zn::TRef<zn::TFileTexture32> texture = zn::TFileTexture32::CreateFromBitmap(std::move(bitmap), header, kind);
  return texture->SaveToFile((folder / (std::string(recipe.Name) + ".texture")).string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_textures <data folder>\n");
    return 2;
  }
  const std::filesystem::path data = argv[1];
  const std::filesystem::path folder = data / "textures";
  std::filesystem::create_directories(folder);
  const TTextureRecipe recipes[] = {
      {0x100, "Wood Grain", Wood},
      {0x101, "Brushed Metal", BrushedMetal},
      {0x102, "Marble", Marble},
      {0x103, "Canvas", Canvas},
  };
  for (const TTextureRecipe& recipe : recipes) {
    if (!Write(recipe, folder)) {
      std::fprintf(stderr, "gen_textures: cannot write %s\n", recipe.Name);
      return 1;
    }
  }
  std::ofstream list(data / "TextureList.txt", std::ios::binary);
  list << "+Textures\r\n+Natural\r\n$100\r\n$102\r\n.Surfaces\r\n$101\r\n$103\r\n";
  return list ? 0 : 1;
}
