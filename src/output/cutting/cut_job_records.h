#pragma once
// The fixed records of a cut manager file (".CutJob"): the 272-byte header,
// one 56-byte colour record per colour and one 120-byte record per colour
// group, all little-endian and written field by field. Two fields of the
// group record lie at odd offsets (the origin matrix at 29, the weed shift
// at 97); that is the stored layout and is kept.
#include <array>
#include <cstdint>

#include "foundation/stream/stream.h"
#include "geometry/affine_matrix.h"
#include "output/cutting/cut_spool_file.h"

namespace zn {

inline constexpr int32_t kCutJobMagic = 123;
inline constexpr int32_t kCutJobHeaderSize = 272;
inline constexpr int32_t kVinylColorInfoSize = 56;
inline constexpr int32_t kCutGroupRecSize = 120;
inline constexpr int32_t kCutJobMaxColors = 999;
inline constexpr int32_t kCutJobMaxGroups = 999;
inline constexpr int32_t kCutJobMaxCurves = 99999;

// A length byte and up to 255 Windows-1252 characters.
using TCutJobSourceName = std::array<uint8_t, 256>;

struct TCutJobHeader {
  int32_t Magic = kCutJobMagic;
  int32_t ColorCount = 0;
  int32_t GroupCount = 0;
  int32_t CurveCount = 0;
  TCutJobSourceName SourceName{};

  void WriteTo(TStream& stream) const;
  // Throws EReadError on a short stream.
  static TCutJobHeader ReadFrom(TStream& stream);
  // Magic right and the counts inside their limits.
  bool IsValid() const;
};

// One colour of a cut job: its colour index, fill reference, display colour
// (ARGB) and name.
struct TVinylColorInfo {
  int32_t Index = 0;
  int32_t FillRef = 0;
  uint32_t Color = 0;
  TCutfileName Name{};

  void WriteTo(TStream& stream) const;
  static TVinylColorInfo ReadFrom(TStream& stream);
  friend bool operator==(const TVinylColorInfo&, const TVinylColorInfo&) = default;
};

// The stored settings of one colour group (see TGeoCutGroup).
struct TCutGroupRec {
  int32_t ColorIndex = 0;
  TPoint2D Origin;
  float TileWidth = 0;
  float TileHeight = 0;
  TPoint2D Bleed;
  uint8_t TileToMedia = 0;
  TAffineMatrix OriginMatrix{0, 0, 0, 0, 0, 0};
  int32_t TilesAcross = 0;
  int32_t TilesDown = 0;
  TRect2D Bounds;
  float LayoutWidth = 0;
  float LayoutHeight = 0;
  float JobWidth = 0;
  float JobHeight = 0;
  uint8_t AutoWeed = 0;
  TPoint2D WeedShift;
  int32_t Copies = 0;
  uint8_t Option25 = 0;
  uint8_t Option27 = 0;
  uint8_t Option26 = 0;
  uint8_t Selected = 0;
  uint8_t Excluded = 0;
  uint8_t AutoRotate = 0;
  uint8_t WholePage = 0;

  void WriteTo(TStream& stream) const;
  static TCutGroupRec ReadFrom(TStream& stream);
  friend bool operator==(const TCutGroupRec&, const TCutGroupRec&) = default;
};

// Text cut to 255 characters in Windows-1252 ("?" for a character the code
// page lacks), and back.
TCutJobSourceName MakeCutJobSourceName(std::u16string_view text);
std::u16string CutJobSourceNameText(const TCutJobSourceName& name);

}  // namespace zn
