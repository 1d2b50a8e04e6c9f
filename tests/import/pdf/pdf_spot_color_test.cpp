// Separation (spot) colour spaces shown in the display colour of their
// CMYK alternate at full tint.
#include <gtest/gtest.h>

#include "document/curve_object/zn_curve_obj.h"
#include "geometry/fill/fill_kinds.h"
#include "import/pdf/pdf_colors.h"
#include "import/pdf/pdf_loader.h"
#include "import/pdf/pdf_spot_colors.h"
#include "pdf_fixture.h"

namespace zn::test {
namespace {

std::string SpotPage(const std::string& content, const std::string& colorSpaces,
                     const std::map<int, std::string>& objects, const std::string& function = "") {
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add(2, "<< /Type /Pages /Kids [3 0 R] >>");
  pdf.Add(3, "<< /Type /Page /MediaBox [0 0 100 100] /Contents 4 0 R /Resources << /ColorSpace << " + colorSpaces +
                 " >> >> >>");
  pdf.AddStream(4, "", content);
  for (const auto& [num, body] : objects) pdf.Add(num, body);
  // The function always becomes object 9, so the objects map must leave that number free when a
  // function is given.
  if (!function.empty()) pdf.AddStream(9, "/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1]", function);
  return pdf.Build();
}

TEST(PdfSpotColor, TintTransforms) {
  // At full tint the stack starts as 1; each "dup f mul exch" leaves f below the tint, and the
  // last "mul" uses the tint up, giving 0.1 0.9 0 0.2. The rejected texts lack the blank before
  // the closing brace, have three factors instead of four, or hold constants without any "mul".
  const struct {
    const char* text;
    bool ok;
    float c, m, y, k;
  } cases[] = {
      {"{dup 0.1 mul exch dup 0.9 mul exch dup 0 mul exch 0.2 mul }", true, 0.1f, 0.9f, 0, 0.2f},
      {"{dup 0.1 mul exch dup 0.9 mul exch dup 0 mul exch 0.2 mul}", false, 0, 0, 0, 0},
      {"{dup 1 mul exch dup 0 mul exch 0 mul }", false, 0, 0, 0, 0},
      {"{0 0 0 1}", false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    float v[4] = {0, 0, 0, 0};
    EXPECT_EQ(TPDFColorExtractor::ParseTintTransform(c.text, v[0], v[1], v[2], v[3]), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_FLOAT_EQ(v[0], c.c);
    EXPECT_FLOAT_EQ(v[1], c.m);
    EXPECT_FLOAT_EQ(v[2], c.y);
    EXPECT_FLOAT_EQ(v[3], c.k);
  }
}

TEST(PdfSpotColor, PageSeparationsByResourceName) {
  // Only CS0 and CS2 qualify. CS1 has an RGB alternate, CS3 is written directly in the resources
  // instead of as a link, and CS4 names a type 4 function that is a plain dictionary without a
  // stream.
  const std::string bytes = SpotPage(
      "", "/CS0 5 0 R /CS1 6 0 R /CS2 7 0 R /CS3 [/Separation /Direct /DeviceCMYK 8 0 R] /CS4 10 0 R",
      {{5, "[/Separation /Sign#20Red /DeviceCMYK 8 0 R]"},
       {6, "[/Separation /Rgb /DeviceRGB 8 0 R]"},
       {7, "[/Separation /Calc /DeviceCMYK 9 0 R]"},
       {8, "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 1 0] /N 1 >>"},
       {10, "[/Separation /Long /DeviceCMYK 11 0 R]"},
       {11, "<< /FunctionType 4 >>"}},
      "{dup 0 mul exch dup 0 mul exch dup 0 mul exch 1 mul }");
  TPDF_File file(bytes);
  ASSERT_TRUE(file.Open());
  const std::unique_ptr<TPDFDic> page = file.GetDictionary(3);
  TPDFSpotColorTable table;
  TPDFColorExtractor(file).ExtractPageSpots(page->Find("Resources"), table);
  ASSERT_EQ(table.Count(), 2);
  // Resource names are looked up without regard to case, which is also why adding "Cs0" below
  // throws as a duplicate.
  const TPDFSpotColor* red = table.Get(table.IndexOf("cs0"));
  ASSERT_TRUE(red);
  // The #20 in a PDF name stands for a space.
  EXPECT_EQ(red->Name, "Sign Red");
  // Full tint gives the function's C1 values.
  EXPECT_EQ(red->Color, CMYKToColor(0, 1, 1, 0));
  // This is the object of the colour space array, not that of its tint function 8.
  EXPECT_EQ(red->ObjNum, 5);
  const TPDFSpotColor* black = table.Get(table.IndexOf("CS2"));
  ASSERT_TRUE(black);
  EXPECT_EQ(black->Color, CMYKToColor(0, 0, 0, 1));
  EXPECT_EQ(table.IndexOf("CS1"), -1);
  EXPECT_EQ(table.IndexOf("CS3"), -1);
  // An index beyond the two entries gives null.
  EXPECT_FALSE(table.Get(7));
  EXPECT_THROW(table.Add("Cs0", std::make_unique<TPDFSpotColor>()), EPdfError);
}

TEST(PdfSpotColor, ContentPaintsInTheSpotColour) {
  // Blue is set first, so a red first rectangle proves that the spot colour replaced it. /Other is
  // not in the resources, and the second rectangle must still come out red. The function has no C0
  // or N here, and C1 is enough.
  const std::string bytes = SpotPage("0 0 1 rg /CS0 cs 1 scn 10 10 20 20 re f /Other cs 50 50 5 5 re f", "/CS0 5 0 R",
                                     {{5, "[/Separation /Red /DeviceCMYK 8 0 R]"},
                                      {8, "<< /FunctionType 2 /C1 [0 1 1 0] >>"}});
  auto loader = MakeRef<TznPDFLoader>();
  ASSERT_TRUE(loader->OpenBytes(bytes));
  const TRef<TClipboardObject> bundle = loader->GetPageObject(0);
  ASSERT_TRUE(bundle);
  ASSERT_EQ(bundle->GetObjectCount(), 2);
  // The expected value goes through the same CMYK conversion, so the test does not depend on the
  // exact RGB numbers.
  const int32_t red = kBuiltInColorFillRef | ColorRGB(CMYKToColor(0, 1, 1, 0));
  for (int32_t i = 0; i < 2; ++i)  // an unknown space keeps the colour
    EXPECT_EQ(dynamic_cast<TznCurveObj&>(*bundle->GetObject(i)).GetFillData().FillStyle->GetFillRef(), red);
}

}  // namespace
}  // namespace zn::test
