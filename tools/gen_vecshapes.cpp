// Generates data/vecshapes.txt, the shape-art list the program installs:
//
//   cmake --build build --target zn_gen_vecshapes   (built with the tests)
//   build/tools/zn_gen_vecshapes > data/vecshapes.txt
//
// Five groups, each started by its "[Name]" line: arrows, basic shapes,
// callouts, flow-chart symbols and banners. Each shape is one line of
// hexadecimal bytes between "<$" and "$>": the point count, one point type a
// point (0 start, 1 line, 3 cubic Bezier, 0x80 closes the figure) and the
// points as 32-bit floats. Shapes are drawn here in a frame about 100 units
// wide with y pointing down; the pick lists scale them to their cells.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "resources/shape_art/shape_art_line.h"

namespace {

using zn::TPoint2D;

constexpr double kPi = std::numbers::pi;

class TShape {
 public:
  void Move(double x, double y) { Add(zn::kPathPointStart, x, y); }
  void Line(double x, double y) { Add(zn::kPathPointLine, x, y); }
  void Cubic(double x1, double y1, double x2, double y2, double x, double y) {
    Add(zn::kPathPointBezier, x1, y1);
    Add(zn::kPathPointBezier, x2, y2);
    Add(zn::kPathPointBezier, x, y);
  }
  void Close() { types_.back() |= zn::kPathPointClose; }

