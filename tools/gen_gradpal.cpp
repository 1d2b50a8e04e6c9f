// Generates data/GradPal.txt, the gradient palettes the program installs:
//
//   cmake --build build --target zn_gen_gradpal   (built with the tests)
//   build/tools/zn_gen_gradpal > data/GradPal.txt
//
// Each palette starts with a <"Name"> line; each gradient is its stream form
// as hexadecimal bytes between "<$" and "$>". Colours are $AARRGGBB.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "resources/gradient/grad_palette_file.h"

namespace {

using zn::TGradRange;

// Position runs from 0 at the start of the gradient to 1 at its end. The lists below give their
// stops in rising order, from exactly 0 to exactly 1.
struct TStopSpec {
  uint32_t Color;
  float Position;
};

// Builds one gradient and prints it as a single line. The line carries no palette name, so it
// belongs to the last Palette line printed before it: the order of calls in main is the structure
// of the file.
void Emit(const char* name, uint8_t kind, std::initializer_list<TStopSpec> stops, float angle = 0,
          bool fullCircle = false) {
  auto g = zn::MakeRef<TGradRange>();
  g->Name = name;
  g->Kind = kind;
  g->Angle = angle;
  g->FullCircle = fullCircle;
  for (const TStopSpec& s : stops) g->AddStop(s.Color, s.Position);
  std::printf("%s\n", zn::GradientLine(*g).c_str());
}

void Palette(const char* name) { std::printf("<\"%s\">\n", name); }

// Angles are in radians, so this is about 1.5708.
constexpr float kQuarterTurn = static_cast<float>(std::numbers::pi / 2);

}  // namespace

