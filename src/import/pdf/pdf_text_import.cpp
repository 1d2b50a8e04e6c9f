/*
 * Turns the recorded items of a text block into groups of filled glyph curves. TTextRun walks the
 * items in order: a matrix or a font style changes the state, and a string is drawn with the state
 * in force at that point, so the order of the items matters. A string starts either at its own
 * recorded position or where the previous string left the pen, and its outlines go from font size
 * and rise through the text matrix to the page. Groups are made on the first outline, so a block
 * without one gives null.
 */
#include "import/pdf/pdf_text_import.h"

#include "import/model/import_curve.h"
#include "import/pdf/pdf_page_import.h"

namespace zn {
namespace {

constexpr uint32_t kSpaceCode = 32;

// Moves the translation of Tm by Tx along its x axis.
void Advance(TAffineMatrix& tm, double tx) {
  // Tx is measured in text space, so a rotated or scaled matrix moves the pen along its own base
  // line: with M11 = 0 and M12 = 2, a Tx of 5 leaves DX alone and adds 10 to DY.
  tm.DX = static_cast<float>(tm.DX + tx * tm.M11);
  tm.DY = static_cast<float>(tm.DY + tx * tm.M12);
}

// The codes of a string: two bytes each (big-endian) for a composite font,
// one byte each for a simple font, however the string was written.
std::vector<uint32_t> CodesOf(const TPmfTextString& text, bool twoByte) {
  std::vector<uint32_t> codes;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.Bytes.data());
  if (!twoByte) {
    codes.assign(bytes, bytes + text.Bytes.size());
    return codes;
  }
  // An odd last byte becomes the high half of a code: 01 41 20 gives 0x0141 and 0x2000.
  for (size_t i = 0; i < text.Bytes.size(); i += 2)
    codes.push_back(uint32_t{bytes[i]} << 8 | (i + 1 < text.Bytes.size() ? bytes[i + 1] : 0u));
  return codes;
}

class TTextRun {
 public:
  TTextRun(const TPmfTextBlock& block, const std::vector<const TMultiFont*>& fonts, const TPmfReslist& resList,
           const TAffineMatrix& page)
      : block_(block), fonts_(fonts), resList_(resList), toPage_(AffineConcat(block.Matrix, page)) {}

  TRef<TZnGroupObj> Convert() {
    for (const auto& item : block_.Items) {
      if (const auto* matrix = dynamic_cast<const TPmfTextMatrix*>(item.get())) {
        // Only the linear part lasts: ShowString overwrites DX and DY before it draws.
        tm_ = matrix->Matrix;
      } else if (const auto* style = dynamic_cast<const TPmfFontStyle*>(item.get())) {
        style_ = style;
        const bool known = style->FontIndex >= 0 && style->FontIndex < static_cast<int32_t>(fonts_.size());
        font_ = known ? fonts_[style->FontIndex] : nullptr;
      } else if (const auto* text = dynamic_cast<const TPmfTextString*>(item.get())) {
        ShowString(*text);
      }
    }
    return group_;
  }

 private:
  double Th() const { return style_->HorizScaling / 100.0; }

  void ShowString(const TPmfTextString& text) {
    if (!style_) return;
    if (text.Adjustment != 0) {
      tm_.DX = pen_.X;
      tm_.DY = pen_.Y;
      Advance(tm_, ((-text.Adjustment / 1000.0) * style_->FontSize + style_->CharSpacing + style_->WordSpacing) * Th());
    } else {
      tm_.DX = text.X;
      tm_.DY = text.Y;
    }
    // The loop below moves tm_ glyph by glyph; the end point goes to pen_ and the matrix is put
    // back afterwards.
    const TAffineMatrix start = tm_;
    if (!font_) return;
    TRef<TZnGroupObj> stringGroup;
    const std::unique_ptr<TFillStyle> fill = MakePdfFillStyle(resList_, style_->FillIndex, -1);
    const bool twoByte = font_->TwoByteCodes();
    for (const uint32_t code : CodesOf(text, twoByte)) {
      const char32_t unicode = twoByte ? font_->CIDToUnicode(code) : font_->CharToUnicode(code);
      const double advance = font_->AdvanceOfCode(code, unicode);
      TVectorPath outline;
      if (font_->GetCodeGlyphPath(code, unicode, outline)) {
        const TAffineMatrix glyph = AffineConcat(
            AffineConcat(PdfMatrix(static_cast<float>(style_->FontSize * Th()), 0, 0, style_->FontSize, 0, style_->Rise),
                         tm_),
            toPage_);
        if (std::unique_ptr<TBaseCurve> curve = MakeImportCurve(outline.Transformed(glyph), true, true)) {
          curve->Color = fill->GetFillRef();
          if (!stringGroup) stringGroup = MakeRef<TZnGroupObj>();
          stringGroup->AddChild(NewCurveObject(std::move(curve), fill.get()).Detach(), -1, false);
        }
      }
      // Word spacing widens the single-byte space only, as the format has it.
      const double wordSpacing = !twoByte && code == kSpaceCode ? style_->WordSpacing : 0;
      // At size 12, an advance of 0.5 and a character spacing of 1 move the pen by 7 at 100
      // percent scaling and by 3.5 at 50 percent. A code without an outline still moves it.
      Advance(tm_, (advance * style_->FontSize + style_->CharSpacing + wordSpacing) * Th());
    }
    pen_ = {tm_.DX, tm_.DY};
    tm_ = start;
    if (!stringGroup) return;
    if (!group_) group_ = MakeRef<TZnGroupObj>();
    group_->AddChild(stringGroup.Detach(), -1, false);
  }

  const TPmfTextBlock& block_;
  const std::vector<const TMultiFont*>& fonts_;
  const TPmfReslist& resList_;
  const TAffineMatrix toPage_;
  TAffineMatrix tm_;
  TPoint2D pen_;
  const TPmfFontStyle* style_ = nullptr;
  const TMultiFont* font_ = nullptr;
  TRef<TZnGroupObj> group_;
};

}  // namespace

TRef<TZnGroupObj> ConvertPdfText(const TPmfTextBlock& block, const std::vector<const TMultiFont*>& fonts,
                                 const TPmfReslist& resList, const TAffineMatrix& page) {
  if (block.RenderMode == kInvisibleText) return nullptr;
  return TTextRun(block, fonts, resList, page).Convert();
}

}  // namespace zn
