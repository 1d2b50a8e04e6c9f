// Text of a PDF page drawn with an installed font standing in for the
// file's own: glyph groups per string, placement by the text state, and
// text that makes nothing.
#include <gtest/gtest.h>

#include "document/curve_object/zn_curve_obj.h"
#include "document/group/zn_group_obj.h"
#include "geometry/fill/fill_kinds.h"
#include "import/pdf/pdf_fallback_font.h"
#include "import/pdf/pdf_loader.h"
#include "import/pdf/pdf_page_import.h"
#include "pdf_fixture.h"

namespace zn::test {
namespace {

TRef<TClipboardObject> TextPage(const std::string& content, const std::string& font = "/Type1 /BaseFont /Helvetica") {
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add(2, "<< /Type /Pages /Kids [3 0 R] >>");
  pdf.Add(3, "<< /Type /Page /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>");
  pdf.AddStream(4, "", content);
  pdf.Add(5, "<< /Type /Font /Subtype " + font + " >>");
  auto loader = MakeRef<TznPDFLoader>();
  if (!loader->OpenBytes(pdf.Build())) return nullptr;
  return loader->GetPageObject(0);
}

TZnGroupObj& GroupOf(TZnLink& link) { return dynamic_cast<TZnGroupObj&>(link); }

TEST(PdfText, FamiliesFromBaseFontNames) {
  const struct {
    const char* base;
    const char* family;
    int32_t style;
  } cases[] = {
      {"Helvetica", "Helvetica", 0},        {"ABCDEF+Helvetica-BoldOblique", "Helvetica", 3},
      {"Times-Roman", "Times", 0},          {"TimesNewRomanPSMT", "TimesNewRoman", 0},
      {"Arial,BoldItalic", "Arial", 3},     {"", "Helvetica", 0},
  };
  for (const auto& c : cases) {
    int32_t style = -1;
    EXPECT_EQ(FallbackFamilyOf(c.base, style), c.family) << c.base;
    EXPECT_EQ(style, c.style) << c.base;
  }
  EXPECT_EQ(TPdfFallbackFont::Open("Helvetica", "Type0"), nullptr);
}

TEST(PdfText, StringsBecomeGroupsOfGlyphs) {
  const TRef<TClipboardObject> bundle = TextPage("1 0 0 rg BT /F1 20 Tf 10 10 Td (AB) Tj (C) Tj ET");
  ASSERT_TRUE(bundle);
  ASSERT_EQ(bundle->GetObjectCount(), 1);
  TZnGroupObj& block = GroupOf(*bundle->GetObject(0));
  ASSERT_EQ(block.GetChildCount(), 2);
  TZnGroupObj& ab = GroupOf(*block.GetChildObj(0));
  ASSERT_EQ(ab.GetChildCount(), 2);
  auto& a = dynamic_cast<TznCurveObj&>(*ab.GetChildObj(0));
  auto& b = dynamic_cast<TznCurveObj&>(*ab.GetChildObj(1));
  EXPECT_EQ(a.GetFillData().FillStyle->GetFillRef(), kBuiltInColorFillRef | 0xFF0000);
  const TRect2D ra = a.GetBounds(nullptr), rb = b.GetBounds(nullptr);
  // "A" stands on the base line 10 points above the bottom, from x = 10 pt.
  EXPECT_NEAR(ra.Bottom, 90 * kPdfPointToMm, 0.05);
  EXPECT_GE(ra.Left, 10 * kPdfPointToMm);  // plus the glyph's side bearing
  EXPECT_NEAR(ra.Left, 10 * kPdfPointToMm, 0.3);
  EXPECT_NEAR(ra.Bottom - ra.Top, 20 * 0.72 * kPdfPointToMm, 0.6);  // a capital is about 0.72 em
  EXPECT_GT(rb.Left, ra.Left + 10 * kPdfPointToMm);  // B follows after the advance of A
  // The second string starts again at the block's text position.
  const TRect2D rc = dynamic_cast<TznCurveObj&>(*GroupOf(*block.GetChildObj(1)).GetChildObj(0)).GetBounds(nullptr);
  EXPECT_NEAR(rc.Left, ra.Left, 0.3);
}

TEST(PdfText, AdjustmentsContinueFromThePen) {
  const TRef<TClipboardObject> joined = TextPage("BT /F1 20 Tf [(A) 0 (A)] TJ ET");
  const TRef<TClipboardObject> apart = TextPage("BT /F1 20 Tf [(A) -1000 (A)] TJ ET");
  ASSERT_TRUE(joined && apart);
  auto secondLeft = [](const TClipboardObject& bundle) {
    TZnGroupObj& block = GroupOf(*bundle.GetObject(0));
    return dynamic_cast<TznCurveObj&>(*GroupOf(*block.GetChildObj(1)).GetChildObj(0)).GetBounds(nullptr).Left;
  };
  // -1000 moves one em (20 points) further right.
  EXPECT_NEAR(secondLeft(*apart) - secondLeft(*joined), 20 * kPdfPointToMm, 0.01);
}

TEST(PdfText, TextWithoutGlyphsMakesNothing) {
  EXPECT_FALSE(TextPage("BT /F1 20 Tf 3 Tr (A) Tj ET"));                         // invisible
  EXPECT_FALSE(TextPage("BT /F1 20 Tf <0041> Tj ET", "/Type0 /BaseFont /Foo"));  // CID font
  EXPECT_FALSE(TextPage("BT /F9 20 Tf (A) Tj ET"));                              // unknown font
  const TRef<TClipboardObject> paths = TextPage("BT /F9 20 Tf (A) Tj ET 0 0 5 5 re f");
  ASSERT_TRUE(paths);
  EXPECT_EQ(paths->GetObjectCount(), 1);
}

}  // namespace
}  // namespace zn::test