int main() {
  using namespace zn;
  Palette("Standard");
  Emit("Default Gradient", kGradLinear, {{0xFF0000FF, 0}, {0xFF000000, 1}});
  Emit("Black to White", kGradLinear, {{0xFF000000, 0}, {0xFFFFFFFF, 1}});
  Emit("White Glow", kGradRadial, {{0xFFFFFFFF, 0}, {0xFF000000, 1}});
  // Both stops are black and only the alpha changes, from FF to 00.
  Emit("Fade Out", kGradLinear, {{0xFF000000, 0}, {0x00000000, 1}});
  Emit("Red Square", kGradSquare, {{0xFFFFFFFF, 0}, {0xFFCC0000, 1}});
  Emit("Cone", kGradConical, {{0xFF000000, 0}, {0xFFFFFFFF, 1}});

  Palette("Metallic");
  Emit("Gold", kGradLinear, {{0xFF8A6E2F, 0}, {0xFFF5E6A8, 0.45f}, {0xFFC9A43A, 0.55f}, {0xFF6B5320, 1}});
  Emit("Silver", kGradLinear, {{0xFF707070, 0}, {0xFFF2F2F2, 0.45f}, {0xFFB0B0B0, 0.55f}, {0xFF5A5A5A, 1}});
  Emit("Copper", kGradLinear, {{0xFF6E3A1E, 0}, {0xFFF0B08A, 0.45f}, {0xFFB87333, 0.55f}, {0xFF4F2A16, 1}});
  Emit("Brass", kGradLinear, {{0xFF6B5A1E, 0}, {0xFFEADB8C, 0.5f}, {0xFF8C7A2E, 1}});
  Emit("Bronze", kGradLinear, {{0xFF4E3520, 0}, {0xFFD9A066, 0.5f}, {0xFF6E4A2A, 1}});
  // The first and last stops share a colour so that the full circle closes without a seam. The
  // angle 0 is written out only to reach the fullCircle argument.
  Emit("Brushed Steel", kGradConical,
       {{0xFF9A9A9A, 0}, {0xFFE6E6E6, 0.25f}, {0xFF8A8A8A, 0.5f}, {0xFFDADADA, 0.75f}, {0xFF9A9A9A, 1}}, 0, true);

  Palette("Chrome");
  // White at 0.5 drops to dark brown by 0.52, which gives a nearly hard horizon line in the middle
  // of the reflection.
  Emit("Chrome", kGradLinear,
       {{0xFF1C2A3A, 0}, {0xFF9DB7D5, 0.45f}, {0xFFFFFFFF, 0.5f}, {0xFF3B2A1A, 0.52f}, {0xFFD9C4A0, 1}});
  Emit("Chrome Tube", kGradLinear,
       {{0xFF404040, 0}, {0xFFFFFFFF, 0.3f}, {0xFF808080, 0.6f}, {0xFFE0E0E0, 0.85f}, {0xFF404040, 1}}, kQuarterTurn);
  Emit("Chrome Ball", kGradRadial, {{0xFFFFFFFF, 0}, {0xFFB0B8C0, 0.5f}, {0xFF20262C, 1}});

  Palette("Sunset");
  Emit("Sunset", kGradLinear, {{0xFF2B1055, 0}, {0xFFD7263D, 0.5f}, {0xFFF46036, 0.75f}, {0xFFFFD166, 1}});
  Emit("Dusk", kGradLinear, {{0xFF0B1D3A, 0}, {0xFF5C3C92, 0.6f}, {0xFFE07A5F, 1}});
  Emit("Sun", kGradRadial, {{0xFFFFF4B0, 0}, {0xFFFFB000, 0.4f}, {0xFFE04000, 1}});
  Emit("Fire", kGradLinear, {{0xFF800000, 0}, {0xFFFF4000, 0.5f}, {0xFFFFFF80, 1}});

  Palette("Rainbow");
  Emit("Rainbow", kGradLinear,
       {{0xFFFF0000, 0},
        {0xFFFF8000, 1 / 6.0f},
        {0xFFFFFF00, 2 / 6.0f},
        {0xFF00FF00, 3 / 6.0f},
        {0xFF00FFFF, 4 / 6.0f},
        {0xFF0000FF, 5 / 6.0f},
        {0xFFFF00FF, 1}});
  // Six hues a sixth of a turn apart, with red repeated at 1 to join the end to the start. Unlike
  // Rainbow it has no orange stop, so the primaries and their mixtures are evenly spaced.
  Emit("Colour Wheel", kGradConical,
       {{0xFFFF0000, 0},
        {0xFFFFFF00, 1 / 6.0f},
        {0xFF00FF00, 2 / 6.0f},
        {0xFF00FFFF, 3 / 6.0f},
        {0xFF0000FF, 4 / 6.0f},
        {0xFFFF00FF, 5 / 6.0f},
        {0xFFFF0000, 1}},
       0, true);
  Emit("Rainbow Rings", kGradRadial,
       {{0xFFFF0000, 0}, {0xFFFFFF00, 0.25f}, {0xFF00FF00, 0.5f}, {0xFF0000FF, 0.75f}, {0xFFFF00FF, 1}});

  Palette("Greys");
  for (int i = 0; i < 4; ++i) {
    // Multiplying by i adds 0x20 to each channel per step. With i at most 3 no channel carries
    // into the next and the alpha stays FF: i = 3 gives dark 0xFF606060 and light 0xFF9F9F9F, so
    // the contrast shrinks from Grey 1 to Grey 4.
    const uint32_t dark = 0xFF000000u | (0x202020u * static_cast<uint32_t>(i));
    const uint32_t light = 0xFFFFFFFFu - 0x202020u * static_cast<uint32_t>(i);
    char name[32];
    std::snprintf(name, sizeof name, "Grey %d", i + 1);
    Emit(name, kGradLinear, {{dark, 0}, {light, 1}});
  }
  Emit("Grey Glow", kGradRadial, {{0xFFF0F0F0, 0}, {0xFF606060, 1}});
  Emit("Grey Square", kGradSquare, {{0xFFE0E0E0, 0}, {0xFF404040, 1}});
  return 0;
}
