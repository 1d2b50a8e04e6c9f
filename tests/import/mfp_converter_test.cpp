// The intermediate model and its converter: what curve object each pen and
// fill make, text runs with their fonts, placement by item and logo matrix,
// and the empty cases.
#include "import/model/mfp_converter.h"
#include "import/model/mfp_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "foundation/resources/global_server_registry.h"
#include "geometry/fill/fill_kinds.h"
#include "text/font_server_test_support.h"
#include "text/object/text_box.h"
#include "text/text_style.h"

namespace zn::test {
namespace {

// Each call builds a new path, because an item takes ownership of the one it is given. The bounds
// are (0, 0)-(size, size).
std::unique_ptr<TVectorPath> Square(float size) {
  auto path = std::make_unique<TVectorPath>();
  path->AddPolyline({{0, 0}, {size, 0}, {size, size}, {0, size}}, true);
  return path;
}

TRef<TmfpGeoPath> Item(int32_t fill, int32_t pen, int32_t style, float width) {
  auto item = MakeRef<TmfpGeoPath>();
  item->SetPath(Square(4));
  // A new item starts with a matrix of zeros, which would collapse the square to a point, so the
  // identity has to be set here.
  item->Matrix = TAffineMatrix{};
  item->FillColor = fill;
  item->PenColor = pen;
  item->PenStyle = style;
  item->PenWidth = width;
  return item;
}

TEST(MfpModel, ItemsAndBoundsFollowTheirRules) {
  auto logo = MakeRef<TmfpLogo>();
  // A null item is ignored and takes no index.
  logo->Add(nullptr);
  EXPECT_EQ(logo->GetCount(), 0);
  logo->Add(Item(kMfpNone, kMfpBlack, 1, 0));
  EXPECT_EQ(logo->GetItem(1), nullptr);
  EXPECT_EQ(logo->GetItem(-1), nullptr);

  auto early = MakeRef<TmfpGeoPath>();
  // Asking for bounds before there is a path stores the empty rectangle for good; setting a path
  // later does not refresh it. Producers must therefore set the path first.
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
  // A pen without a fill makes an open line. With width 0 it is a hairline, whose pen colour sits
  // in the fill reference while line style and width stay 0. A wider pen keeps its style and width
  // and gets a clear fill. Pen style 0 means no outline, so the width of 1 in the first case is
  // dropped.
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
  // The matrix lists its translation first: DX, DY, M11, M12, M21, M22.
  item->Matrix = {1, 0, 1, 0, 0, 1};  // one unit right
  logo->Add(item);
  logo->Matrix = {0, 5, 10, 0, 0, 10};  // ten times, five down
  TRef<TClipboardObject> bundle = MakeRef<TmfpLogoConverter>()->Convert(logo.get());
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->Place);
  ASSERT_EQ(bundle->GetObjectCount(), 1);
  const TRect2D r = dynamic_cast<TznCurveObj*>(bundle->GetObject(0))->GetBounds(nullptr);
  // The square spans 0 to 4. The item moves it to 1 to 5 across, then the logo makes that 10 to
  // 50; downwards 0 to 40 plus 5 gives 5 to 45. In the opposite order the left edge would be 1.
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
  // The matrix is valid, so the missing path is the only reason this item makes nothing.
  empty->Matrix = TAffineMatrix{};
  logo->Add(empty);
  logo->Add(Item(kMfpNone, kMfpBlack, 1, 0));
  TRef<TClipboardObject> bundle = converter->Convert(logo.get());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->GetObjectCount(), 1) << "an item without a path makes nothing, the next still converts";
}

TRef<TmfpTextChunk> TextRun(std::u16string_view face, int32_t height, TPoint2D origin) {
  auto run = MakeRef<TmfpTextChunk>();
  run->Matrix = TAffineMatrix{};
  run->FillColor = MfpRgb(0, 128, 0);
  run->Font.Height = height;
  // Font angles are in tenths of a degree: 900 turns each letter a quarter, while escapement,
  // which turns the whole line, is left alone here.
  run->Font.Orientation = 900;
  run->Font.Italic = 1;
  // The name is copied without a length check, so face must fit into FaceName.
  std::copy(face.begin(), face.end(), run->Font.FaceName.begin());
  run->Origin = origin;
  run->Text = u"Open";
  return run;
}

class MfpTextConverter : public TFontServerFixture {
 protected:
  // The registry is global. Text conversion finds its fonts there, so it has to be filled before a
  // test body runs.
  MfpTextConverter() { CreateGlobalServerRegistry().AddServer(TRef<IGlobalServer>(MakeFakeServer({"Arial", "Courier New"}))); }
  // Freeing it here matters beyond this fixture: TextNeedsAFontServer expects that no font server
  // is left over.
  ~MfpTextConverter() override { FreeGlobalServerRegistry(); }
};

