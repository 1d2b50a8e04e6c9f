/*
 * Loads a shaded 3-D font and answers glyph requests from it. Load reads the header and glyph
 * table, builds the character map and sizes an empty outline cache; a glyph's layers come from the
 * file on the first GetGlyphOutline call and then stay in the cache. A character becomes a record
 * index in GetGlyphIndex, and the index becomes a box with its outline in GetGlyphBox. The mutex
 * covers the outline cache alone, so Load and Reset must not run while other threads ask for
 * glyphs.
 */
#include "text/font_obj_3d.h"

#include <QPainterPath>

#include <filesystem>

#include "foundation/read_error.h"
#include "foundation/stream/file_read_stream.h"
#include "text/glyph_cache.h"

namespace zn {
namespace {

constexpr char16_t kTab = 9;
constexpr char16_t kSpace = 32;
// Gives the blank a tiny box instead of one with no width and height.
constexpr float kBlankInk = 0.001f;

// The outline grid spans 1.5 em from 0.25 em left of the origin and 1 em
// above the baseline; fractions of the glyph box map the same way.
float GridToEmX(float f) { return 1.5f * f - 0.25f; }
// The baseline lies two thirds down the grid: f = 0 gives -1, f = 2/3 gives 0 and f = 1 gives 0.5,
// so y grows downward.
float GridToEmY(float f) { return 1.5f * f - 1.0f; }
TRect2D GridToEm(float left, float top, float right, float bottom) {
  return {GridToEmX(left), GridToEmY(top), GridToEmX(right), GridToEmY(bottom)};
}

// Every mask value v becomes black of alpha Alpha v / 255.
std::unique_ptr<TBitmap32> MaskToShade(const TByteMap& mask, int32_t alpha) {
  // Multiplying before dividing keeps the integer result useful: with alpha 48 a mask value of 128
  // gives 48 * 128 / 255 = 24.
  auto shade = std::make_unique<TBitmap32>(mask.Width(), mask.Height());
  for (int32_t y = 0; y < mask.Height(); ++y)
    for (int32_t x = 0; x < mask.Width(); ++x)
      shade->SetPixel(x, y, static_cast<TColor32>(alpha * mask.Value(x, y) / 255) << 24);
  return shade;
}

TRef<TGMFPath> MakeOutlineLayer(const TOutlineBlock& outline, TImageBlock image, const TFont3DHeader& h) {
  auto layer = MakeRef<TGMFPath>();
  const float ow = static_cast<float>(h.OutlineWidth), oh = static_cast<float>(h.OutlineHeight);
  if (!outline.Path.Empty()) {
    // The same mapping as GridToEm, but from grid units: on a grid 300 wide, x = 50 gives 50 * 1.5
    // / 300 - 0.25 = 0, the origin.
    TAffineMatrix toEm;
    toEm.M11 = 1.5f / ow;
    toEm.M22 = 1.5f / oh;
    toEm.DX = -0.25f;
    toEm.DY = -1.0f;
    std::unique_ptr<QPainterPath> path = GlyphPathToPainterPath(outline.Path, toEm);
    // Qt fills odd-even by default, which would leave holes where contours of the same direction
    // overlap.
    path->setFillRule(Qt::WindingFill);
    const QRectF r = path->boundingRect();
    layer->Bounds = {static_cast<float>(r.left()), static_cast<float>(r.top()), static_cast<float>(r.right()),
                     static_cast<float>(r.bottom())};
    layer->SetPath(std::move(path));
  }
  layer->Colour = h.FaceColour;
  layer->Kind = kOutlineLayer;
  const TBlock3DHeader& b = image.Header;
  const TRect2D face = GridToEm(b.X / ow, b.Y / oh, (b.X + float(b.Width)) / ow, (b.Y + float(b.Height)) / oh);
  // One image pixel covers one unit of the outline grid, so the texture lines up with the path.
  layer->SetTexture(std::move(image.Image), face.Left, face.Top, 1.5f / ow, 1.5f / oh);
  return layer;
}

TRef<TGMFPath> MakeShadeLayer(TMaskBlock mask, const TFont3DHeader& h) {
  // Two mappings are nested: the mask block lies in the shading grid, and that grid fills
  // ShadeRect. With ShadeRect from 0 to 1 and a grid 100 wide, a block at X = 20 starts at -0.25 +
  // 1.5 * 20 / 100 = 0.05 em. The caller checks that the grid is not empty, since its sizes are
  // divisors here.
  const TRect2D r = GridToEm(h.ShadeRect.Left, h.ShadeRect.Top, h.ShadeRect.Right, h.ShadeRect.Bottom);
  const float wr = r.Right - r.Left, hr = r.Bottom - r.Top;
  const float sw = static_cast<float>(h.ShadeWidth), sh = static_cast<float>(h.ShadeHeight);
  const TBlock3DHeader& m = mask.Header;
  auto layer = MakeRef<TGMFPath>();
  layer->Bounds = {r.Left + wr * m.X / sw, r.Top + hr * m.Y / sh, r.Left + wr * (m.X + float(m.Width)) / sw,
                   r.Top + hr * (m.Y + float(m.Height)) / sh};
  layer->Colour = 0;
  layer->Kind = kImageLayer;
  std::unique_ptr<TBitmap32> shade = mask.Mask ? MaskToShade(*mask.Mask, kShadeAlpha) : nullptr;
  layer->SetTexture(std::move(shade), layer->Bounds.Left, layer->Bounds.Top, wr / sw, hr / sh);
  return layer;
}

}  // namespace

TRef<TZNFontObj3D> TZNFontObj3D::Create(const std::string& fileName) {
  auto font = TRef<TZNFontObj3D>::Adopt(new TZNFontObj3D());
  font->Reset();
  // A failed load still returns an object; the caller has to ask Loaded.
  font->Load(fileName);
  return font;
}

TZNFontObj3D::~TZNFontObj3D() { Reset(); }

void TZNFontObj3D::Reset() {
  header_ = {};
  glyphs_.clear();
  charMap_.fill(-1);
  std::lock_guard guard(cacheLock_);
  outlineCache_.clear();
}

void TZNFontObj3D::Load(const std::string& fileName) {
  // Stays false until the last step, so each early return leaves an empty font that is not Loaded.
  loaded_ = false;
  Reset();
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) return;
  TFileReadStream stream(fileName);
  if (!stream.IsOpen()) return;
  try {
    const TFont3DHeader header = ReadFont3DHeader(stream);
    // The outline grid divides every coordinate: an empty grid is damage.
    if (header.GlyphCount < 0 || header.GlyphCount > kMaxGlyphs3D || header.OutlineWidth <= 0 ||
        header.OutlineHeight <= 0)
      return;
    if (stream.Remaining() < int64_t(header.GlyphCount) * kGlyph3dRecordSize) return;
    // Records gather in a local array and the members change only once the whole table is read, so
    // an error midway leaves no partial table.
    TGlyph3dInfoArray glyphs;
    for (int32_t i = 0; i < header.GlyphCount; ++i) glyphs.push_back(ReadGlyph3dInfo(stream));
    header_ = header;
    glyphs_ = std::move(glyphs);
  } catch (const EReadError&) {
    return;
  }
  BuildCharMap();
  {
    std::lock_guard guard(cacheLock_);
    // One empty slot per record: GetGlyphOutline checks an index against glyphs_ and then uses it
    // on this cache.
    outlineCache_.assign(glyphs_.size(), nullptr);
  }
  fileName_ = fileName;
  faceName_ = std::filesystem::path(fileName).stem().string();
  loaded_ = true;
}

