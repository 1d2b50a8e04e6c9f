#include "import/model/mfp_text_converter.h"

#include <cmath>
#include <numbers>

#include "geometry/fill/fill_style.h"
#include "text/text_style.h"

namespace zn {
namespace {

// A font without a height shows at 12 points.
constexpr float kDefaultTextMillimetres = 12 * 25.4f / 72;

// Tenths of a degree in radians.
double TenthDegrees(int32_t angle) { return angle * std::numbers::pi / 1800; }

// The text frame: the run's own axes at its origin, turned by the base
// line's angle (counter-clockwise as it shows), then the placement. A
// placement that turns the y axis up would mirror the letters, so their
// axes are mirrored back first: text reads upright in every mapping.
TAffineMatrix TextFrame(const TPoint2D& origin, int32_t escapement, const TAffineMatrix& placement) {
  const bool mirrored = placement.M11 * placement.M22 - placement.M12 * placement.M21 < 0;
  const auto c = static_cast<float>(std::cos(TenthDegrees(escapement)));
  const auto s = static_cast<float>(std::sin(TenthDegrees(escapement)));
  TAffineMatrix local;
  if (mirrored)
    AffineSet(local, origin.X, origin.Y, c, s, s, -c);
  else
    AffineSet(local, origin.X, origin.Y, c, -s, s, c);
  return AffineConcat(local, placement);
}

}  // namespace

TImportFonts::TImportFonts() {
  fonts_ = dynamic_cast<TLocalFontServer*>(docServer_->AddLocalServer(kFontServerID));
}

TImportFonts::~TImportFonts() { docServer_->ClearLocalServers(); }

int32_t TImportFonts::AddFontEntry(const std::string& faceName) {
  return fonts_ ? fonts_->ActivateFace(faceName) : -1;
}

TRef<TznTextBox> ConvertTextChunk(const TmfpTextChunk* item, const TAffineMatrix& placement, TImportFonts& fonts,
                                  TDocResourceList& resources) {
  if (!item) return nullptr;
  const int32_t entry = fonts.AddFontEntry(item->Font.FaceNameUtf8());
  if (entry < 0) return nullptr;
  resources.AddFont(entry);

  auto text = MakeRef<TznTextBox>();
  text->GetTextData().Params.SetFrame(TextFrame(item->Origin, item->Font.Escapement, placement));

  float size = LogFontEmHeight(item->Font);
  if (!(size > 0)) size = kDefaultTextMillimetres / AffineMeanScale(placement);
  const TRef<TTextStyle> style = TTextStyle::Clone(nullptr);
  style->SetIntVar(kStyleFontEntry, entry);
  style->SetFloatVar(kStyleSize, size);
  // The frame turns the whole line by the escapement; what the orientation
  // differs from it turns each letter on its own.
  style->SetFloatVar(kStyleRotation, static_cast<float>(TenthDegrees(item->Font.Orientation - item->Font.Escapement)));
  if (item->Font.Italic) style->SetIntVar(kStyleItalic, 1);
  const std::unique_ptr<TFillStyle> fill = TFillStyle::CloneValues(nullptr);
  fill->SetParam(kFillRefSlot, item->FillColor);

  auto stream = MakeRef<TZNTextStream>();
  stream->FontResolver = TRef<IZnFontList>(fonts.GetFontList());
  stream->AppendEndOfText(style.get(), fill.get());
  stream->AppendText(item->Text);
  text->SetTextStream(stream);
  text->PackText(false);
  stream->FontResolver = nullptr;
  return text;
}

}  // namespace zn
