#pragma once
// Previews of TrueType faces for the font pickers: the one-line strip with
// the face name set in the face itself (cached per face in the font cache
// folder as an 8-bit grey file, since rendering hundreds of faces is slow),
// and the large preview with a grid of 63 sample characters.
//
// Text is drawn from the font objects' glyph outlines with anti-aliasing;
// the strip is scaled so that the drawn text is exactly the strip's text
// height. A face that draws nothing gives no strip (null), and its picker
// item stays white. Unreadable cache files count as missing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/bitmap/byte_map.h"

namespace zn {

class TZNFontObj;

// The picker's strip field and where the cached strip goes in it.
inline constexpr int32_t kPreviewBitmapWidth = 223;
inline constexpr int32_t kPreviewBitmapHeight = 26;
inline constexpr int32_t kPreviewStripX = 3;
// The cached strip: its width, text height and margin (220 x 26).
inline constexpr int32_t kPreviewStripWidth = 220;
inline constexpr int32_t kPreviewStripTextHeight = 14;
inline constexpr int32_t kPreviewStripMargin = 6;
// Symbol faces show this sample, then their name in a plain face.
inline constexpr char kSymbolSampleText[] = "AaBbCc123";
// The large preview: 63 characters in 50-pixel cells, 9 to a row.
inline constexpr int32_t kCharGridWidth = 450;
inline constexpr int32_t kCharGridHeight = 426;
inline constexpr int32_t kCharGridCell = 50;
inline constexpr char kCharGridChars[] = "abcdefghijklmnopqrstuvwxyz*ABCDEFGHIJKLMNOPQRSTUVWXYZ$123456789";
inline constexpr TColor32 kCharGridLineColour = 0xFFBFBFBF;

// 256 opaque greys: entry i has i in red, green and blue.
const std::array<TColor32, 256>& GrayRamp();

// A new white (0xFFFFFFFF) bitmap.
std::unique_ptr<TBitmap32> CreateWhiteBitmap(int32_t width, int32_t height);
// A new white field of 223 x 26.
std::unique_ptr<TBitmap32> CreatePreviewBitmap();

// Text (Windows symbol faces: the symbol sample) in the installed face
// FontName and Style, scaled to Height pixels, on a white field of Width x
// (Height + 2 Margin) with its ink's top-left at (Margin, Margin - 1); a
// symbol face's name follows in a plain face. Null when nothing is drawn.
std::unique_ptr<TBitmap32> RenderTextPreview(const std::string& text, const std::string& fontName, int32_t style,
                                             int32_t width, int32_t height, int32_t margin);
// The same with the given font object.
std::unique_ptr<TBitmap32> RenderFontTextPreview(const TZNFontObj& font, const std::string& text, int32_t style,
                                                 int32_t width, int32_t height, int32_t margin);

// Renders and saves FaceName's strip unless its cache file loads (a
// damaged file is written anew).
void EnsurePreviewFile(const std::string& faceName, const std::string& folder);
// Bitmap cleared to white, then the face's strip at (3, 0) in greys, from
// the cache (made first when it is missing or damaged); without a cache
// folder the strip is rendered for this call only. A strip that does not
// fit the bitmap is left out.
void DrawFontPreview(const std::string& faceName, const std::string& folder, TBitmap32& bitmap);
// Every value v of Map as GrayRamp[v] into Bitmap at (X, Y); the map must
// fit (an assertion failure otherwise).
void CopyByteMapToBitmap(const TByteMap& map, TBitmap32& bitmap, int32_t x, int32_t y);

// The large preview of the installed face FontName in Style: the sample
// characters centred in their cells, sized so the largest one fits a cell,
// and the grid lines. Folder is not used: grids of TrueType faces are not
// cached.
std::unique_ptr<TBitmap32> RenderCharGrid(const std::string& fontName, const std::string& folder, int32_t style);
std::unique_ptr<TBitmap32> RenderFontCharGrid(const TZNFontObj& font, int32_t style);

}  // namespace zn
