/*
 * Turns a face's glyph outlines into a fixed-size record, keeps that record as a cache file and
 * measures how far two records differ. For each character TFontSigMaker draws, blurs and samples
 * in turn, each step reading what the one before left in the shared raster, coverage map and
 * bounds. TFontSignatures makes the files ahead on one worker thread; MakeSignature joins that
 * thread before it touches the same files, then reads the result back from disk.
 */
#include "text/font_sig.h"

#include <QPainter>
#include <QPainterPath>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "drawing/qt_bridge.h"
#include "foundation/general_utils.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "text/font_obj_ttf.h"
#include "text/font_preview_cache.h"
#include "text/kern_utils.h"

namespace zn {
namespace {

// The face is drawn at this many pixels per em, so bounds keep their detail.
constexpr float kLargeFontSize = 2048;
constexpr int32_t kSmallRes = 64;
constexpr int32_t kLargeRes = 128;
// Every glyph is stretched over the middle half of the raster.
constexpr float kSquareStart = 0.25f;
constexpr float kSquareEnd = 0.75f;
constexpr float kSignatureBlur = 6;
constexpr int32_t kLastCode = kSignatureFirstCode + kSignatureEntryCount - 1;

// Entry ranges (first, count) of the character groups, in group bit order.
struct TSigGroup {
  uint8_t Bit;
  int32_t First;
  int32_t Count;
};
// Entry k stands for code 33 + k: 64 is 'a' (97), 32 is 'A' (65), 15 is '0' (48). The others are
// codes 33..47 and 58..64. Entries 58..63 and 90..95 are in no group, so they are stored but not
// compared.
constexpr TSigGroup kSigGroups[] = {
    {kSigGroupLower, 64, 26},  {kSigGroupCapitals, 32, 26}, {kSigGroupDigits, 15, 10},
    {kSigGroupOthers, 0, 15},  {kSigGroupOthers, 25, 7},
};

// Shifting the bits out low byte first gives the same file whatever the host's byte order.
void PutFloat(uint8_t* at, float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// At most Max bytes of the UTF-8 text, never cutting a character.
std::string Utf8Prefix(const std::string& text, size_t max) {
  if (text.size() <= max) return text;
  // text[n] is the first byte dropped; while it continues a character, the cut moves back. With
  // max 63 and a two-byte character at bytes 62 and 63, n ends at 62 and the whole character goes.
  size_t n = max;
  while (n > 0 && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

int32_t GlyphDistance(const uint8_t* a, const uint8_t* b) {
  int32_t sum = 0;
  for (int32_t i = 0; i < kSignatureGrid * kSignatureGrid; ++i) sum += std::abs(int32_t(a[i]) - int32_t(b[i]));
  return sum;
}

}  // namespace

bool TFontSigObj::LoadFromFile(const std::string& fileName) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes) || bytes.size() < Record.size()) return false;
  std::copy_n(bytes.begin(), Record.size(), Record.begin());
  return true;
}

// Only a reference to the font is kept, so the font must outlive the maker.
TFontSigMaker::TFontSigMaker(const TZNFontObj& font, int32_t style, bool small)
    : font_(font),
      small_(small),
      res_(small ? kSmallRes : kLargeRes),
      faceName_(font.GetFaceName()),
      styleIndex_(style & 3) {
  raster_.SetSize(res_, res_);
  coverage_.SetSize(res_, res_);
}

void TFontSigMaker::BuildRecord(TSignatureRecord& record) {
  record.fill(0);
  const std::string name = Utf8Prefix(faceName_, kSignatureNameMax);
  record[0] = static_cast<uint8_t>(name.size());
  std::copy(name.begin(), name.end(), record.begin() + 1);
  record[kSignatureStyleOffset] = static_cast<uint8_t>(styleIndex_);
  for (int32_t code = kSignatureFirstCode; code <= kLastCode; ++code) {
    RenderChar(static_cast<char16_t>(code));
    BlurRaster(kSignatureBlur);
    // 'A' (65) goes to byte 512 + 32 * 80 = 3072; the last code, 128, fills bytes 8112..8191, the
    // very end of the record.
    SampleGrid(record.data() + kSignatureEntriesOffset + (code - kSignatureFirstCode) * kSignatureEntrySize);
  }
}

void TFontSigMaker::RenderChar(char16_t code) {
  // Cleared before any early return, so a character without an outline, such as a missing path,
  // gives zero bounds and samples of 255 rather than the previous glyph's shape.
  raster_.Clear(0xFFFFFFFF);
  bounds_ = {};
  const TRef<TGMFPathList> outline = font_.GetGlyphOutline(font_.GetGlyphIndex(code, styleIndex_), styleIndex_);
  std::unique_ptr<QPainterPath> path = CopyFirstPath(outline.get());
  if (!path) return;
  *path = QTransform::fromScale(kLargeFontSize, kLargeFontSize).map(*path);
  const QRectF r = path->boundingRect();
  // A flat or empty outline cannot be stretched: the scale below divides by both sizes.
  if (AlmostZero(static_cast<float>(r.width())) || AlmostZero(static_cast<float>(r.height()))) return;
  // Taken before the stretch, so the record keeps the proportions that the raster loses.
  bounds_ = {static_cast<float>(r.left()), static_cast<float>(r.top()), static_cast<float>(r.right()),
             static_cast<float>(r.bottom())};
  // Width and height are stretched independently: every glyph fills the
  // centre square.
  const double lo = kSquareStart * res_, side = (kSquareEnd - kSquareStart) * res_;
  // Qt applies the last call first: the glyph moves to the origin, is scaled, then moves to the
  // centre square. At 64 pixels lo is 16 and side 32, so a glyph 1024 wide is scaled by 1/32
  // across.
  QTransform toSquare;
  toSquare.translate(lo, lo);
  toSquare.scale(side / r.width(), side / r.height());
  toSquare.translate(-r.left(), -r.top());
  QImage image = WrapBitmap(raster_);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(toSquare.map(*path), QColor(0, 0, 0));
}

void TFontSigMaker::BlurRaster(float sigma) {
  // Only black is drawn on white, so the low colour byte is enough; it is inverted to make ink 1
  // and paper 0.
  for (int32_t y = 0; y < res_; ++y)
    for (int32_t x = 0; x < res_; ++x)
      coverage_.SetValue(x, y, static_cast<float>(255 - (raster_.Pixel(x, y) & 0xFF)) / 255.0f);
  // Half the sigma on the half-size raster (3 at 64 pixels, 6 at 128) blurs the same share of the
  // glyph.
  coverage_.GaussianBlur(small_ ? sigma / 2 : sigma, 0);
}

void TFontSigMaker::SampleGrid(uint8_t* entry) const {
  PutFloat(entry, bounds_.Left);
  PutFloat(entry + 4, bounds_.Top);
  PutFloat(entry + 8, bounds_.Right);
  PutFloat(entry + 12, bounds_.Bottom);
  // These are the centres of an 8 x 8 division of the centre square: 18, 22 .. 46 within 16..48 on
  // the small raster, 36, 44 .. 92 within 32..96 on the large one.
  const int32_t first = small_ ? 18 : 36, step = small_ ? 4 : 8;
  for (int32_t c = 0; c < kSignatureGrid; ++c)
    for (int32_t r = 0; r < kSignatureGrid; ++r) {
      float v = coverage_.GetValue(first + step * c, first + step * r) * 255.0f;
      // std::clamp lets NaN through, and rounding NaN gives no defined value, so it is caught
      // first.
      v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 255.0f);
      entry[kSignatureBoundsSize + kSignatureGrid * c + r] = static_cast<uint8_t>(255 - std::lround(v));
    }
}

