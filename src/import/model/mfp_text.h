#pragma once
// TmfpTextChunk: a run of text in one font, an item of the intermediate
// vector model (mfp_logo.h). Its fill colour is the text colour; it has no
// outline. The font is described as metafiles store it.
#include <array>
#include <cstdint>
#include <string>

#include "import/model/mfp_logo.h"

namespace zn {

// A logical font as metafiles record it (92 bytes on file).
struct TLogFontW {
  int32_t Height = 0;       // item units; negative: the em height, positive: the cell height
  int32_t Width = 0;
  int32_t Escapement = 0;   // tenths of a degree
  int32_t Orientation = 0;  // tenths of a degree
  int32_t Weight = 0;
  uint8_t Italic = 0;
  uint8_t Underline = 0;
  uint8_t StrikeOut = 0;
  uint8_t CharSet = 0;
  uint8_t OutPrecision = 0;
  uint8_t ClipPrecision = 0;
  uint8_t Quality = 0;
  uint8_t PitchAndFamily = 0;
  std::array<char16_t, 32> FaceName{};

  // The face name up to its first NUL (at most 32 characters), UTF-8.
  std::string FaceNameUtf8() const;
};

inline constexpr size_t kLogFontWSize = 92;

// Heights of Font in its own (item) units, measured on the installed face of
// its name (or the face standing in for it): the ascent above the base line
// and the em height that text sizes are given in. 0 when no face opens or
// the font gives no height.
float LogFontAscent(const TLogFontW& font);
float LogFontEmHeight(const TLogFontW& font);

class TmfpTextChunk final : public TmfpFilled {
 public:
  TLogFontW Font;
  TPoint2D Origin;  // start of the base line, item coordinates
  std::u16string Text;
};

}  // namespace zn
