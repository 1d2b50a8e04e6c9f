/*
 * Reads and writes whole palette files. Loading checks the header, reads the name and hands the
 * remaining bytes to InflateBody, which inflates twice: once for the two counts, then again for as
 * much as those counts need. The loaded resource builds its shapes on demand and keeps them. The
 * encoders run the same steps backwards, body first and then the file around it, and do not check
 * the limits that loading enforces.
 */
#include "resources/vector_palette/vec_pal_file.h"

#include <zlib.h>

#include <cmath>
#include <memory>

#include "foundation/assertion.h"
#include "foundation/stream/byte_order.h"
#include "foundation/stream/zlib_codec.h"

namespace zn {
namespace {

constexpr size_t kMarkOffset = 20;
constexpr size_t kCountsSize = 8;

uint32_t HeaderMark(const TFileResHeader& header) { return LoadLE32(header.Reserved.data()); }

// The body behind the header and name: the counts first, then exactly what
// they need. Null when the data cannot hold what the counts promise.
TRef<TClipPalette> InflateBody(std::string_view compressed) {
  // Stopping at the limit is the normal outcome of this first pass, so only damage is refused. A
  // stream that ends within the 8 bytes is caught by the size test.
  std::string body;
  if (InflateBounded(compressed, kCountsSize, body) == TInflateResult::irDamaged || body.size() < kCountsSize)
    return nullptr;
  const auto* counts = reinterpret_cast<const uint8_t*>(body.data());
  const auto curveCount = static_cast<int32_t>(LoadLE32(counts));
  const auto pointCount = static_cast<int32_t>(LoadLE32(counts + 4));
  if (!ClipCountsValid(curveCount, pointCount)) return nullptr;
  // The counts must have passed the check by now: they are positive, so the size is too, and the
  // cast to unsigned below keeps its value.
  const int64_t needed = ClipPaletteBodySize(curveCount, pointCount);
  // 1000 compressed bytes can back at most 1,032,000 bytes of body; a larger claim is refused
  // before the second pass starts.
  if (static_cast<uint64_t>(needed) > compressed.size() * kMaxInflateRatio) return nullptr;
  // One byte of room past the need lets a stream that ends there reach its
  // end and checksum; a longer stream is cut, its surplus never read.
  if (InflateBounded(compressed, static_cast<size_t>(needed) + 1, body) == TInflateResult::irDamaged) return nullptr;
  TMemoryStream stream;
  stream.WriteBuffer(body.data(), static_cast<int64_t>(body.size()));
  // The palette reads from the current position, so the stream goes back to its start after the
  // write.
  stream.SetPosition(0);
  auto palette = MakeRef<TClipPalette>();
  // A zlib stream that ends properly but too early is not damaged; the palette's own check of the
  // remaining bytes turns it down here.
  if (!palette->LoadFromStream(stream)) return nullptr;
  palette->UndoCoordinateDeltas();
  return palette;
}

void PutLE16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void PutLE32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The inverse of the decoder's two steps for one coordinate array.
void PutCodedWords(std::string& out, const std::vector<uint16_t>& steps) {
  uint8_t low = 0;
  uint8_t high = 0;
  for (const uint16_t s : steps) {
    const auto l = static_cast<uint8_t>(s & 0xFF);
    const auto h = static_cast<uint8_t>(s >> 8);
    // Each difference is cut to a byte before the two are joined, so a borrow in the low lane
    // cannot reach the high one. 0x01FF, 0x0201 is stored as 0x01FF, 0x0102, which UndoByteDeltas
    // turns back.
    PutLE16(out, static_cast<uint16_t>(static_cast<uint8_t>(l - low) | static_cast<uint8_t>(h - high) << 8));
    low = l;
    high = h;
  }
}

uint16_t GridCoordinate(float v) {
  // Values outside 0 to 1 are clamped and a NaN becomes 0, so the result fits 16 bits. 0.5 gives
  // 32767.5, rounded to 32768, the value each curve starts from.
  return static_cast<uint16_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * kClipCoordinateScale));
}

}  // namespace

