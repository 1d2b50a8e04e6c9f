/*
 * Turns clip-art bytes into paths and paths back into bytes. Reading goes from the fixed header
 * through a bounded inflate to ReadPathRecord, which undoes the packing of one record at a time
 * and rebuilds its path from points and types. Writing runs the other way: TakePath lists a path's
 * points, Pack rounds and delta-codes them, WritePathRecord appends the record, and WriteClipArt
 * compresses the body behind a new header. ReadPathRecord and WritePathRecord must keep the same
 * field order, since nothing in a record names its fields.
 */
#include "import/clipart/clip_art_file.h"

#include <bit>
#include <cmath>
#include <string_view>

#include "foundation/stream/zlib_codec.h"
#include "import/emf/emf_bytes.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

constexpr double kClipArtUnpackFactor = 0.0030518043793392843;  // 1 / 327.675
// The inflated body is never allowed to grow past this.
constexpr size_t kMaxClipArtBodyBytes = size_t{64} << 20;

// A cursor over the bounded little-endian reads of a span: each read
// reports running out instead of reading past the end.
class TRecordReader {
 public:
  explicit TRecordReader(std::string_view bytes)
      : bytes_(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}
  bool AtEnd() const { return at_ == bytes_.Size(); }
  // A failed read leaves the position where it was, so callers have to test every result: a
  // shorter read after it may still succeed.
  std::optional<uint32_t> U32() {
    if (!bytes_.Has(at_, 4)) return std::nullopt;
    at_ += 4;
    return bytes_.U32(at_ - 4);
  }
  std::optional<uint8_t> U8() {
    if (!bytes_.Has(at_, 1)) return std::nullopt;
    return bytes_.U8(at_++);
  }
  bool Bytes(std::vector<uint8_t>& out, size_t count) {
    if (!bytes_.Has(at_, count)) return false;
    out.assign(bytes_.Data() + at_, bytes_.Data() + at_ + count);
    at_ += count;
    return true;
  }
  bool Words(std::vector<uint16_t>& out, size_t count) {
    if (!bytes_.HasArray(at_, count, 2)) return false;
    out.resize(count);
    for (uint16_t& w : out) {
      w = bytes_.U16(at_);
      at_ += 2;
    }
    return true;
  }

 private:
  TEmfBytes bytes_;
  size_t at_ = 0;
};

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// Both range tests have to precede the cast, because converting a double outside the target's
// range is undefined. A coordinate of 100 scales to about 32767.499 and packs as 32767, which
// unpacks to about 99.9985.
uint16_t PackCoordinate(float v) {
  const double scaled = static_cast<double>(v) * static_cast<double>(kClipArtPackFactor);
  if (!(scaled > 0)) return 0;  // negative or not a number
  if (scaled >= 65535) return 65535;
  return static_cast<uint16_t>(std::nearbyint(scaled));  // halves to even
}

// A record of the body, or none when it is damaged; a short scalar field
// ends the whole body (Fatal), a bad array or terminator only this record.
TRef<TGDIPathStream> ReadPathRecord(TRecordReader& reader, bool& fatal) {
  fatal = false;
  const std::optional<uint32_t> tag = reader.U32();
  const std::optional<uint8_t> fillMode = reader.U8();
  const std::optional<uint32_t> fill = reader.U32(), pen = reader.U32(), width = reader.U32(), count = reader.U32();
  if (!tag || !fillMode || !fill || !pen || !width || !count) {
    fatal = true;
    return nullptr;
  }
  // A count above 0x7FFFFFFF turns negative here and fails the lower limit below.
  const auto points = static_cast<int32_t>(*count);
  if (*tag != kClipArtPathTag || points < 1 || points > kMaxClipArtPoints) return nullptr;
  TPackedPathData data;
  const auto n = static_cast<size_t>(points);
  if (!reader.Bytes(data.PackedTypes, n) || !reader.Words(data.PackedX, n) || !reader.Words(data.PackedY, n))
    return nullptr;
  data.Unpack();
  const std::optional<uint32_t> terminator = reader.U32();
  if (!terminator) fatal = true;
  if (!terminator || *terminator != 0) return nullptr;

  auto path = MakeRef<TGDIPathStream>();
  path->FillMode = *fillMode;
  path->FillColor = *fill;
  path->PenColor = *pen;
  path->PenWidth = std::bit_cast<float>(*width);
  path->Path = PathFromPointTypes(data.Points, data.Types);
  path->Path->SetFillMode(*fillMode == 0 ? TPathFillMode::Winding : TPathFillMode::Alternate);
  return path;
}

}  // namespace

