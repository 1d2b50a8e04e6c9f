#pragma once
// Vector palette files (".vecpal"): a library of clip-art shapes in one file,
// little-endian:
//
//   header  116 bytes  a resource file header (48 bytes) of kind $E44AF789
//                      whose first reserved word is 1; bytes 48..115 unused
//   name    4 + n      the palette's name: int32 byte count n, n bytes UTF-8
//   body    rest       one zlib stream of the palette body (clip_palette.h)
//
// Reading never trusts a count: the body is inflated only as far as its
// checked counts need, and never further than zlib's expansion limit allows
// for the compressed bytes that are there.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/resources/file_res.h"
#include "foundation/stream/data_stream.h"
#include "resources/vector_palette/clip_palette.h"

namespace zn {

inline constexpr int32_t kVecPalResKind = static_cast<int32_t>(0xE44AF789);
inline constexpr size_t kVecPalHeaderSize = 116;
// The first reserved word of the resource header (bytes 20..23).
inline constexpr uint32_t kVecPalMark = 1;

class TVecPalRes : public TRefObj {
 public:
  // Reads a palette file from Stream's position; null when the header is
  // foreign, the name cannot be read, the body does not inflate or breaks
  // the body's rules. The coordinates come decoded and the header's curve
  // count filled in.
  static TRef<TVecPalRes> LoadFromStream(TDataStream& stream);

  // 0 without a palette body.
  int32_t GetCurveCount() const;
  // The shape of curve Index, built on first use and kept; null outside the
  // curves.
  TRef<TClipCrv> GetCurve(int32_t index);

  int32_t GetID() const override { return Header.ResID; }
  void SetID(int32_t id) override { Header.ResID = id; }

  std::u16string Name;
  TRef<TClipPalette> Palette;
  TFileResHeader Header;
  int32_t CurveCount = 0;

 private:
  std::vector<TRef<TClipCrv>> curves_;
};

// Writers of palette files, for tests, fuzz seeds and palette tools.
// The body of Curves in the stored form: absolute coordinates rounded to the
// 1/65535 grid, then stepped and delta-coded.
std::string EncodeClipPaletteBody(const std::vector<std::vector<TClipDot>>& curves);
// A whole file: header (ID, kind, mark), Name and Body compressed as given.
std::string EncodeVecPalFile(int32_t resID, std::u16string_view name, std::string_view body);

}  // namespace zn