  // A closed polygon through the corners.
  void Polygon(std::initializer_list<TPoint2D> corners) {
    bool first = true;
    for (const TPoint2D& p : corners) {
      first ? Move(p.X, p.Y) : Line(p.X, p.Y);
      first = false;
    }
    Close();
  }
  // Cubic pieces of at most 90 degrees along the ellipse from angle A0 to
  // A1 (degrees, y down: 90 is the bottom), starting with a line to the
  // first point unless Start opens the figure there.
  void Arc(double cx, double cy, double rx, double ry, double a0, double a1, bool start = false) {
    const auto at = [&](double a) { return TPoint2D{Coord(cx + rx * std::cos(a)), Coord(cy + ry * std::sin(a))}; };
    const double from = a0 * kPi / 180;
    const double to = a1 * kPi / 180;
    const int pieces = static_cast<int>(std::ceil(std::fabs(to - from) / (kPi / 2) - 1e-9));
    const double step = (to - from) / pieces;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    const TPoint2D p0 = at(from);
    start ? Move(p0.X, p0.Y) : Line(p0.X, p0.Y);
    for (int i = 0; i < pieces; ++i) {
      const double a = from + i * step;
      const double b = a + step;
      Cubic(cx + rx * (std::cos(a) - k * std::sin(a)), cy + ry * (std::sin(a) + k * std::cos(a)),
            cx + rx * (std::cos(b) + k * std::sin(b)), cy + ry * (std::sin(b) - k * std::cos(b)),
            cx + rx * std::cos(b), cy + ry * std::sin(b));
    }
  }
  // A closed ellipse; Reverse runs it the other way round, which cuts a
  // hole into a shape around it under the winding rule.
  void Ellipse(double cx, double cy, double rx, double ry, bool reverse = false) {
    reverse ? Arc(cx, cy, rx, ry, 360, 0, true) : Arc(cx, cy, rx, ry, 0, 360, true);
    Close();
  }
  void RoundRect(double l, double t, double r, double b, double radius) {
    Arc(l + radius, t + radius, radius, radius, 180, 270, true);
    Arc(r - radius, t + radius, radius, radius, 270, 360);
    Arc(r - radius, b - radius, radius, radius, 0, 90);
    Arc(l + radius, b - radius, radius, radius, 90, 180);
    Close();
  }
  // A closed star of Points tips around (Cx, Cy), the first tip on top.
  void Star(double cx, double cy, int points, double outer, double inner) {
    for (int i = 0; i < 2 * points; ++i) {
      const double a = -kPi / 2 + i * kPi / points;
      const double r = i % 2 ? inner : outer;
      i == 0 ? Move(cx + r * std::cos(a), cy + r * std::sin(a)) : Line(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    Close();
  }
  // A closed regular polygon, the first corner on top.
  void RegularPolygon(double cx, double cy, int corners, double radius) {
    for (int i = 0; i < corners; ++i) {
      const double a = -kPi / 2 + i * 2 * kPi / corners;
      i == 0 ? Move(cx + radius * std::cos(a), cy + radius * std::sin(a))
             : Line(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    Close();
  }

  void Print() const { std::printf("%s\n", zn::ShapeArtLine(zn::TCapPath(types_, points_)).c_str()); }

 private:
  static float Coord(double v) { return static_cast<float>(v); }
  void Add(uint8_t type, double x, double y) {
    types_.push_back(type);
    points_.push_back({Coord(x), Coord(y)});
  }

  std::vector<uint8_t> types_;
  std::vector<TPoint2D> points_;
};

void Group(const char* name) { std::printf("[%s]\n", name); }

void Polygon(std::initializer_list<TPoint2D> corners) {
  TShape s;
  s.Polygon(corners);
  s.Print();
}

void Arrows() {
  Group("Arrows");
  Polygon({{0, 35}, {60, 35}, {60, 15}, {100, 50}, {60, 85}, {60, 65}, {0, 65}});
  Polygon({{100, 35}, {40, 35}, {40, 15}, {0, 50}, {40, 85}, {40, 65}, {100, 65}});
  Polygon({{35, 100}, {35, 40}, {15, 40}, {50, 0}, {85, 40}, {65, 40}, {65, 100}});
  Polygon({{0, 50}, {25, 20}, {25, 38}, {75, 38}, {75, 20}, {100, 50}, {75, 80}, {75, 62}, {25, 62}, {25, 80}});
  Polygon({{0, 10}, {70, 10}, {100, 50}, {70, 90}, {0, 90}, {30, 50}});
  TShape bent;
  bent.Move(10, 100);
  bent.Line(10, 55);
  bent.Cubic(10, 30, 30, 20, 55, 20);
  bent.Line(55, 5);
  bent.Line(90, 35);
  bent.Line(55, 65);
  bent.Line(55, 50);
  bent.Cubic(45, 50, 40, 52, 40, 60);
  bent.Line(40, 100);
  bent.Close();
  bent.Print();
}

void Basic() {
  Group("Basic");
  Polygon({{0, 0}, {100, 0}, {100, 70}, {0, 70}});
  TShape rounded;
  rounded.RoundRect(0, 0, 100, 70, 15);
  rounded.Print();
  TShape ellipse;
  ellipse.Ellipse(50, 35, 50, 35);
  ellipse.Print();
  Polygon({{50, 0}, {100, 87}, {0, 87}});
  Polygon({{50, 0}, {100, 50}, {50, 100}, {0, 50}});
  for (const int corners : {5, 6}) {
    TShape polygon;
    polygon.RegularPolygon(50, 50, corners, 50);
    polygon.Print();
  }
  TShape star;
  star.Star(50, 50, 5, 50, 20);
  star.Print();
  TShape heart;
  heart.Move(50, 25);
  heart.Cubic(50, 0, 0, 0, 0, 30);
  heart.Cubic(0, 60, 35, 75, 50, 95);
  heart.Cubic(65, 75, 100, 60, 100, 30);
  heart.Cubic(100, 0, 50, 0, 50, 25);
  heart.Close();
  heart.Print();
  TShape ring;
  ring.Ellipse(50, 50, 50, 50);
  ring.Ellipse(50, 50, 30, 30, true);
  ring.Print();
}

void Callouts() {
  Group("Callouts");
  Polygon({{0, 0}, {100, 0}, {100, 60}, {45, 60}, {20, 90}, {25, 60}, {0, 60}});
  TShape rounded;
  rounded.Arc(12, 12, 12, 12, 180, 270, true);
  rounded.Arc(88, 12, 12, 12, 270, 360);
  rounded.Arc(88, 48, 12, 12, 0, 90);
  rounded.Line(75, 60);
  rounded.Line(90, 90);
  rounded.Line(55, 60);
  rounded.Arc(12, 48, 12, 12, 90, 180);
  rounded.Close();
  rounded.Print();
  TShape oval;
  oval.Arc(50, 35, 50, 35, 130, 470, true);
  oval.Line(20, 98);
  oval.Close();
  oval.Print();
  TShape thought;
  thought.Ellipse(55, 32, 45, 32);
  thought.Ellipse(22, 74, 9, 7);
  thought.Ellipse(8, 92, 5, 4);
  thought.Print();
  Polygon({{0, 0}, {80, 0}, {80, 20}, {100, 30}, {80, 40}, {80, 60}, {0, 60}});
}

void FlowChart() {
  Group("Flow Chart");
  Polygon({{0, 0}, {100, 0}, {100, 60}, {0, 60}});
  Polygon({{50, 0}, {100, 35}, {50, 70}, {0, 35}});
  TShape terminator;
  terminator.Arc(75, 25, 25, 25, -90, 90, true);
  terminator.Arc(25, 25, 25, 25, 90, 270);
  terminator.Close();
  terminator.Print();
  Polygon({{20, 0}, {100, 0}, {80, 60}, {0, 60}});
  TShape document;
  document.Move(0, 0);
  document.Line(100, 0);
  document.Line(100, 55);
  document.Cubic(70, 40, 30, 80, 0, 60);
  document.Close();
  document.Print();
  TShape predefined;
  predefined.Polygon({{0, 0}, {100, 0}, {100, 60}, {0, 60}});
  predefined.Polygon({{12, 0}, {12, 60}, {88, 60}, {88, 0}});
  predefined.Print();
  Polygon({{0, 20}, {100, 0}, {100, 60}, {0, 60}});
  Polygon({{20, 0}, {80, 0}, {100, 30}, {80, 60}, {20, 60}, {0, 30}});
  TShape connector;
  connector.Ellipse(50, 50, 50, 50);
  connector.Print();
  Polygon({{0, 0}, {100, 0}, {100, 60}, {50, 90}, {0, 60}});
}

void Banners() {
  Group("Banners");
  TShape ribbon;
  // The band in front, the notched ends folded behind it.
  ribbon.Polygon({{15, 10}, {85, 10}, {85, 55}, {15, 55}});
  ribbon.Polygon({{15, 25}, {0, 25}, {10, 45}, {0, 65}, {25, 65}, {25, 55}, {15, 55}});
  ribbon.Polygon({{85, 25}, {100, 25}, {90, 45}, {100, 65}, {75, 65}, {75, 55}, {85, 55}});
  ribbon.Print();
  TShape wave;
  wave.Move(0, 15);
  wave.Cubic(30, -5, 70, 35, 100, 15);
  wave.Line(100, 75);
  wave.Cubic(70, 95, 30, 55, 0, 75);
  wave.Close();
  wave.Print();
  Polygon({{0, 0}, {100, 30}, {0, 60}});
  Polygon({{0, 0}, {100, 0}, {80, 30}, {100, 60}, {0, 60}});
  TShape burst;
  burst.Star(50, 50, 16, 50, 40);
  burst.Print();
  TShape scroll;
  scroll.Polygon({{10, 10}, {90, 10}, {90, 70}, {10, 70}});
  scroll.Ellipse(10, 40, 8, 30);
  scroll.Ellipse(90, 40, 8, 30);
  scroll.Print();
}

}  // namespace

int main() {
  Arrows();
  Basic();
  Callouts();
  FlowChart();
  Banners();
  return 0;
}
