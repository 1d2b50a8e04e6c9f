#pragma once
// Builds files of the older product version byte by byte for the tests:
// heads, font table, document header, page blocks and things, each field
// in file order as the format lays it out.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "import/older/v2_document.h"

namespace zn::test {

struct TV2Point {
  float X, Y;
  int16_t Kind;
};

class TV2FileBuilder {
 public:
  std::vector<uint8_t> Bytes;

  TV2FileBuilder& U8(uint8_t v) {
    Bytes.push_back(v);
    return *this;
  }
  TV2FileBuilder& U16(uint16_t v) { return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8)); }
  TV2FileBuilder& I16(int16_t v) { return U16(static_cast<uint16_t>(v)); }
  TV2FileBuilder& U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
  TV2FileBuilder& Single(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return U32(bits);
  }
  TV2FileBuilder& Zeros(size_t count) {
    Bytes.insert(Bytes.end(), count, 0);
    return *this;
  }
  TV2FileBuilder& Chars(const std::string& s) {
    Bytes.insert(Bytes.end(), s.begin(), s.end());
    return *this;
  }

  // The head of Tag and its skipped block of Skip bytes.
  TV2FileBuilder& Head(uint16_t tag, uint32_t skip = 4) { return U16(tag).U32(skip).Zeros(skip); }
  // Tag 5 and one 35-byte entry per face (style 0, font numbers from 1).
  TV2FileBuilder& FontTable(const std::vector<std::string>& faces) {
    U16(5).I16(static_cast<int16_t>(faces.size()));
    uint8_t number = 1;
    for (const std::string& face : faces) {
      U8(static_cast<uint8_t>(face.size())).Chars(face).Zeros(31 - face.size());
      U8(0).U8(number++).U8(0);
    }
    return *this;
  }
  // The 1028-byte document header; Byte3 and Byte4 decide the page blocks.
  TV2FileBuilder& DocHeader(uint8_t byte3 = 1, uint8_t byte4 = 1, int16_t mark = 567) {
    I16(mark).U8(0).U8(byte3).U8(byte4);
    return Zeros(1028 - 5);
  }
  TV2FileBuilder& PageInfo(float width, float height, bool extended = true) {
    Single(width).Single(height).U8(0).Zeros(extended ? 160 : 80);
    return I16(0).I16(0);
  }
  // Type, the 77-byte header with the placement (X, Y, scales, size) and the
  // group list.
  TV2FileBuilder& Thing(uint16_t type, const std::vector<int16_t>& groups = {}, int16_t groupNo = 0,
                        uint32_t color = 0x0000FF, float x = 0, float y = 0, float width = 10, float height = 10) {
    return U16(type).Header(groups, groupNo, color, x, y, width, height);
  }
  TV2FileBuilder& Header(const std::vector<int16_t>& groups = {}, int16_t groupNo = 0, uint32_t color = 0x0000FF,
                         float x = 0, float y = 0, float width = 10, float height = 10, bool outline = false) {
    U32(color).I16(0).I16(groupNo).Zeros(16).Zeros(5).U8(outline ? 1 : 0);
    Single(0).Single(0).Single(0).Single(x).Single(y).Single(1).Single(1).Single(width).Single(height);
    Zeros(4 + 2 + 1).Zeros(1 + 2 + 1);
    I16(static_cast<int16_t>(groups.size()));
    for (const int16_t g : groups) I16(g);
    return *this;
  }
  TV2FileBuilder& Points(const std::vector<TV2Point>& points) {
    I16(static_cast<int16_t>(points.size()));
    for (const TV2Point& p : points) Single(p.X).Single(p.Y).I16(p.Kind).U8(0);
    return *this;
  }
  TV2FileBuilder& CurveData(const std::vector<TV2Point>& points, bool closed = true) {
    return U8(closed ? 1 : 0).U8(0).Points(points);
  }
  // Characters of Text in font 1, size 10.
  TV2FileBuilder& TextChars(const std::string& text) {
    I16(static_cast<int16_t>(text.size()));
    for (const char c : text) {
      I16(c).I16(1).I16(0).U32(0).Zeros(6);
      Single(5).Single(10).Single(0).Single(0).Single(0).Single(0).Zeros(5);
    }
    return *this;
  }
  // One 45-byte character: code, font number, colour, width, size and the
  // vertical offset (or line factor), and the text box's space and tab
  // flags.
  TV2FileBuilder& TextChar(char16_t code, int16_t fontNo = 1, uint32_t color = 0, float width = 5, float size = 10,
                           float offset = 0, bool boxSpace = false, bool boxTab = false) {
    I16(static_cast<int16_t>(code)).I16(fontNo).I16(0).U32(color).Zeros(6);
    Single(width).Single(size).Single(0).Single(0).Single(0).Single(offset);
    return Zeros(3).U8(boxSpace ? 1 : 0).U8(boxTab ? 1 : 0);
  }
  // A text thing's values before its characters.
  TV2FileBuilder& TextData(float letterSpacing, float lineDistance, float boxWidth, int16_t mode,
                           const std::vector<float>& tabs, bool boxMode) {
    Single(letterSpacing).Single(lineDistance).Single(boxWidth).I16(mode);
    for (size_t k = 0; k < 7; ++k) Single(k < tabs.size() ? tabs[k] : 0);
    return U8(boxMode ? 1 : 0).Zeros(22);
  }
  // The list end: a type outside 100..118.
  TV2FileBuilder& End() { return U16(0); }
};

// A closed triangle's point list.
inline std::vector<TV2Point> Triangle() { return {{0, 0, 1}, {10, 0, 2}, {0, 10, 2}}; }

}  // namespace zn::test
