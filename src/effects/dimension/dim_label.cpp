#include "effects/dimension/dim_label.h"

#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "foundation/general_utils.h"
#include "foundation/text/utf_text.h"
#include "foundation/text/work_space.h"
#include "geometry/matrix_obj.h"
#include "geometry/transformed_bounds.h"
#include "text/font_obj.h"
#include "text/font_server.h"
#include "text/text_state.h"
#include "text/glyph_metrics.h"

namespace zn {
namespace {

// Zero decimals that a label does not show, longest first.
constexpr const char* kZeroDecimals[] = {".0000 ", ".000 ", ".00 ", ".0 "};

void ReplaceAll(std::string& text, const std::string& what, const std::string& by) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
    text.replace(at, what.size(), by);
}

// The font of a family: the font server's when it has the family, else one
// made once for the family and kept for the run. Painters call this on
// worker threads too.
TRef<TZNFontObj> LabelFont(const std::string& family) {
  static std::mutex mutex;
  static std::map<std::string, TRef<TZNFontObj>> made;
  std::lock_guard<std::mutex> lock(mutex);
  // The program's font list is the font server once it exists.
  IZnFontList* list = TextState() ? TextState()->GlobalFontList() : nullptr;
  if (auto* server = dynamic_cast<TFontObjServer*>(list)) {
    const int32_t index = server->IndexOfFont(family);
    if (index >= 0)
      if (TZNFontObj* font = server->GetFontObj(index)) return TRef<TZNFontObj>(font);
  }
  auto found = made.find(family);
  if (found == made.end()) found = made.emplace(family, MakeTrueTypeFont(family)).first;
  return found->second;
}

float Length(const TPoint2D& a, const TPoint2D& b) { return std::hypot(b.X - a.X, b.Y - a.Y); }

}  // namespace

std::string DimLengthText(const TWorkSpace& workSpace, float length) {
  return workSpace.FormatLength(kFormatAddSuffix, length);
}

std::string DimDrawnText(const TWorkSpace& workSpace, const TDimData& state, const TTriPoints& frame) {
  std::string own = state.GetText();
  if (!own.empty()) return own;
  const float shown = state.Params.GetFloat(kDimShownValue);
  double d = shown != 0 ? shown : Length(frame.P0, frame.P1);
  if (workSpace.UnitType() == kUnitMillimeters) d = std::nearbyint(d);  // halves to even
  std::string text = DimLengthText(workSpace, static_cast<float>(d));
  for (const char* zeros : kZeroDecimals) ReplaceAll(text, zeros, " ");
  return text;
}

QPainterPath DimTextPath(const std::string& text, const std::string& fontName, float size) {
  QPainterPath path;
  const TRef<TZNFontObj> font = LabelFont(fontName);
  if (!font) return path;
  float x = 0;
  for (char16_t ch : Utf8ToUtf16(text)) {
    const TRef<TGlyphBox> glyph = font->GetCharGlyph(ch, 0);
    if (!glyph) continue;
    if (const TGMFPathList* outline = glyph->Outline()) {
      const TRef<TMatrixObj> place = TMatrixObj::CreateScaleOffset(size, size, x, 0);
      if (const std::unique_ptr<QPainterPath> glyphPath = outline->GetTransformedPath(place.get()))
        path.addPath(*glyphPath);
    }
    x += glyph->Advance * size;
  }
  return path;
}

bool LayoutDimLabel(const TRect2D& textBounds, const TTriPoints& frame, float factor, float gap,
                    TDimLabelLayout& layout) {
  const TRect2D& b = textBounds;
  const float tw = b.Right - b.Left, th = b.Bottom - b.Top;
  if (AlmostZero(tw) || AlmostZero(th)) return false;
  const float l = Length(frame.P0, frame.P1), hf = Length(frame.P0, frame.P2);
  if (AlmostZero(l) || AlmostZero(hf)) return false;
  // In S's frame x runs along the dimension line in document units and y
  // points towards the measured points.
  TAffineMatrix s;
  AffineMapTriPoints({{0, 0}, {l, 0}, {0, hf}}, frame, s);
  const TPoint2D d{frame.P1.X - frame.P0.X, frame.P1.Y - frame.P0.Y};
  const TPoint2D e{frame.P2.X - frame.P0.X, frame.P2.Y - frame.P0.Y};
  const float c1 = d.X * e.Y - e.X * d.Y;
  const float c2 = (l + hf) * (d.X - d.Y);
  TRect2D t{0, 0, tw, th};
  if (c1 < 0) std::swap(t.Left, t.Right);
  if (c1 * c2 < 0) {  // a half turn, so that the text reads upright
    std::swap(t.Left, t.Right);
    std::swap(t.Top, t.Bottom);
  }
  layout.Fraction = SafeDivide(tw + 2 * th, l);
  const float dx = (l - tw) / 2;
  float dy = factor * th;
  if (-gap < th + factor * th - 1 && layout.Fraction > 0.95f) dy = -th - gap - 1;
  t = {t.Left + dx, t.Top + dy, t.Right + dx, t.Bottom + dy};
  if (std::max(t.Top, t.Bottom) < 1 || std::min(t.Top, t.Bottom) > 1) layout.Fraction = 0;
  TAffineMatrix toT;
  AffineRectToRect(b, t, toT);
  layout.Matrix = AffineConcat(toT, s);
  layout.Corners = AffineTransformRect(layout.Matrix, b);
  return true;
}

}  // namespace zn
