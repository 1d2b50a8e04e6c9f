// The image loader's sources besides files: the clipboard's pictures and
// device-independent bitmaps, scanners, byte maps, and the palettes of
// bitmaps.
#include <QImage>
#include <algorithm>

#include "images/image_loader.h"
#include "platform/scanner/sane_scanner.h"

namespace zn {
namespace {

constexpr size_t kFileHeaderSize = 14;    // "BM", file size, reserved, bits offset
constexpr uint32_t kInfoHeaderSize = 40;  // the smallest info header taken
enum : uint32_t { kDibRgb = 0, kDibBitFields = 3 };

// Put together byte by byte, lowest first, so neither the data's alignment nor the machine's byte
// order matters. The caller makes sure that four bytes are there.
uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}
uint16_t ReadU16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// What a DIB's info header says, checked against the bytes that follow it.
struct TDibLayout {
  int32_t Width = 0;
  // Positive once read; the sign of the stored height goes into TopDown.
  int32_t Height = 0;
  bool TopDown = false;
  uint16_t BitCount = 0;
  // This and BitsOffset count from the start of the info header, not of a file.
  size_t TableOffset = 0;
  uint32_t TableCount = 0;
  size_t BitsOffset = 0;
  size_t Stride = 0;
};

// Fills the layout as it goes, so after false it may be half set and must not be used. Both
// callers drop it then.
bool ReadDibLayout(std::span<const uint8_t> dib, TDibLayout& layout) {
  if (dib.size() < kInfoHeaderSize) return false;
  const uint32_t headerSize = ReadU32(dib, 0);
  if (headerSize < kInfoHeaderSize || headerSize > dib.size()) return false;
  const auto width = static_cast<int32_t>(ReadU32(dib, 4));
  const auto height = static_cast<int32_t>(ReadU32(dib, 8));
  const uint16_t bitCount = ReadU16(dib, 14);
  const uint32_t compression = ReadU32(dib, 16);
  const uint32_t used = ReadU32(dib, 32);
  // INT32_MIN is refused because its negation below does not fit an int32.
  if (width <= 0 || height == 0 || height == INT32_MIN) return false;
  layout.Width = width;
  layout.Height = height < 0 ? -height : height;
  layout.TopDown = height < 0;
  layout.BitCount = bitCount;
  // Every depth is held to the limits of the 32-bit format, before any row size is worked out.
  if (!TNativeImageData::IsValidSize(layout.Width, layout.Height, kImageRGBA32) ||
      int64_t{layout.Width} * layout.Height > kMaxImagePixels)
    return false;
  size_t tableOffset = headerSize;
  if (compression == kDibBitFields) {
    // Only the usual 32-bit layout: red, green, blue masks in the usual places.
    if (bitCount != 32) return false;
    // After a 40-byte header the masks take bytes 40 to 51 and the pixels start at 52. V4 and V5
    // headers hold the masks inside, at the same offsets.
    if (headerSize == kInfoHeaderSize) tableOffset += 12;  // the masks follow a short header
    if (tableOffset > dib.size()) return false;
    if (ReadU32(dib, 40) != 0x00FF0000 || ReadU32(dib, 44) != 0x0000FF00 || ReadU32(dib, 48) != 0x000000FF) return false;
  } else if (compression != kDibRgb) {
    return false;
  }
  switch (bitCount) {
    case 1:
    case 4:
    case 8: {
      const uint32_t most = 1u << bitCount;
      // A count of 0 stands for the full table, 256 entries at 8 bits; a larger count is cut to
      // it, so 20 at 4 bits becomes 16.
      layout.TableCount = used == 0 ? most : std::min(used, most);
      break;
    }
    case 24:
    case 32: layout.TableCount = 0; break;
    default: return false;
  }
  layout.TableOffset = tableOffset;
  layout.BitsOffset = tableOffset + size_t{layout.TableCount} * 4;
  // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, rounded up to 4 units
  // or 16 bytes.
  layout.Stride = (size_t(layout.Width) * bitCount + 31) / 32 * 4;
  // All rows must lie within the bytes. FromDIB copies them without another check and depends on
  // this.
  return layout.BitsOffset + layout.Stride * size_t(layout.Height) <= dib.size();
}

uint8_t DibFormat(uint16_t bitCount) {
  switch (bitCount) {
    case 1: return kImageMono;
    case 4: return kImageNibble;
    case 8: return kImagePalette8;
    case 24: return kImageRGB24;
    // Only 32 is left here, as ReadDibLayout refuses other depths.
    default: return kImageRGBA32;
  }
}

std::vector<TColor32> DibPalette(std::span<const uint8_t> dib, const TDibLayout& layout) {
  std::vector<TColor32> palette;
  // Entries are stored blue, green, red and a fourth byte; read lowest byte first, they already
  // have TColor32's order with the fourth byte on top. The table lies before the rows, so an
  // accepted layout covers it.
  for (uint32_t i = 0; i < layout.TableCount; ++i) palette.push_back(ReadU32(dib, layout.TableOffset + 4 * size_t(i)));
  // A set bit of format 0 shows entry 0; in a DIB it shows entry 1.
  if (layout.BitCount == 1 && palette.size() == 2) std::swap(palette[0], palette[1]);
  return palette;
}

// A set bit shows entry 0 in format 0; Qt's mono images show entry 1.
std::vector<TColor32> MonoPalette(const QList<QRgb>& table) {
  // A table of one entry counts as none; set bits then show white and clear bits black.
  if (table.size() < 2) return {0xFFFFFFFF, 0xFF000000};
  return {table[1] | 0xFF000000u, table[0] | 0xFF000000u};
}

}  // namespace

