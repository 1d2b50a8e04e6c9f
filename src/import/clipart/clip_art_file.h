#pragma once
// The program's clip-art files (".zclip"): filled and stroked paths whose
// coordinates are packed into 16-bit integers, delta-coded and compressed.
//
//   0   magic 0x3A42942C
//   4   two reserved words, 0
//   12  path count (signed 32-bit)
//   16  bounds of all paths: left, top, right, bottom (singles)
//   32  one zlib stream holding the path records
//
// A path record: the tag 0x2B549F7A, the fill mode byte (0 non-zero
// winding, else even-odd), the fill reference (0x10RRGGBB fills, anything
// else does not), the pen colour (0x10000000..0x10FFFFFF strokes), the pen
// width (single), the point count P (1 to 1,000,000), P point-type bytes,
// P x and P y words, and a terminating 0. Point types are those of recorded
// paths (0 start, 1 line, 3 Bezier; 0x80 closes the figure). Coordinates
// times 327.675 are rounded into 0..65535 (0 to 200 units); each array
// stores its first element and then the differences to the one before,
// modulo 256 or 65536.
//
// Reading checks every count against the bytes left: a wrong magic, a cut
// header, a damaged body, a record cut short or a first record that cannot
// be read gives no paths; a bad record after good ones ends the list there,
// and a body may end before the announced count.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/release_obj.h"
#include "import/model/vector_path.h"

namespace zn {

inline constexpr uint32_t kClipArtMagic = 0x3A42942C;
inline constexpr uint32_t kClipArtPathTag = 0x2B549F7A;
inline constexpr int32_t kMaxClipArtPoints = 1000000;
inline constexpr size_t kClipArtHeaderSize = 32;
// Coordinates are stored times this factor (exactly 327.67498779296875).
inline constexpr float kClipArtPackFactor = 327.675f;
// A fill reference or pen colour without colour.
inline constexpr uint32_t kClipArtNoColor = 0x80000000u;

// Point types of recorded paths.
enum : uint8_t {
  kPathPointStart = 0,
  kPathPointLine = 1,
  kPathPointBezier = 3,
  kPathPointTypeMask = 7,
  kPathPointCloseFlag = 0x80,
};

// One path in its packed form (types, x and y words, delta-coded) and its
// unpacked form (points in units, types).
struct TPackedPathData {
  std::vector<uint8_t> PackedTypes;
  std::vector<uint16_t> PackedX, PackedY;
  std::vector<TPoint2D> Points;
  std::vector<uint8_t> Types;

  // Packed into unpacked: running sums, coordinates divided by the factor.
  void Unpack();
  // Unpacked into packed: coordinates times the factor, rounded into
  // 0..65535 (not-a-number gives 0), then the differences.
  void Pack();
  // The points and types of Path (unpacked).
  void TakePath(const TVectorPath& path);
};

class TGDIPathStream final : public TRefObj {
 public:
  uint8_t FillMode = 0;
  uint32_t FillColor = kClipArtNoColor;
  uint32_t PenColor = kClipArtNoColor;
  float PenWidth = 0;
  std::unique_ptr<TVectorPath> Path;

  bool Fills() const { return (FillColor >> 24) == 0x10; }
  bool Strokes() const { return PenColor >= 0x10000000u && PenColor <= 0x10FFFFFFu; }
  // Computed once and kept; without a path the empty rectangle, not kept.
  TRect2D GetBounds();

 private:
  TRect2D bounds_ = kEmptyImportRect;
  bool boundsComputed_ = false;
};

using TClipArtPaths = std::vector<TRef<TGDIPathStream>>;

// The recorded path of Points and Types: a start begins a figure, a
// Bezier takes three points, the close flag closes the figure.
std::unique_ptr<TVectorPath> PathFromPointTypes(const std::vector<TPoint2D>& points,
                                                const std::vector<uint8_t>& types);

// The paths of a clip-art file's bytes; none when no path can be read.
std::optional<TClipArtPaths> ReadClipArt(std::span<const uint8_t> bytes);
// The paths of the file FileName; none when it is missing or unreadable.
std::optional<TClipArtPaths> LoadClipArtFile(const std::string& fileName);
// Appends one record to Body; false without a path or with fewer than two
// points (nothing is appended then).
bool WritePathRecord(const TGDIPathStream& path, std::string& body);
// A whole file of Paths (those that cannot be written are left out); none
// when compressing fails.
std::optional<std::string> WriteClipArt(const TClipArtPaths& paths);

}  // namespace zn
