// Generates data/Endcaps.txt, the end-cap list the program installs. Stand-alone
// (standard library only):
//
//   g++ -std=c++20 -O2 tools/gen_end_caps.cpp -o /tmp/gen_end_caps
//   /tmp/gen_end_caps > data/Endcaps.txt
//
// One cap a line, as hexadecimal bytes between "<$" and "$>": the number of
// points (int32), one point type each (0 start, 1 line, 3 cubic Bezier,
// 0x80 closes the figure), then X and Y of every point (32-bit floats), all
// little-endian. Caps are drawn in a frame whose x axis runs along the line
// beyond its end and whose unit is half the line width (the line covers y
// -1..1); the cap's right-most point lands on the line's end.
//
// The first line is the program's built-in arrowhead, byte for byte, so a
// document made without the list shows the same cap at index 1.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kStart = 0;
constexpr uint8_t kLine = 1;
constexpr uint8_t kBezier = 3;
constexpr uint8_t kClose = 0x80;

// The control-point distance of a cubic quarter circle of radius 1.
constexpr float kKappa = 0.5522848f;

struct Point {
  float x, y;
};

struct Cap {
  std::vector<uint8_t> types;
  std::vector<Point> points;

  void Add(uint8_t type, float x, float y) {
    types.push_back(type);
    points.push_back({x, y});
  }
  // A closed polygon.
  static Cap Polygon(const std::vector<Point>& corners) {
    Cap cap;
    for (size_t i = 0; i < corners.size(); ++i)
      cap.Add(i == 0 ? kStart : (i + 1 == corners.size() ? kLine | kClose : kLine), corners[i].x, corners[i].y);
    return cap;
  }
};

void PutLE32(std::string& hex, uint32_t v) {
  char digits[9];
  for (int i = 0; i < 4; ++i) std::snprintf(digits + 2 * i, 3, "%02X", (v >> (8 * i)) & 0xFF);
  hex += digits;
}

std::string CapLine(const Cap& cap) {
  std::string hex = "<$";
  PutLE32(hex, static_cast<uint32_t>(cap.types.size()));
  char digits[3];
  for (uint8_t t : cap.types) {
    std::snprintf(digits, sizeof digits, "%02X", t);
    hex += digits;
  }
  for (const Point& p : cap.points) {
    PutLE32(hex, std::bit_cast<uint32_t>(p.x));
    PutLE32(hex, std::bit_cast<uint32_t>(p.y));
  }
  return hex + "$>";
}

// A round end: a half circle of the line's width.
Cap RoundCap() {
  Cap cap;
  cap.Add(kStart, 0, -1);
  cap.Add(kBezier, kKappa, -1);
  cap.Add(kBezier, 1, -kKappa);
  cap.Add(kBezier, 1, 0);
  cap.Add(kBezier, 1, kKappa);
  cap.Add(kBezier, kKappa, 1);
  cap.Add(kBezier | kClose, 0, 1);
  return cap;
}

// A dot of radius R centred R beyond the line's end.
Cap DotCap(float r) {
  const float k = kKappa * r;
  Cap cap;
  cap.Add(kStart, 0, 0);
  cap.Add(kBezier, 0, -k);
  cap.Add(kBezier, r - k, -r);
  cap.Add(kBezier, r, -r);
  cap.Add(kBezier, r + k, -r);
  cap.Add(kBezier, 2 * r, -k);
  cap.Add(kBezier, 2 * r, 0);
  cap.Add(kBezier, 2 * r, k);
  cap.Add(kBezier, r + k, r);
  cap.Add(kBezier, r, r);
  cap.Add(kBezier, r - k, r);
  cap.Add(kBezier, 0, k);
  cap.Add(kBezier | kClose, 0, 0);
  return cap;
}

}  // namespace

int main() {
  const std::vector<Cap> caps = {
      Cap::Polygon({{0, -3}, {6, 0}, {0, 3}}),                          // small arrowhead
      Cap::Polygon({{0, -4}, {14, 0}, {0, 4}}),                         // long narrow arrowhead
      Cap::Polygon({{-3, -5}, {8, 0}, {-3, 5}, {0, 0}}),                // swept-back arrowhead
      Cap::Polygon({{0, -5}, {8, 0}, {0, 5}, {0, 1.5f}, {6, 0}, {0, -1.5f}}),  // open arrowhead outline
      Cap::Polygon({{0, -1}, {1, -1}, {1, 1}, {0, 1}}),                 // square end
      Cap::Polygon({{0, 0}, {3, -3}, {6, 0}, {3, 3}}),                  // diamond
      Cap::Polygon({{0, -3}, {1, -3}, {1, 3}, {0, 3}}),                 // bar
      RoundCap(),
      DotCap(2.5f),
  };
  std::printf("<$03000000000181B139CDBCAB9DA7C0BAFB174184C4083BB139CDBCA89DA740$>\r\n");
  for (const Cap& cap : caps) std::printf("%s\r\n", CapLine(cap).c_str());
  return 0;
}
