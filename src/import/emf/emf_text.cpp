// Text records of the metafile decoder: logical fonts and Unicode text runs.
#include "import/emf/emf_text.h"

#include <utility>

#include "import/emf/emf_decoder.h"

namespace zn {

TLogFontW ReadLogFont(TEmfBytes bytes) {
  TLogFontW font;
  font.Height = bytes.I32(0);
  font.Width = bytes.I32(4);
  font.Escapement = bytes.I32(8);
  font.Orientation = bytes.I32(12);
  font.Weight = bytes.I32(16);
  font.Italic = bytes.U8(20);
  font.Underline = bytes.U8(21);
  font.StrikeOut = bytes.U8(22);
  font.CharSet = bytes.U8(23);
  font.OutPrecision = bytes.U8(24);
  font.ClipPrecision = bytes.U8(25);
  font.Quality = bytes.U8(26);
  font.PitchAndFamily = bytes.U8(27);
  for (size_t i = 0; i < font.FaceName.size(); ++i) font.FaceName[i] = static_cast<char16_t>(bytes.U16(28 + 2 * i));
  return font;
}

void TEmfDecoder::TextOut(TEmfBytes rec) {
  const uint32_t count = rec.U32(44);
  const uint32_t offString = rec.U32(48);
  if (!rec.HasArray(offString, count, 2)) return;
  std::u16string text;
  for (uint32_t i = 0; i < count; ++i) {
    const char16_t c = static_cast<char16_t>(rec.U16(offString + 2 * size_t{i}));
    if (c == 0) break;
    text.push_back(c);
  }
  if (text.empty()) return;

  // The run goes above what was drawn before it.
  Flush(false);
  auto item = MakeRef<TmfpTextChunk>();
  item->FillColor = EmfColorToFill(state_.TextColor);
  item->Font = state_.Font;
  item->Text = std::move(text);
  item->Matrix = state_.Matrix;
  item->Origin = {static_cast<float>(rec.I32(36)), static_cast<float>(rec.I32(40))};
  // Text placed by its top moves down onto its base line; the other
  // alignments keep the reference point.
  if (state_.TextAlign == kTextAlignTopLeft && FontAscent) item->Origin.Y += FontAscent(item->Font);
  logo_->Add(std::move(item));
}

}  // namespace zn