void TPackedPathData::Unpack() {
  const size_t n = PackedTypes.size();
  Points.resize(n);
  Types.resize(n);
  uint8_t type = 0;
  uint16_t x = 0, y = 0;
  for (size_t i = 0; i < n; ++i) {
    // The casts make the sums wrap just as the differences did: x words 100 and 65486 give 100 and
    // then 65586 - 65536 = 50.
    type = static_cast<uint8_t>(type + PackedTypes[i]);
    x = static_cast<uint16_t>(x + PackedX[i]);
    y = static_cast<uint16_t>(y + PackedY[i]);
    Types[i] = type;
    Points[i] = {static_cast<float>(x * kClipArtUnpackFactor), static_cast<float>(y * kClipArtUnpackFactor)};
  }
}

void TPackedPathData::Pack() {
  const size_t n = Points.size();
  PackedTypes.resize(n);
  PackedX.resize(n);
  PackedY.resize(n);
  uint8_t lastType = 0;
  uint16_t lastX = 0, lastY = 0;
  for (size_t i = 0; i < n; ++i) {
    // Differences are taken between rounded values, so rounding errors do not add up along the
    // path. Types needs an entry for each point.
    const uint16_t x = PackCoordinate(Points[i].X), y = PackCoordinate(Points[i].Y);
    PackedTypes[i] = static_cast<uint8_t>(Types[i] - lastType);
    PackedX[i] = static_cast<uint16_t>(x - lastX);
    PackedY[i] = static_cast<uint16_t>(y - lastY);
    lastType = Types[i], lastX = x, lastY = y;
  }
}

void TPackedPathData::TakePath(const TVectorPath& path) {
  Points.clear();
  Types.clear();
  auto add = [&](const TPoint2D& p, uint8_t type) {
    Points.push_back(p);
    Types.push_back(type);
  };
  for (const TVectorPath::TOp& op : path.Ops()) {
    switch (op.Kind) {
      case TVectorPath::TOpKind::Move: add(op.P[0], kPathPointStart); break;
      case TVectorPath::TOpKind::Line: add(op.P[0], kPathPointLine); break;
      case TVectorPath::TOpKind::Cubic:
        for (const TPoint2D& p : op.P) add(p, kPathPointBezier);
        break;
      case TVectorPath::TOpKind::Close:
        // Closing adds no point but marks the last one, so a figure that ends in a Bezier ends in
        // type 0x83. A close before the first point is dropped.
        if (!Types.empty()) Types.back() |= kPathPointCloseFlag;
        break;
    }
  }
}

TRect2D TGDIPathStream::GetBounds() {
  if (!Path) return kEmptyImportRect;
  // Path has to be final before the first call: the kept bounds do not follow a later change to
  // it.
  if (!boundsComputed_) {
    boundsComputed_ = true;
    bounds_ = Path->GetPathBounds();
  }
  return bounds_;
}

std::unique_ptr<TVectorPath> PathFromPointTypes(const std::vector<TPoint2D>& points,
                                                const std::vector<uint8_t>& types) {
  auto path = std::make_unique<TVectorPath>();
  const size_t n = std::min(points.size(), types.size());
  for (size_t i = 0; i < n;) {
    // The index of the last point this step uses. The close flag is looked up there, so within a
    // full Bezier only the third point can close the figure.
    size_t last = i;
    switch (types[i] & kPathPointTypeMask) {
      case kPathPointStart: path->MoveTo(points[i]); break;
      case kPathPointBezier:
        // With 5 points and a Bezier type at index 3, 3 + 2 is not below 5, so point 3 becomes the
        // end of a line and point 4 is handled on its own.
        if (i + 2 < n) {
          path->CubicTo(points[i], points[i + 1], points[i + 2]);
          last = i + 2;
          break;
        }
        [[fallthrough]];  // a Bezier cut short ends in a line
      default: path->LineTo(points[i]); break;
    }
    if (types[last] & kPathPointCloseFlag) path->CloseFigure();
    i = last + 1;
  }
  return path;
}