TRef<TVecPalRes> TVecPalRes::LoadFromStream(TDataStream& stream) {
  TFileResHeader::TStoredBytes headerBytes;
  // These 68 bytes are read only to bring the stream to the name.
  uint8_t unused[kVecPalHeaderSize - TFileResHeader::kStoredSize];
  if (!stream.ReadBuffer(headerBytes.data(), headerBytes.size()) || !stream.ReadBuffer(unused, sizeof unused))
    return nullptr;
  const TFileResHeader header = TFileResHeader::FromBytes(headerBytes);
  if (!header.HasMagic() || header.ResKind != kVecPalResKind || HeaderMark(header) != kVecPalMark) return nullptr;
  auto res = MakeRef<TVecPalRes>();
  res->Header = header;
  // A bad name shows either as false or as an exception; both end in null, so callers have one
  // failure to handle.
  try {
    if (!stream.ReadWideString(res->Name)) return nullptr;
  } catch (const EAssertionFailed&) {
    return nullptr;
  }
  // The compressed body has no length of its own and runs to the end of the stream. The buffer is
  // thus sized by bytes that are there.
  const int64_t rest = stream.GetSize() - stream.GetPosition();
  if (rest <= 0) return nullptr;
  std::string compressed(static_cast<size_t>(rest), '\0');
  if (!stream.ReadBuffer(compressed.data(), compressed.size())) return nullptr;
  res->Palette = InflateBody(compressed);
  if (!res->Palette) return nullptr;
  res->CurveCount = res->Palette->GetCurveCount();
  return res;
}

int32_t TVecPalRes::GetCurveCount() const { return Palette ? Palette->GetCurveCount() : 0; }

TRef<TClipCrv> TVecPalRes::GetCurve(int32_t index) {
  if (!Palette || index < 0 || index >= GetCurveCount()) return nullptr;
  // The slots are sized on first use and each is filled once from Palette, so repeated calls
  // return the same object. Palette must not be exchanged after that, or kept shapes would no
  // longer match it.
  if (curves_.size() != static_cast<size_t>(GetCurveCount())) curves_.resize(static_cast<size_t>(GetCurveCount()));
  TRef<TClipCrv>& slot = curves_[static_cast<size_t>(index)];
  if (!slot) slot = Palette->GetCurve(index);
  return slot;
}

std::string EncodeClipPaletteBody(const std::vector<std::vector<TClipDot>>& curves) {
  std::string out;
  int32_t points = 0;
  for (const auto& curve : curves) points += static_cast<int32_t>(curve.size());
  PutLE32(out, static_cast<uint32_t>(curves.size()));
  PutLE32(out, static_cast<uint32_t>(points));
  int32_t end = 0;
  // The sum is written after adding the curve's size, giving ends: sizes 3, 0, 4 are stored as 3,
  // 3, 7.
  for (const auto& curve : curves) PutLE32(out, static_cast<uint32_t>(end += static_cast<int32_t>(curve.size())));
  std::vector<uint16_t> xs;
  std::vector<uint16_t> ys;
  for (const auto& curve : curves) {
    // The accumulator restarts with every curve, as GetCurve expects, while the byte deltas of
    // PutCodedWords run on across curves.
    uint16_t x = kClipCoordinateStart;
    uint16_t y = kClipCoordinateStart;
    for (const TClipDot& d : curve) {
      // Kinds go out at once; the steps wait in xs and ys because the layout puts all kinds before
      // the coordinates.
      out += static_cast<char>(d.Kind);
      const uint16_t gx = GridCoordinate(d.X);
      const uint16_t gy = GridCoordinate(d.Y);
      xs.push_back(static_cast<uint16_t>(gx - x));
      ys.push_back(static_cast<uint16_t>(gy - y));
      // Stepping from the rounded value, not the float, keeps rounding errors from adding up along
      // the curve.
      x = gx;
      y = gy;
    }
  }
  PutCodedWords(out, xs);
  PutCodedWords(out, ys);
  return out;
}

std::string EncodeVecPalFile(int32_t resID, std::u16string_view name, std::string_view body) {
  TFileResHeader header;
  InitFileResHeader(resID, kVecPalResKind, header);
  StoreLE32(header.Reserved.data(), kVecPalMark);
  auto stream = std::make_unique<TMemoryStream>();
  // Ownership moves into the data stream, so this pointer is the way back to the bytes and is
  // valid only while that stream lives.
  TMemoryStream* memory = stream.get();
  TDataStream data(std::move(stream));
  const auto headerBytes = header.ToBytes();
  data.WriteBuffer(headerBytes.data(), headerBytes.size());
  const std::string padding(kVecPalHeaderSize - headerBytes.size(), '\0');
  data.WriteBuffer(padding.data(), padding.size());
  data.WriteWideString(name);
  // If compression fails the file ends after its name, and LoadFromStream refuses such a file.
  const std::string compressed = Deflate(body, Z_BEST_COMPRESSION).value_or(std::string());
  data.WriteBuffer(compressed.data(), compressed.size());
  return std::string(memory->Bytes().begin(), memory->Bytes().end());
}

}  // namespace zn