std::string SignatureFileName(const std::string& faceName, const std::string& cacheFolder) {
  return FontCacheFileName(faceName, cacheFolder, kSignatureExtension);
}

void EnsureSignatureFile(const TZNFontObj& font, const std::string& cacheFolder) {
  const std::string faceName = font.GetFaceName();
  if (faceName.empty() || cacheFolder.empty()) return;
  const std::string fileName = SignatureFileName(faceName, cacheFolder);
  std::error_code error;
  if (std::filesystem::exists(fileName, error)) return;
  TSignatureRecord record;
  TFontSigMaker(font, 0, true).BuildRecord(record);
  try {
    WriteFileAtomic(fileName, std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
  } catch (const std::system_error&) {
    // A cache folder we cannot write: the family just has no signature.
  }
}

// Looks for the file before creating the font object, so a cached family costs only the file test.
void EnsureSignatureFile(const std::string& faceName, const std::string& cacheFolder) {
  if (faceName.empty() || cacheFolder.empty()) return;
  std::error_code error;
  if (std::filesystem::exists(SignatureFileName(faceName, cacheFolder), error)) return;
  EnsureSignatureFile(*TZNFontObjTTF::Create(faceName, 0), cacheFolder);
}

TRef<TFontSigObj> LoadSignature(const std::string& faceName, const std::string& cacheFolder) {
  if (faceName.empty() || cacheFolder.empty()) return nullptr;
  auto sig = MakeRef<TFontSigObj>();
  if (!sig->LoadFromFile(SignatureFileName(faceName, cacheFolder))) return nullptr;
  // The full name is taken from the caller, since the one in the record may be cut to 63 bytes.
  sig->Name = faceName;
  return sig;
}

// Two entries differ by at most 64 * 255 = 16320, so the result runs from 0 to 16320 * 10 / 255 =
// 640. Dividing by the entry count keeps results for different groups on one scale.
float CompareSignatures(const TFontSigObj& a, const TFontSigObj& b, uint8_t groups) {
  int64_t sum = 0;
  int32_t count = 0;
  for (const TSigGroup& g : kSigGroups) {
    if (!(groups & g.Bit)) continue;
    for (int32_t k = g.First; k < g.First + g.Count; ++k) sum += GlyphDistance(a.Samples(k), b.Samples(k));
    count += g.Count;
  }
  return count ? static_cast<float>(sum) * 10.0f / 255.0f / static_cast<float>(count) : 0.0f;
}

// Destroying a std::thread that is still joinable ends the program, so the worker is told to stop
// and then joined.
TFontSignatures::~TFontSignatures() {
  stop_ = true;
  WaitForPrefetch();
}

void TFontSignatures::WaitForPrefetch() {
  if (worker_.joinable()) worker_.join();
}

void TFontSignatures::Prefetch(std::vector<TRef<TZNFontObjTTF>> fonts, const std::string& cacheFolder) {
  stop_ = true;
  WaitForPrefetch();
  // Reset only after the join; earlier, the old worker could miss the stop and run through its
  // whole list.
  stop_ = false;
  if (fonts.empty() || cacheFolder.empty()) return;
  // The worker holds its own references to the fonts and its own copy of the folder; it also uses
  // this object, which is why the destructor joins it.
  worker_ = std::thread([this, fonts = std::move(fonts), cacheFolder] {
    for (const auto& font : fonts) {
      if (stop_) return;
      EnsureSignatureFile(*font, cacheFolder);
    }
  });
}

TRef<TFontSigObj> TFontSignatures::MakeSignature(const TZNFontObjTTF& font, const std::string& cacheFolder) {
  // The worker is making the same files: let it finish them rather than
  // making them twice.
  WaitForPrefetch();
  EnsureSignatureFile(font, cacheFolder);
  return LoadSignature(font.GetFaceName(), cacheFolder);
}

}  // namespace zn