std::optional<TClipArtPaths> ReadClipArt(std::span<const uint8_t> bytes) {
  const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  TRecordReader header(all);
  const std::optional<uint32_t> magic = header.U32();
  // The size test also keeps the substr below valid, which throws for a start past the end.
  if (bytes.size() < kClipArtHeaderSize || magic != kClipArtMagic) return std::nullopt;
  header.U32(), header.U32();
  // A count with the top bit set is negative, so the loop below does not run and the result is
  // none. The bounds stored after it are not read; GetBounds works from the path itself.
  const auto count = static_cast<int32_t>(header.U32().value_or(0));

  const std::string_view compressed = all.substr(kClipArtHeaderSize);
  std::string body;
  const size_t maxBody = std::min(compressed.size() * kMaxInflateRatio, kMaxClipArtBodyBytes);
  if (InflateBounded(compressed, maxBody, body) == TInflateResult::irDamaged) return std::nullopt;

  TClipArtPaths paths;
  TRecordReader reader(body);
  // A body may hold fewer records than the header announces.
  for (int32_t i = 0; i < count && !reader.AtEnd(); ++i) {
    bool fatal = false;
    TRef<TGDIPathStream> path = ReadPathRecord(reader, fatal);
    // A short field means the body was cut: nothing of it can be trusted.
    if (fatal) return std::nullopt;
    // A record's length follows from its own count, so after a damaged one the start of the next
    // cannot be found.
    if (!path) break;
    paths.push_back(std::move(path));
  }
  if (paths.empty()) return std::nullopt;
  return paths;
}

std::optional<TClipArtPaths> LoadClipArtFile(const std::string& fileName) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return std::nullopt;
  return ReadClipArt(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

bool WritePathRecord(const TGDIPathStream& path, std::string& body) {
  if (!path.Path) return false;
  TPackedPathData data;
  data.TakePath(*path.Path);
  // Both refusals come before the first append, which keeps body unchanged when the result is
  // false. A record takes 25 + 5 P bytes, so 35 for two points.
  if (data.Points.size() < 2) return false;
  data.Pack();
  PutU32(body, kClipArtPathTag);
  body.push_back(static_cast<char>(path.FillMode));
  PutU32(body, path.FillColor);
  PutU32(body, path.PenColor);
  PutU32(body, std::bit_cast<uint32_t>(path.PenWidth));
  PutU32(body, static_cast<uint32_t>(data.Points.size()));
  body.append(data.PackedTypes.begin(), data.PackedTypes.end());
  for (const std::vector<uint16_t>* words : {&data.PackedX, &data.PackedY})
    for (uint16_t w : *words) body.append({static_cast<char>(w), static_cast<char>(w >> 8)});
  PutU32(body, 0);
  return true;
}

std::optional<std::string> WriteClipArt(const TClipArtPaths& paths) {
  std::string body;
  uint32_t written = 0;
  TRect2D bounds = kEmptyImportRect;
  for (const TRef<TGDIPathStream>& path : paths) {
    // A path left out adds neither to the header's count nor to its bounds.
    if (!WritePathRecord(*path, body)) continue;
    ++written;
    bounds = RectUnion(bounds, path->GetBounds());
  }
  const std::optional<std::string> compressed = Deflate(body, 6);
  if (!compressed) return std::nullopt;
  std::string file;
  PutU32(file, kClipArtMagic);
  PutU32(file, 0);
  PutU32(file, 0);
  PutU32(file, written);
  // Four singles bring the header to 16 + 16 = 32 bytes, the offset at which ReadClipArt expects
  // the compressed body.
  for (float v : {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom}) PutU32(file, std::bit_cast<uint32_t>(v));
  return file + *compressed;
}

}  // namespace zn