std::vector<TColor32> TRawImageLoader::PaletteFromBitmap(const QImage& image) {
  const QList<QRgb> table = image.colorTable();
  // Depth 1 covers both of Qt's mono formats.
  if (image.depth() == 1) return MonoPalette(table);
  std::vector<TColor32> palette;
  for (QRgb c : table) palette.push_back(c | 0xFF000000u);
  return palette;
}

std::vector<TColor32> TRawImageLoader::PaletteFromDIB(std::span<const uint8_t> dib) {
  TDibLayout layout;
  // Bitmaps of 24 and 32 bits have a TableCount of 0, so they give an empty palette just as
  // unreadable bytes do.
  return ReadDibLayout(dib, layout) ? DibPalette(dib, layout) : std::vector<TColor32>{};
}

TRef<TNativeImageData> TRawImageLoader::FromDIB(std::span<const uint8_t> dib) {
  TDibLayout layout;
  if (!ReadDibLayout(dib, layout)) return nullptr;
  auto image = MakeRef<TNativeImageData>();
  image->SetSize(layout.Width, layout.Height, DibFormat(layout.BitCount));
  image->Palette = DibPalette(dib, layout);
  // Rows of formats 0, 1, 2 and 6 have the DIB's layout; 24-bit rows may
  // keep a spare byte the DIB leaves out.
  TImageRow row(static_cast<size_t>(image->RowBytes), 0);
  // Taking the smaller length keeps the copy inside both the DIB's row and the native one; a spare
  // byte at the end stays 0.
  const size_t copied = std::min(row.size(), layout.Stride);
  for (int32_t y = 0; y < layout.Height; ++y) {
    // A bottom-up DIB stores its last row first: with height 10, picture row 0 is stored row 9.
    const int32_t source = layout.TopDown ? y : layout.Height - 1 - y;
    const uint8_t* bits = dib.data() + layout.BitsOffset + layout.Stride * size_t(source);
    std::copy_n(bits, copied, row.begin());
    image->SetRow(row.data(), y, true);
  }
  image->Packed = true;
  return image;
}