TEST_F(MfpTextConverter, TextRunsBecomeTextObjectsWithTheirFonts) {
  auto logo = MakeRef<TmfpLogo>();
  logo->Add(TextRun(u"Courier New", -40, {100, 200}));
  logo->Add(TextRun(u"Arial", -20, {0, 0}));
  TRef<TmfpTextChunk> turned = TextRun(u"Courier New", -10, {0, 0});
  turned->Font.Escapement = 900;  // the whole line turned a quarter, up the page
  logo->Add(turned);
  logo->Matrix = {5, 0, 0.1f, 0, 0, 0.1f};  // a tenth of a millimetre per unit, five right
  TRef<TClipboardObject> bundle = MakeRef<TmfpLogoConverter>()->Convert(logo.get());
  ASSERT_TRUE(bundle);
  ASSERT_EQ(bundle->GetObjectCount(), 3);
  // Two of the three runs use Courier New and share a single font entry.
  EXPECT_EQ(bundle->GetResources()->Fonts.Count(), 2) << "each face once";

  auto* text = dynamic_cast<TznTextBox*>(bundle->GetObject(0));
  ASSERT_TRUE(text);
  const TAffineMatrix frame = text->GetTextData().Params.GetFrame();
  // 100 * 0.1 + 5 = 15, and 200 * 0.1 = 20 below.
  EXPECT_NEAR(frame.DX, 15, 1e-4);
  EXPECT_NEAR(frame.DY, 20, 1e-4);
  EXPECT_NEAR(frame.M11, 0.1f, 1e-6);
  EXPECT_NEAR(frame.M22, 0.1f, 1e-6);
  TZNTextStream* stream = text->GetTextStream();
  ASSERT_EQ(stream->GetCharCount(), 5) << "the mark and four letters";
  const TTextChar* letter = stream->GetChar(stream->GetCharCount() - 1);
  // The size is the height without its sign, in the run's own units. The frame's scale of 0.1
  // brings it to millimetres.
  EXPECT_EQ(letter->TextStyle()->GetFloatVar(kStyleSize), 40);
  EXPECT_NEAR(letter->TextStyle()->GetFloatVar(kStyleRotation), std::numbers::pi / 2, 1e-6);
  EXPECT_EQ(letter->TextStyle()->GetIntVar(kStyleItalic), 1);
  EXPECT_EQ(letter->FillStyle()->GetFillRef(), MfpRgb(0, 128, 0));
  const int32_t courier = letter->TextStyle()->GetIntVar(kStyleFontEntry);
  const auto* third = dynamic_cast<TznTextBox*>(bundle->GetObject(2));
  // Index 0 is the mark, so the first letter is at 1.
  const TTextStyle* thirdStyle = third->GetTextStream()->GetChar(1)->TextStyle();
  EXPECT_EQ(thirdStyle->GetIntVar(kStyleFontEntry), courier);
  // Letter rotation is orientation less escapement: 900 - 900 leaves 0 here, where the first run,
  // with no escapement, got a quarter turn.
  EXPECT_NEAR(thirdStyle->GetFloatVar(kStyleRotation), 0, 1e-6) << "letters turn with the line";
  const TAffineMatrix thirdFrame = third->GetTextData().Params.GetFrame();
  EXPECT_NEAR(thirdFrame.M11, 0, 1e-6);
  // Y grows downwards, so a base line that runs up the page has a negative M12.
  EXPECT_NEAR(thirdFrame.M12, -0.1f, 1e-6) << "the base line runs up the page";
  EXPECT_TRUE(bundle->GetResources()->FindFont(courier));
}

TEST_F(MfpTextConverter, TextUnderAMirroringMappingStaysUpright) {
  auto logo = MakeRef<TmfpLogo>();
  logo->Add(TextRun(u"Arial", -40, {10, 10}));
  logo->Matrix = {0, 100, 1, 0, 0, -1};  // y up, as fixed-scale map modes give
  TRef<TClipboardObject> bundle = MakeRef<TmfpLogoConverter>()->Convert(logo.get());
  ASSERT_TRUE(bundle);
  const TAffineMatrix frame = dynamic_cast<TznTextBox*>(bundle->GetObject(0))->GetTextData().Params.GetFrame();
  // A positive determinant means the frame does not mirror, although the logo's matrix does.
  EXPECT_GT(frame.M11 * frame.M22 - frame.M12 * frame.M21, 0);
  // The origin still follows the mirrored mapping: 100 - 10 = 90. Only the orientation of the
  // letters is corrected.
  EXPECT_NEAR(frame.DY, 90, 1e-4);
}

TEST(MfpConverter, TextNeedsAFontServer) {
  auto logo = MakeRef<TmfpLogo>();
  logo->Add(TextRun(u"Arial", -40, {0, 0}));
  // The run is the logo's only item, so when it cannot be converted there is no object left and no
  // bundle either.
  EXPECT_EQ(MakeRef<TmfpLogoConverter>()->Convert(logo.get()), nullptr);
}

}  // namespace
}  // namespace zn::test
