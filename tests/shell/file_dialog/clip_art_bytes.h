#pragma once
// Builds clip-art file bytes for the preview tests.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/stream/zlib_codec.h"

namespace zn::test {

struct TClipPoint {
  uint8_t Type;
  uint16_t X, Y;
};

struct TClipPathSpec {
  uint32_t Fill = 0x80000000;
  uint32_t Pen = 0x80000000;
  std::vector<TClipPoint> Points;  // absolute, or stored deltas (see ClipFileBytes)
  uint32_t Tag = 0x2B549F7A;
  int32_t EndMark = 0;
};

inline void PutLE(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char(value >> (8 * i) & 0xFF));
}

// The file of Paths with Count in its header; the points are delta coded
// unless Encode is false (then they are stored as given).
inline std::string ClipFileBytes(const std::vector<TClipPathSpec>& paths, int32_t count, bool encode = true) {
  std::string body;
  for (const TClipPathSpec& path : paths) {
    PutLE(body, path.Tag, 4);
    PutLE(body, 0, 1);
    PutLE(body, path.Fill, 4);
    PutLE(body, path.Pen, 4);
    PutLE(body, 0x3F800000, 4);  // width 1.0
    PutLE(body, uint32_t(path.Points.size()), 4);
    auto delta = [&](size_t i, auto member, uint32_t mask) {
      const uint32_t now = path.Points[i].*member;
      return encode && i > 0 ? (now - uint32_t(path.Points[i - 1].*member)) & mask : now;
    };
    for (size_t i = 0; i < path.Points.size(); ++i) PutLE(body, delta(i, &TClipPoint::Type, 0xFF), 1);
    for (size_t i = 0; i < path.Points.size(); ++i) PutLE(body, delta(i, &TClipPoint::X, 0xFFFF), 2);
    for (size_t i = 0; i < path.Points.size(); ++i) PutLE(body, delta(i, &TClipPoint::Y, 0xFFFF), 2);
    PutLE(body, uint32_t(path.EndMark), 4);
  }
  std::string file;
  PutLE(file, 0x3A42942C, 4);
  PutLE(file, 0, 8);
  PutLE(file, uint32_t(count), 4);
  file.resize(32, '\0');
  return file + Deflate(body, 6).value_or("");
}

}  // namespace zn::test
