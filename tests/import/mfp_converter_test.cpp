// The intermediate model and its converter: what curve object each pen and
// fill make, placement by item and logo matrix, and the empty cases.
#include "import/model/mfp_converter.h"

#include <gtest/gtest.h>

#include "geometry/fill/fill_kinds.h"

namespace zn::test {
namespace {

std::unique_ptr<TVectorPath> Square(float size) {
  auto path = std::make_unique<TVectorPath>();
  path->AddPolyline({{0, 0}, {size, 0}, {size, size}, {0, size}}, true);
  return path;
}

TRef<TmfpGeoPath> Item(int32_t fill, int32_t pen, int32_t style, float width) {
  auto item = MakeRef<TmfpGeoPath>();
  item->SetPath(Square(4));
  item->Matrix = TAffineMatrix{};
  item->FillColor = fill;
  item->PenColor = pen;
  item->PenStyle = style;
  item->PenWidth = width;
  return item;
}

TEST(MfpModel, ItemsAndBoundsFollowTheirRules) {
  auto logo = MakeRef<TmfpLogo>();
  logo->Add(nullptr);
  EXPECT_EQ(logo->GetCount(), 0);
  logo->Add(Item(kMfpNone, kMfpBlack, 1, 0));
  EXPECT_EQ(logo->GetItem(1), nullptr);
  EXPECT_EQ(logo->GetItem(-1), nullptr);

  auto early = MakeRef<TmfpGeoPath>();
  EXPECT_EQ(early->GetBounds(), kEmptyImportRect);
  early->SetPath(Square(4));
  EXPECT_EQ(early->GetBounds(), kEmptyImportRect) << "computed once";
  EXPECT_EQ(Item(kMfpNone, kMfpBlack, 1, 0)->GetBounds(), (TRect2D{0, 0, 4, 4}));
  EXPECT_EQ(MakeRef<TmfpGeoPath>()->Matrix, (TAffineMatrix{0, 0, 0, 0, 0, 0})) << "producers set it";
}

TEST(MfpConverter, PenAndFillChooseTheCurveStyle) {
  const int32_t red = MfpRgb(255, 0, 0), blue = MfpRgb(0, 0, 255);
  struct Case {
    const char* what;
    int32_t fill, pen, style;
    float width;
    bool closed, lineMode;
    int32_t fillRef, lineStyle;
    float lineWidth;
  };
  const Case cases[] = {
      {"filled, no pen", red, blue, 0, 1, true, false, red, 0, 0},
      {"filled with outline", red, blue, 1, 0.5f, true, false, red, 1, 0.5f},
      {"hairline", kMfpNone, blue, 1, 0, false, true, blue, 0, 0},
      {"wide unfilled line", kMfpNone, blue, 2, 3, false, true, kClearFillRef, 2, 3},
      {"gradient fill with hairline", kGradientFillRef, blue, 1, 0, false, true, blue, 0, 0},
      // A curve object that is no line counts as closed, here with a clear fill.
      {"neither fill nor pen", kMfpNone, kMfpNone, 0, 0, true, false, kClearFillRef, 0, 0},
  };
  for (const Case& c : cases) {
    TRef<TznCurveObj> obj = TmfpLogoConverter::ConvertPath(Item(c.fill, c.pen, c.style, c.width).get(), {});
    ASSERT_TRUE(obj) << c.what;
    const TFillStyle& style = *obj->GetFillData().FillStyle;
    EXPECT_EQ(obj->GetCurve()->Closed, c.closed) << c.what;
    EXPECT_EQ(style.GetLineMode(), c.lineMode) << c.what;
    EXPECT_EQ(style.GetFillRef(), c.fillRef) << c.what;
    EXPECT_EQ(style.GetLineStyle(), c.lineStyle) << c.what;
    EXPECT_EQ(style.GetLineWidth(), c.lineWidth) << c.what << ": pen widths are not scaled";
  }
}

TEST(MfpConverter, ItemsArePlacedByTheirMatrixThenTheLogos) {
  auto logo = MakeRef<TmfpLogo>();
  TRef<TmfpGeoPath> item = Item(kMfpNone, kMfpBlack, 1, 0);
  item->Matrix = {1, 0, 1, 0, 0, 1};  // one unit right
  logo->Add(item);
  logo->Matrix = {0, 5, 10, 0, 0, 10};  // ten times, five down
  TRef<TClipboardObject> bundle = MakeRef<TmfpLogoConverter>()->Convert(logo.get());
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->Place);
  ASSERT_EQ(bundle->GetObjectCount(), 1);
  const TRect2D r = dynamic_cast<TznCurveObj*>(bundle->GetObject(0))->GetBounds(nullptr);
  EXPECT_NEAR(r.Left, 10, 1e-3);
  EXPECT_NEAR(r.Top, 5, 1e-3);
  EXPECT_NEAR(r.Right, 50, 1e-3);
  EXPECT_NEAR(r.Bottom, 45, 1e-3);
  EXPECT_EQ(logo->GetCount(), 1) << "the logo is left as it was";
}

TEST(MfpConverter, NothingToMakeGivesNoBundle) {
  auto converter = MakeRef<TmfpLogoConverter>();
  EXPECT_EQ(converter->Convert(nullptr), nullptr);
  auto logo = MakeRef<TmfpLogo>();
  EXPECT_EQ(converter->Convert(logo.get()), nullptr);
  auto empty = MakeRef<TmfpGeoPath>();
  empty->Matrix = TAffineMatrix{};
  logo->Add(empty);
  logo->Add(Item(kMfpNone, kMfpBlack, 1, 0));
  TRef<TClipboardObject> bundle = converter->Convert(logo.get());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->GetObjectCount(), 1) << "an item without a path makes nothing, the next still converts";
}

}  // namespace
}  // namespace zn::test
