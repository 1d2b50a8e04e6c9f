#pragma once
// The clip-art preview: the paths of a clip-art file read straight from the
// file and drawn into a bitmap, for the open dialog's thumbnails and its
// preview panel.
//
// File: a 32-byte header (u32 magic 0x3A42942C at 0, int32 path count at 12)
// and one zlib stream holding the path records one after the other: u32 tag
// 0x2B549F7A, u8 flag, u32 fill and u32 pen colour codes, single width,
// int32 point count N (1..1,000,000), N type bytes, N x and N y words (each
// array delta coded with wrap-around), int32 end mark 0. A colour code is
// used only within 0x10000000..0x10FFFFFF (low 24 bits 0xRRGGBB). Point
// types: low 7 bits 0 figure start, 1 line, 3 Bezier point; bit 0x80 closes
// the figure.
//
// Reading stops at the first record that fails; nothing is ever reported.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/vector2d.h"

namespace zn {

inline constexpr uint32_t kClipFileMagic = 0x3A42942C;
inline constexpr uint32_t kClipPathTag = 0x2B549F7A;
inline constexpr size_t kClipHeaderSize = 32;
inline constexpr int32_t kMaxClipPathPoints = 1000000;
// The inflated body is never allowed to grow past this.
inline constexpr size_t kMaxClipBodyBytes = size_t(64) << 20;
inline constexpr uint32_t kNoClipColor = 0x80000000;
// The largest preview side drawn (before supersampling).
inline constexpr int32_t kMaxClipPreviewSize = 1024;

// One path as the preview keeps it.
struct TRawGDIPathStream {
  uint8_t Flag = 0;
  uint32_t PenColor = kNoClipColor;
  uint32_t FillColor = kNoClipColor;
  float Width = 0;
  std::vector<uint8_t> Types;
  std::vector<TPoint2D> Points;

  // The box around the points; the empty box (2^31 .. -2^31) without points.
  TRect2D Bounds() const;
};

// One stored path while it is unpacked: the delta-coded arrays as stored.
struct TPackedPathData {
  std::vector<uint8_t> Types;
  std::vector<uint16_t> X;
  std::vector<uint16_t> Y;

  // Undoes the delta coding and scales the words onto 0..200.
  void Unpack(TRawGDIPathStream& path) const;
};

// The paths of a clip-art file's bytes; empty when the header is wrong, the
// body does not inflate or no record could be read.
std::vector<TRawGDIPathStream> ReadClipPaths(std::string_view bytes);
std::vector<TRawGDIPathStream> LoadClipPaths(const std::string& fileName);

// The paths drawn fitted and centred into a Size x Size opaque white bitmap;
// an empty bitmap for Size outside 1..kMaxClipPreviewSize * 4.
TBitmap32 RenderClipPaths(const std::vector<TRawGDIPathStream>& paths, int32_t size);
// The file's paths at Size (drawn four times as large and box-filtered down
// when Supersample); null when the file gives no path.
std::unique_ptr<TBitmap32> RenderClipFile(const std::string& fileName, int32_t size, bool supersample);
std::unique_ptr<TBitmap32> RenderClipBytes(std::string_view bytes, int32_t size, bool supersample);

}  // namespace zn