TRef<TNativeImageData> TRawImageLoader::FromByteMap(const TByteMap& map) {
  // Tested before SetSize, so no picture is set up for a size the format cannot take.
  if (map.Width() <= 0 || map.Height() <= 0 || !TNativeImageData::IsValidSize(map.Width(), map.Height(), kImageGrey8))
    return nullptr;
  auto image = MakeRef<TNativeImageData>();
  image->SetSize(map.Width(), map.Height(), kImageGrey8);
  TImageRow row(static_cast<size_t>(image->RowBytes), 0);
  for (int32_t y = 0; y < map.Height(); ++y) {
    // Map values go in unchanged, one byte per pixel; only the padding can differ.
    std::copy_n(map.ScanLine(y), map.Width(), row.begin());
    image->SetRow(row.data(), y, true);
  }
  image->Packed = true;
  return image;
}

TRef<TNativeImageData> TRawImageLoader::FromScannedPage(const TScannedPage& page) {
  const bool colour = page.Kind == TScannedPage::RGB24;
  const size_t channels = colour ? 3 : 1;
  // The length is multiplied as size_t and compared before the loop, which reads the page without
  // further checks.
  if (page.Width <= 0 || page.Height <= 0 ||
      page.Pixels.size() < size_t(page.Width) * size_t(page.Height) * channels ||
      !TNativeImageData::IsValidSize(page.Width, page.Height, colour ? kImageRGB24 : kImageGrey8))
    return nullptr;
  auto image = MakeRef<TNativeImageData>();
  image->SetSize(page.Width, page.Height, colour ? kImageRGB24 : kImageGrey8);
  TImageRow row(static_cast<size_t>(image->RowBytes), 0);
  for (int32_t y = 0; y < page.Height; ++y) {
    // Page rows follow each other without padding: row 2 of a colour page 100 pixels wide starts
    // at 2 * 100 * 3 = 600.
    const uint8_t* in = page.Pixels.data() + size_t(y) * size_t(page.Width) * channels;
    if (colour) {
      // The scanner sends R, G, B; the native rows hold B, G, R.
      for (int32_t x = 0; x < page.Width; ++x) {
        row[3 * size_t(x)] = in[3 * x + 2];
        row[3 * size_t(x) + 1] = in[3 * x + 1];
        row[3 * size_t(x) + 2] = in[3 * x];
      }
    } else {
      std::copy_n(in, page.Width, row.begin());
    }
    image->SetRow(row.data(), y, true);
  }
  image->Packed = true;
  return image;
}

bool TRawImageLoader::LoadFromClipboard(const std::string& mimeType, const std::vector<uint8_t>& bytes,
                                        TLoadedImage& result) {
  result = TLoadedImage{};
  if (mimeType != "image/bmp") return LoadFromBytes(bytes, {}, result);
  // A bitmap file is its file header and a DIB.
  const std::span<const uint8_t> all(bytes);
  // A bare DIB begins with its header size, usually 40, while "BM" read as a number would be
  // 19778, so two bytes tell them apart.
  const bool hasFileHeader = all.size() >= kFileHeaderSize && all[0] == 'B' && all[1] == 'M';
  result.Image = FromNativeImage(FromDIB(hasFileHeader ? all.subspan(kFileHeaderSize) : all));
  if (!result.Image) result.Error = "Unsupported or damaged image file";
  return result.Image != nullptr;
}

std::vector<std::string> TRawImageLoader::ListScanners() {
  std::vector<std::string> names;
  // The device order is kept, because a caption's position is the index AcquireFromScanner takes.
  for (const TScannerDevice& device : ListScannerDevices()) names.push_back(device.Caption);
  return names;
}

bool TRawImageLoader::AcquireFromScanner(int32_t index, TLoadedImage& result) {
  result = TLoadedImage{};
  TScannedPage page;
  // AcquireScannerPage gets result.Error to fill in its own reason; the message below is for a
  // page that arrived but that FromScannedPage refused.
  if (!AcquireScannerPage(index, kMaxImagePixels, page, result.Error)) return false;
  result.Image = FromNativeImage(FromScannedPage(page));
  if (!result.Image) result.Error = "The scanned page cannot be read";
  return result.Image != nullptr;
}

}  // namespace zn