// A later record of the same code wins; codes outside 0..255 have no
// place in the map and are skipped.
void TZNFontObj3D::BuildCharMap() {
  charMap_.fill(-1);
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    const int32_t code = glyphs_[i].CharCode;
    if (code >= 0 && code < 256) charMap_[code] = static_cast<int32_t>(i);
  }
}

uint16_t TZNFontObj3D::GetGlyphIndex(char16_t ch, int32_t) const {
  if (ch > 255) return kNoGlyph;
  // Tab and space are the blank even when the file has a record for their codes.
  if (ch == kTab || ch == kSpace) return kBlank3DGlyph;
  const int32_t entry = charMap_[ch];
  return entry < 0 ? kNoGlyph : static_cast<uint16_t>(entry);
}

TRef<TGlyphBox> TZNFontObj3D::GetGlyphBox(uint16_t glyphIndex, int32_t style) const {
  auto box = MakeMissingGlyphBox(header_.Ascent, header_.Descent);
  if (glyphIndex == kNoGlyph) return box;
  // kNoGlyph has already returned with the missing-glyph box; another index past the table becomes
  // the blank.
  if (glyphIndex >= glyphs_.size()) glyphIndex = kBlank3DGlyph;
  box->GlyphIndex = glyphIndex;
  if (glyphIndex == kBlank3DGlyph) {
    box->Advance = header_.BlankAdvance;
    box->Bounds = {0, 0, kBlankInk, kBlankInk};
    return box;
  }
  const TGlyph3dInfo& g = glyphs_[glyphIndex];
  box->Advance = g.Advance;
  box->Bounds = g.Bounds;
  box->SetOutline(GetGlyphOutline(glyphIndex, style));
  return box;
}

TRef<TGMFPathList> TZNFontObj3D::GetGlyphOutline(uint16_t glyphIndex, int32_t) const {
  if (!loaded_ || glyphIndex >= glyphs_.size()) return nullptr;
  // Held during the file read as well, so two threads asking for the same new glyph read it once.
  std::lock_guard guard(cacheLock_);
  TRef<TGMFPathList>& slot = outlineCache_[glyphIndex];
  if (!slot) {
    TFileReadStream stream(fileName_);
    // ReadGlyphLayers gives a list even when blocks are damaged, so a failed read is kept too and
    // not repeated until Reset.
    slot = ReadGlyphLayers(stream, glyphIndex);
  }
  return slot;
}

TRef<TGMFPathList> TZNFontObj3D::ReadGlyphLayers(TStream& stream, int32_t index) const {
  const TGlyph3dInfo& g = glyphs_[static_cast<size_t>(index)];
  TOutlineBlock outline;
  TImageBlock image;
  TMaskBlock mask;
  // The blocks are read in order and the first error skips those after it: a bad image block still
  // leaves the outline usable.
  try {
    outline = ReadOutlineBlock(stream, g.OutlineOffset);
    image = ReadImageBlock(stream, g.ImageOffset);
    if (header_.ShadeWidth > 0 && header_.ShadeHeight > 0) mask = ReadMaskBlock(stream, g.ShadeOffset);
  } catch (const EReadError&) {
    // A file changed under us: what was read stands, the rest stays empty.
  }
  auto list = MakeRef<TGMFPathList>();
  if (header_.ShadeWidth > 0 && header_.ShadeHeight > 0) list->Add(MakeShadeLayer(std::move(mask), header_));
  list->Add(MakeOutlineLayer(outline, std::move(image), header_));
  return list;
}

TRef<TZNFontObj> Load3DFontFile(const std::string& fileName) {
  TRef<TZNFontObj3D> font = TZNFontObj3D::Create(fileName);
  return font->Loaded() ? TRef<TZNFontObj>(font) : nullptr;
}

}  // namespace zn
