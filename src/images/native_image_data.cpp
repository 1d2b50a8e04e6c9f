/*
 * Keeps a bitmap as one byte string per row and converts rows between plain and packed form, with
 * the coder picked by bits per pixel. SetSize fixes the geometry that the row methods rely on, so
 * it has to come before rows are stored. PackRow and UnpackRow do the coding for single rows,
 * whole images, loading and saving alike. Readers either go through a one-row cache or decode into
 * a buffer of their own. Loading builds a separate image and takes over its contents only once the
 * whole stream has been accepted.
 */
#include "images/native_image_data.h"

#include <algorithm>
#include <cstring>

#include "foundation/assertion.h"
#include "foundation/stream/stream.h"
#include "resources/bit_plane_pack.h"

namespace zn {
namespace {

// Little-endian field access on the header bytes.
void PutInt(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
uint32_t GetInt(const uint8_t* at) {
  // Assembles the value byte by byte, so it needs no alignment (the flags start at offset 13) and
  // does not depend on the machine's byte order.
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

bool ReadExactly(TStream& stream, void* buffer, int64_t count) {
  // A zero count succeeds without touching the stream, so an empty palette or length table needs
  // no special case. A short read counts as failure.
  return count == 0 || stream.Read(buffer, count) == count;
}
bool WriteExactly(TStream& stream, const void* buffer, int64_t count) {
  return count == 0 || stream.Write(buffer, count) == count;
}

}  // namespace

bool TNativeImageData::IsValidSize(int32_t width, int32_t height, uint8_t format) {
  // The product is taken in 64 bits because two sides of 65536 give 2^32, which overflows 32 bits.
  // 65536 x 1024 is exactly the pixel limit and passes; one more row is refused. Zero sides are
  // valid.
  return format <= kImageCmyk && width >= 0 && height >= 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         int64_t{width} * height <= kMaxImagePixels;
}

int32_t TNativeImageData::GetRowBytes(uint8_t format, int32_t width) {
  // Only the low seven bits name the format; unknown codes count as 32-bit.
  switch (format & 0x7F) {
    // Rounds up to whole 32-bit words: 33 pixels give (33 + 31) / 32 * 4 = 8 bytes.
    case kImageMono: return (width + 31) / 32 * 4;
    case kImageNibble: return (width + 7) / 8 * 4;
    case kImagePalette8:
    case kImageGrey8: return (width + 3) / 4 * 4;
    case kImageRGB24:
    // Adding 4 instead of 3 leaves at least one byte beyond the pixels: width 4 has 12 pixel bytes
    // and gets 16, width 5 has 15 and also gets 16.
    case kImageLab24: return (3 * width + 4) / 4 * 4;
    default: return 4 * width;
  }
}

int32_t TNativeImageData::BitsPerPixelOf(uint8_t format) {
  static constexpr int32_t kBits[] = {1, 4, 8, 8, 24, 24, 32, 32, 32};
  return format <= kImageCmyk ? kBits[format] : 0;
}

void TNativeImageData::SetSize(int32_t width, int32_t height, uint8_t format) {
  // The later arithmetic on row sizes relies on these limits, so input from a stream must pass
  // IsValidSize before it gets here.
  ZN_ASSERT(IsValidSize(width, height, format));
  Clear();
  Width = width;
  Height = height;
  Format = format;
  RowBytes = GetRowBytes(format, width);
  BitsPerPixel = BitsPerPixelOf(format);
  // Number of bytes the byte coder handles per row. For 8-bit formats it leaves out the padding:
  // width 5 has RowBytes 8 but UnitCount 5, and the last three bytes come back as zeros after
  // unpacking.
  UnitCount = format <= kImageNibble ? RowBytes : width;
  Rows.resize(static_cast<size_t>(height));
}

void TNativeImageData::Clear() {
  Rows.clear();
  ReleaseRowCache();
}

// Source must hold RowBytes bytes. Packed is not changed here, so the caller has to keep packIt in
// step with it, or set Packed afterwards as AssignPixels32 does.
void TNativeImageData::SetRow(const uint8_t* source, int32_t row, bool packIt) {
  ZN_ASSERT(row >= 0 && row < Height);
  TImageRow& data = GetRowData(row);
  data.assign(source, source + RowBytes);
  if (packIt) data = PackRow(data.data());
  // The cache may still hold the decoded form of the row just replaced; other rows leave it valid.
  if (row == CachedRowIndex) ReleaseRowCache();
}

void TNativeImageData::SetRowRGB(const TColor32* source, int32_t row, bool packIt) {
  TImageRow bytes(static_cast<size_t>(RowBytes), 0);
  // The second condition keeps the writes inside the row when the present format has fewer than
  // three bytes per pixel. Bytes after the last pixel stay zero.
  for (int32_t x = 0; x < Width && 3 * x + 2 < RowBytes; ++x) {
    bytes[3 * size_t(x)] = static_cast<uint8_t>(source[x]);
    bytes[3 * size_t(x) + 1] = static_cast<uint8_t>(source[x] >> 8);
    bytes[3 * size_t(x) + 2] = static_cast<uint8_t>(source[x] >> 16);
  }
  SetRow(bytes.data(), row, packIt);
}

void TNativeImageData::SetRowAlpha(const TColor32* source, int32_t row, bool packIt) {
  TImageRow bytes(static_cast<size_t>(RowBytes), 0);
  for (int32_t x = 0; x < Width && x < RowBytes; ++x) bytes[size_t(x)] = static_cast<uint8_t>(source[x] >> 24);
  SetRow(bytes.data(), row, packIt);
}

TImageRow TNativeImageData::PackRow(const uint8_t* row) const {
  TImageRow packed;
  uint8_t* dst = nullptr;
  switch (BitsPerPixel) {
    case 1:
    case 4:
    case 8: {
      // The delta step works in place, so it runs on a copy and the caller's row stays intact.
      TImageRow delta(row, row + UnitCount);
      ByteDelta(delta.data(), UnitCount);
      packed.resize(static_cast<size_t>(MaxPackedSizeBytes(UnitCount)));
      dst = packed.data();
      // The buffer is first sized for the worst case; the coder's return value is the length
      // really used, and the resize cuts the row to it. The coder runs before the resize, so dst
      // is valid while it writes.
      packed.resize(static_cast<size_t>(PackBytes(delta.data(), dst, UnitCount)));
      break;
    }
    case 24:
      packed.resize(static_cast<size_t>(MaxPackedSize32(Width)));
      dst = packed.data();
      packed.resize(static_cast<size_t>(PackPixels24(row, dst, Width)));
      break;
    case 32: {
      std::vector<uint32_t> pixels(static_cast<size_t>(Width));
      if (Width > 0) std::memcpy(pixels.data(), row, 4 * size_t(Width));
      packed.resize(static_cast<size_t>(MaxPackedSize32(Width)));
      dst = packed.data();
      packed.resize(static_cast<size_t>(PackPixels32(pixels.data(), dst, Width)));
      break;
    }
    default: break;
  }
  return packed;
}

bool TNativeImageData::UnpackRow(const TImageRow& packed, TImageRow& row) const {
  // Four spare bytes: the 24-bit coder writes whole words.
  row.assign(static_cast<size_t>(RowBytes) + 4, 0);
  // The decoders advance src as they consume input, which is what allows the final comparison with
  // end.
  const uint8_t* src = packed.data();
  const uint8_t* end = src + packed.size();
  bool ok = false;
  switch (BitsPerPixel) {
    case 1:
    case 4:
    case 8:
      ok = UnpackBytes(src, end, row.data(), UnitCount);
      // Reverses the steps of PackRow in the opposite order: bytes are expanded first, then the
      // differences are summed.
      if (ok) UndoByteDelta(row.data(), UnitCount);
      break;
    case 24: ok = UnpackPixels24(src, end, row.data(), Width); break;
    case 32: {
      std::vector<uint32_t> pixels(static_cast<size_t>(Width));
      ok = UnpackPixels32(src, end, pixels.data(), Width);
      if (ok && Width > 0) std::memcpy(row.data(), pixels.data(), 4 * size_t(Width));
      break;
    }
    default: break;
  }
  // Drops the four spare bytes again, so callers see exactly RowBytes.
  row.resize(static_cast<size_t>(RowBytes));
  // A row must use up exactly its stored bytes.
  return ok && src == end;
}

void TNativeImageData::Pack() {
  if (Packed) return;
  for (TImageRow& row : Rows) {
    // A row that was never set is still empty; it is filled with zeros to full length because
    // PackRow reads a whole row.
    row.resize(static_cast<size_t>(RowBytes), 0);
    row = PackRow(row.data());
  }
  Packed = true;
  ReleaseRowCache();
}

bool TNativeImageData::Unpack() {
  if (!Packed) return true;
  // Decodes into a second set of rows, so a damaged row halfway through leaves the image packed
  // and complete.
  std::vector<TImageRow> rows(Rows.size());
  for (size_t i = 0; i < Rows.size(); ++i)
    if (!UnpackRow(Rows[i], rows[i])) return false;
  Rows = std::move(rows);
  Packed = false;
  ReleaseRowCache();
  return true;
}

const uint8_t* TNativeImageData::GetUnpackedRow(int32_t row) {
  if (row < 0 || row >= Height) return nullptr;
  if (!Packed) {
    TImageRow& data = GetRowData(row);
    if (data.size() < static_cast<size_t>(RowBytes)) data.resize(static_cast<size_t>(RowBytes), 0);
    return data.data();
  }
  if (CachedRowIndex == row && CachedRow.size() >= static_cast<size_t>(RowBytes)) return CachedRow.data();
  // The index is invalidated before decoding because UnpackRow overwrites the buffer even when it
  // fails; a failed row must not be found in the cache later.
  CachedRowIndex = -1;
  if (!UnpackRow(GetRowData(row), CachedRow)) return nullptr;
  CachedRowIndex = row;
  return CachedRow.data();
}

const uint8_t* TNativeImageData::DecodeRow(int32_t row, TImageRow& scratch) const {
  if (row < 0 || row >= Height) return nullptr;
  const TImageRow& data = Rows[static_cast<size_t>(row)];
  // The result points either into scratch or into the stored row, so it lasts only as long as both
  // stay unchanged.
  if (Packed) return UnpackRow(data, scratch) ? scratch.data() : nullptr;
  if (data.size() >= static_cast<size_t>(RowBytes)) return data.data();
  scratch = data;
  scratch.resize(static_cast<size_t>(RowBytes), 0);
  return scratch.data();
}

void TNativeImageData::ReleaseRowCache() {
  CachedRow.clear();
  CachedRowIndex = -1;
}

uint32_t TNativeImageData::GetPixel(int32_t x, int32_t y) const {
  if (x < 0 || x >= Width) return 0;
  TImageRow scratch;
  const uint8_t* row = DecodeRow(y, scratch);
  if (!row) return 0;
  switch (Format) {
    // The first pixel sits in the top bit: x = 10 reads byte 1 and shifts by 7 - 2 = 5.
    case kImageMono: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case kImageNibble: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    case kImagePalette8:
    case kImageGrey8: return row[x];
    case kImageRGB24:
    case kImageLab24: {
      const uint8_t* p = row + 3 * size_t(x);
      // The 24-bit formats store no alpha, so the value is returned with the top byte set to 255.
      return 0xFF000000u | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }
    case kImageRGBA32:
    case kImageCmykInverted:
    case kImageCmyk: return GetInt(row + 4 * size_t(x));
    default: return 0;
  }
}

int64_t TNativeImageData::GetPackedSize() const {
  int64_t sum = 0;
  for (const TImageRow& row : Rows) sum += static_cast<int64_t>(row.size());
  return sum;
}

bool TNativeImageData::HasPackedRowTooLong() const {
  return std::any_of(Rows.begin(), Rows.end(), [](const TImageRow& r) { return r.size() > kMaxPackedRowLength; });
}

void TNativeImageData::AssignPixels32(const TColor32* pixels, int32_t width, int32_t height) {
  ZN_ASSERT(pixels || int64_t{width} * height == 0);
  SetSize(width, height, kImageRGBA32);
  TImageRow bytes(static_cast<size_t>(RowBytes));
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) PutInt(&bytes[4 * size_t(x)], pixels[size_t(y) * size_t(width) + size_t(x)]);
    SetRow(bytes.data(), y, true);
  }
  // Set only here because SetSize keeps the old flag, while the loop has stored all rows packed.
  Packed = true;
}

bool TNativeImageData::LoadFromStream(TStream& stream) {
  uint8_t header[kNativeImageHeaderSize];
  if (!ReadExactly(stream, header, sizeof header)) return false;
  if (static_cast<int32_t>(GetInt(header)) != kNativeImageMagic) return false;
  const auto width = static_cast<int32_t>(GetInt(header + 4));
  const auto height = static_cast<int32_t>(GetInt(header + 8));
  const uint8_t format = header[12];
  const bool packed = (GetInt(header + 13) & 1) != 0;
  const uint32_t paletteCount = GetInt(header + 17);
  // Width and height with the top bit set have become negative and fail here; the palette count is
  // unsigned, so such a value fails as too large.
  if (!IsValidSize(width, height, format) || paletteCount > kMaxPaletteCount) return false;

  // Everything is read into a new image first, sized only after the stream
  // has shown it holds the bytes.
  const TRef<TNativeImageData> holder = MakeRef<TNativeImageData>();
  TNativeImageData& image = *holder;
  image.SetSize(width, height, format);
  // Bytes whose number is known from the header alone. A packed image with 256 palette entries and
  // 100 rows needs 1024 + 200 = 1224 before its row data.
  const int64_t fixed = 4 * int64_t{paletteCount} + (packed ? 2 * int64_t{height} : int64_t{height} * image.RowBytes);
  if (stream.Remaining() < fixed) return false;
  std::vector<uint8_t> palette(4 * size_t(paletteCount));
  if (!ReadExactly(stream, palette.data(), static_cast<int64_t>(palette.size()))) return false;
  for (uint32_t i = 0; i < paletteCount; ++i) image.Palette.push_back(GetInt(&palette[4 * size_t(i)]));
  std::vector<uint8_t> lengths(packed ? 2 * size_t(height) : 0);
  if (!ReadExactly(stream, lengths.data(), static_cast<int64_t>(lengths.size()))) return false;
  // 65536 rows of up to 65535 bytes exceed 32 bits, hence the 64-bit sum.
  int64_t rowTotal = 0;
  for (size_t i = 0; i < lengths.size(); i += 2) rowTotal += lengths[i] | lengths[i + 1] << 8;
  if (packed && stream.Remaining() < rowTotal) return false;
  TImageRow check;
  for (int32_t y = 0; y < height; ++y) {
    // Lengths are stored low byte first: 0x34, 0x12 means 0x1234 = 4660 bytes.
    const size_t length = packed ? size_t(lengths[2 * size_t(y)] | lengths[2 * size_t(y) + 1] << 8) : size_t(image.RowBytes);
    TImageRow& row = image.GetRowData(y);
    row.resize(length);
    if (!ReadExactly(stream, row.data(), static_cast<int64_t>(length))) return false;
    // The decoded bytes are discarded; this only proves that the row can be unpacked, and the
    // packed form is kept.
    if (packed && !image.UnpackRow(row, check)) return false;
  }
  image.Packed = packed;
  // Nothing can be refused from here on, so this is the first point where the object itself
  // changes.
  Format = image.Format;
  Packed = image.Packed;
  Height = image.Height;
  Width = image.Width;
  RowBytes = image.RowBytes;
  UnitCount = image.UnitCount;
  BitsPerPixel = image.BitsPerPixel;
  Rows = std::move(image.Rows);
  Palette = std::move(image.Palette);
  ReleaseRowCache();
  return true;
}

bool TNativeImageData::SaveToStream(TStream& stream) {
  // Saving leaves the object packed in memory, even when the rows are then written unpacked.
  Pack();
  // A row whose packed form outgrows the 16-bit length goes unpacked with
  // all the others.
  const bool packed = !HasPackedRowTooLong();
  uint8_t header[kNativeImageHeaderSize] = {};
  PutInt(header, kNativeImageMagic);
  PutInt(header + 4, static_cast<uint32_t>(Width));
  PutInt(header + 8, static_cast<uint32_t>(Height));
  header[12] = Format;
  PutInt(header + 13, packed ? 1 : 0);
  PutInt(header + 17, static_cast<uint32_t>(Palette.size()));
  std::vector<uint8_t> bytes(header, header + sizeof header);
  for (TColor32 c : Palette) {
    uint8_t entry[4];
    PutInt(entry, c);
    bytes.insert(bytes.end(), entry, entry + 4);
  }
  if (packed) {
    for (const TImageRow& row : Rows) {
      bytes.push_back(static_cast<uint8_t>(row.size()));
      bytes.push_back(static_cast<uint8_t>(row.size() >> 8));
    }
  }
  if (!WriteExactly(stream, bytes.data(), static_cast<int64_t>(bytes.size()))) return false;
  TImageRow plain;
  for (const TImageRow& row : Rows) {
    const TImageRow* out = &row;
    if (!packed) {
      // A row that does not decode is written as zeros of full length, so the rows after it stay
      // at the offsets the reader expects.
      if (!UnpackRow(row, plain)) plain.assign(static_cast<size_t>(RowBytes), 0);
      out = &plain;
    }
    if (!WriteExactly(stream, out->data(), static_cast<int64_t>(out->size()))) return false;
  }
  return true;
}

}  // namespace zn
