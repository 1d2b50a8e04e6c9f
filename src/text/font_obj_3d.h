#pragma once
// TZNFontObj3D: a shaded "3-D" font read from a ".F3D" file (font3d_file.h).
// It holds at most 255 glyphs for the character codes 0..255; each glyph is
// an outline filled in the font's face colour and textured with a colour
// image, plus, when the font has a shading grid, a mask drawn as a
// translucent black layer above it. The font pickers show it under
// "Shaded / 3D Fonts"; it answers no character request (GetCharGlyph gives
// null), so text is not set in it.
//
// Load reads the header and the glyph table only; a glyph's layers are read
// from the file when first asked for and kept until Reset. A missing file, a
// short header or table, a glyph count outside 0..255 or an empty outline
// grid leaves the object not Loaded. Damaged blocks give empty layers.
// Outline reads are guarded: painters ask from their threads too.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "text/font3d_file.h"
#include "text/font_obj.h"

namespace zn {

class TStream;

// Glyph index of the blank (space, tab and unknown indices).
inline constexpr uint16_t kBlank3DGlyph = 255;
// Alpha of a full shading mask value.
inline constexpr int32_t kShadeAlpha = 48;
inline constexpr char k3DFontCaption[] = "  [3D Font]";

class TZNFontObj3D : public TZNFontObj {
 public:
  static TRef<TZNFontObj3D> Create(const std::string& fileName);
  ~TZNFontObj3D() override;

  // Reads the header and glyph table; Loaded tells the result.
  void Load(const std::string& fileName);
  void Reset();
  bool Loaded() const { return loaded_; }
  const std::string& FileName() const { return fileName_; }
  const TFont3DHeader& Header() const { return header_; }
  const TGlyph3dInfoArray& Glyphs() const { return glyphs_; }
  // Glyph record index of a character code; -1 when none.
  int32_t CharMapEntry(int32_t code) const { return code >= 0 && code < 256 ? charMap_[code] : -1; }

  int32_t GetFontType() const override { return 0; }
  std::string GetFaceName() const override { return faceName_; }
  int32_t GetFontFlags() const override { return -1; }
  uint8_t GetStyle() const override { return 0; }
  uint8_t GetFamilyKind() const override { return kFamily3D; }
  uint16_t GetGlyphIndex(char16_t ch, int32_t style) const override;
  TRef<TGlyphBox> GetGlyphBox(uint16_t glyphIndex, int32_t style) const override;
  // The same list object on every call (one more reference each time).
  TRef<TGMFPathList> GetGlyphOutline(uint16_t glyphIndex, int32_t style) const override;
  std::unique_ptr<TBitmap32> GetPreviewBitmap(const std::string& cacheFolder) const override;
  std::unique_ptr<TBitmap32> GetStyledPreview(const std::string& cacheFolder) const override;

  // The glyph's layers read from Stream: the shading layer (when the font
  // has a shading grid), then the outline layer.
  TRef<TGMFPathList> ReadGlyphLayers(TStream& stream, int32_t index) const;
  // Text drawn with the glyphs at TextHeight pixels between Margin borders,
  // rendered at twice the size and halved; null when not Loaded.
  std::unique_ptr<TBitmap32> RenderSample(const std::string& text, int32_t width, int32_t textHeight,
                                          int32_t margin) const;
  // The large preview: "3D" big, the face name as a sample and as text.
  std::unique_ptr<TBitmap32> BuildStyledPreview() const;

 private:
  TZNFontObj3D() = default;
  void BuildCharMap();

  std::string fileName_;
  std::string faceName_;
  bool loaded_ = false;
  TFont3DHeader header_;
  TGlyph3dInfoArray glyphs_;
  std::array<int32_t, 256> charMap_{};
  mutable std::mutex cacheLock_;
  mutable std::vector<TRef<TGMFPathList>> outlineCache_;
};

// Font server loader: the font when it loads, else null.
TRef<TZNFontObj> Load3DFontFile(const std::string& fileName);

}  // namespace zn
