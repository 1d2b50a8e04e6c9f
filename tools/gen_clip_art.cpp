// Generates the clip-art library shipped with the program: data/Clipart/*.vecpal
// (installed as Resources/Clipart/) and data/vecpals.txt, their category list
// (installed as Resources/System/vecpals.txt).
//
//   cmake --build build --target zn_gen_clip_art
//   build/tools/zn_gen_clip_art data
//
// Category "Clip Art" (1): palettes Shapes ($7001) and Signs ($7002);
// category "Logos" (2): palette Badges ($7003). Every shape is drawn here
// from straight lines and circle arcs in the unit square, y pointing down;
// figures are filled by the alternate rule, so a figure inside another cuts
// a hole.
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "resources/vector_palette/vec_pal_file.h"

namespace {

using zn::TClipDot;
using TCurve = std::vector<TClipDot>;

constexpr double kPi = std::numbers::pi;

class TShape {
 public:
  void Polygon(std::initializer_list<std::pair<double, double>> corners) {
    uint8_t kind = zn::kClipDotMove;
    for (const auto& [x, y] : corners) {
      Add(kind, x, y);
      kind = zn::kClipDotLine;
    }
  }
  // A circle of cubic quarter arcs, starting at its right-hand point.
  void Circle(double cx, double cy, double r) {
    const double k = 4.0 / 3.0 * std::tan(kPi / 8) * r;
    Add(zn::kClipDotMove, cx + r, cy);
    for (int q = 0; q < 4; ++q) {
      const double a = q * kPi / 2;
      const double b = a + kPi / 2;
      Add(zn::kClipDotCubic, cx + r * std::cos(a) - k * std::sin(a), cy + r * std::sin(a) + k * std::cos(a));
      Add(zn::kClipDotCubic, cx + r * std::cos(b) + k * std::sin(b), cy + r * std::sin(b) - k * std::cos(b));
      Add(zn::kClipDotCubic, cx + r * std::cos(b), cy + r * std::sin(b));
    }
  }
  // A circle arc from angle A0 to A1 (A1 > A0, radians) in cubic pieces of at
  // most a quarter turn; the figure has reached the arc's start point.
  void Arc(double cx, double cy, double r, double a0, double a1) {
    const int pieces = static_cast<int>(std::ceil((a1 - a0) / (kPi / 2)));
    const double step = (a1 - a0) / pieces;
    const double k = 4.0 / 3.0 * std::tan(step / 4) * r;
    for (int i = 0; i < pieces; ++i) {
      const double a = a0 + i * step;
      const double b = a + step;
      Add(zn::kClipDotCubic, cx + r * std::cos(a) - k * std::sin(a), cy + r * std::sin(a) + k * std::cos(a));
      Add(zn::kClipDotCubic, cx + r * std::cos(b) + k * std::sin(b), cy + r * std::sin(b) - k * std::cos(b));
      Add(zn::kClipDotCubic, cx + r * std::cos(b), cy + r * std::sin(b));
    }
  }
  void MoveTo(double x, double y) { Add(zn::kClipDotMove, x, y); }
  void LineTo(double x, double y) { Add(zn::kClipDotLine, x, y); }
  // A star of Tips points around (Cx, Cy), the first tip on top.
  void Star(double cx, double cy, double outer, double inner, int tips) {
    for (int i = 0; i < 2 * tips; ++i) {
      const double a = -kPi / 2 + i * kPi / tips;
      const double r = i % 2 == 0 ? outer : inner;
      Add(i == 0 ? zn::kClipDotMove : zn::kClipDotLine, cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }
  const TCurve& Dots() const { return dots_; }

 private:
  void Add(uint8_t kind, double x, double y) {
    dots_.push_back({static_cast<float>(x), static_cast<float>(y), kind});
  }
  TCurve dots_;
};

TCurve Star() {
  TShape s;
  s.Star(0.5, 0.53, 0.48, 0.2, 5);
  return s.Dots();
}

TCurve Ring() {
  TShape s;
  s.Circle(0.5, 0.5, 0.48);
  s.Circle(0.5, 0.5, 0.3);
  return s.Dots();
}

// One outline, so that it cuts as one: from the tip along the tangent to the
// left lobe, over both lobes through the dip where they meet, and back.
TCurve Heart() {
  constexpr double kLobeX = 0.2, kLobeY = 0.35, kRadius = 0.22, kTipY = 0.95;
  // The tangent from the tip touches the left lobe at angle Touch; the lobes
  // meet at the dip, at angle Dip seen from the left lobe's centre.
  const double toTip = std::atan2(kTipY - kLobeY, kLobeX);
  const double touch = toTip + std::acos(kRadius / std::hypot(kLobeX, kTipY - kLobeY));
  const double dip = 2 * kPi - std::acos(kLobeX / kRadius);
  TShape s;
  s.MoveTo(0.5, kTipY);
  s.LineTo(0.5 - kLobeX + kRadius * std::cos(touch), kLobeY + kRadius * std::sin(touch));
  s.Arc(0.5 - kLobeX, kLobeY, kRadius, touch, dip);
  s.Arc(0.5 + kLobeX, kLobeY, kRadius, kPi - dip + 2 * kPi, 3 * kPi - touch);
  return s.Dots();
}

TCurve Diamond() {
  TShape s;
  s.Polygon({{0.5, 0.02}, {0.98, 0.5}, {0.5, 0.98}, {0.02, 0.5}});
  return s.Dots();
}

TCurve ArrowRight() {
  TShape s;
  s.Polygon({{0.02, 0.35}, {0.55, 0.35}, {0.55, 0.1}, {0.98, 0.5}, {0.55, 0.9}, {0.55, 0.65}, {0.02, 0.65}});
  return s.Dots();
}

TCurve CheckMark() {
  TShape s;
  s.Polygon({{0.02, 0.55}, {0.15, 0.42}, {0.38, 0.65}, {0.85, 0.12}, {0.98, 0.25}, {0.38, 0.9}});
  return s.Dots();
}

TCurve Cross() {
  TShape s;
  s.Polygon({{0.35, 0.02}, {0.65, 0.02}, {0.65, 0.35}, {0.98, 0.35}, {0.98, 0.65}, {0.65, 0.65},
             {0.65, 0.98}, {0.35, 0.98}, {0.35, 0.65}, {0.02, 0.65}, {0.02, 0.35}, {0.35, 0.35}});
  return s.Dots();
}

TCurve Warning() {
  TShape s;
  s.Polygon({{0.5, 0.02}, {0.98, 0.95}, {0.02, 0.95}});
  s.Polygon({{0.45, 0.3}, {0.55, 0.3}, {0.53, 0.68}, {0.47, 0.68}});
  s.Circle(0.5, 0.8, 0.05);
  return s.Dots();
}

TCurve Shield() {
  TShape s;
  s.Polygon({{0.1, 0.05}, {0.9, 0.05}, {0.9, 0.5}, {0.5, 0.97}, {0.1, 0.5}});
  s.Star(0.5, 0.42, 0.25, 0.1, 5);
  return s.Dots();
}

TCurve Seal() {
  TShape s;
  s.Star(0.5, 0.5, 0.49, 0.42, 16);
  s.Circle(0.5, 0.5, 0.32);
  return s.Dots();
}

TCurve Ribbon() {
  TShape s;
  s.Circle(0.5, 0.35, 0.33);
  s.Polygon({{0.3, 0.6}, {0.45, 0.68}, {0.35, 0.98}, {0.27, 0.88}, {0.18, 0.92}});
  s.Polygon({{0.55, 0.68}, {0.7, 0.6}, {0.82, 0.92}, {0.73, 0.88}, {0.65, 0.98}});
  return s.Dots();
}

// Scales and moves a figure so that its larger side spans the unit square
// exactly, the other side centred: the file keeps coordinates on a 1/65535
// grid, where 0 and 1 are exact, so an inserted shape measures exactly its
// nominal size across.
TCurve FitToUnitSquare(TCurve dots) {
  float left = dots.front().X, right = left, top = dots.front().Y, bottom = top;
  for (const TClipDot& d : dots) {
    left = std::min(left, d.X);
    right = std::max(right, d.X);
    top = std::min(top, d.Y);
    bottom = std::max(bottom, d.Y);
  }
  const double side = std::max(right - left, bottom - top);
  const double dx = (side - (right - left)) / 2 - left;
  const double dy = (side - (bottom - top)) / 2 - top;
  for (TClipDot& d : dots) {
    d.X = static_cast<float>((d.X + dx) / side);
    d.Y = static_cast<float>((d.Y + dy) / side);
  }
  return dots;
}

struct TPalette {
  int32_t ID;
  const char16_t* Name;
  const char* FileName;
  std::vector<TCurve> Curves;
};

bool WriteFile(const std::filesystem::path& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path data = argv[1];
  const std::vector<TPalette> palettes = {
      {0x7001, u"Shapes", "Shapes.vecpal", {Star(), Ring(), Heart(), Diamond()}},
      {0x7002, u"Signs", "Signs.vecpal", {ArrowRight(), CheckMark(), Cross(), Warning()}},
      {0x7003, u"Badges", "Badges.vecpal", {Shield(), Seal(), Ribbon()}},
  };
  std::filesystem::create_directories(data / "Clipart");
  for (const TPalette& p : palettes) {
    std::vector<TCurve> fitted;
    for (const TCurve& c : p.Curves) fitted.push_back(FitToUnitSquare(c));
    if (!WriteFile(data / "Clipart" / p.FileName,
                   zn::EncodeVecPalFile(p.ID, p.Name, zn::EncodeClipPaletteBody(fitted)))) {
      std::fprintf(stderr, "cannot write %s\n", p.FileName);
      return 1;
    }
  }
  const std::string categories = "+Vector Palettes\n+Clip Art\n$7001\n$7002\n.Logos\n$7003\n";
  return WriteFile(data / "vecpals.txt", categories) ? 0 : 1;
}
