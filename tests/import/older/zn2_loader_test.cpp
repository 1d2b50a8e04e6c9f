// The converter of older-version files: pages, groups by group numbers, and
// the document objects made of curves, boxes, circles, stars and arrows.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <typeinfo>
#include <functional>
#include <numbers>

#include "curves/base_curve.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/group/zn_group_obj.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/parametric/shape_param_blocks.h"
#include "document/simple_shape/zn_simple_shape.h"
#include "effects/warp/warp_group.h"
#include "effects/warp/warp_params.h"
#include "import/older/v2_doc_loader.h"
#include "import/older/v2_file_builder.h"
#include "import/older/zn2_loader.h"
#include "text/object/text_box.h"
#include "text/text_style.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

using test::TV2FileBuilder;

TRef<TZnDocument> Convert(const TV2FileBuilder& file, int32_t kind) {
  TV2DocLoader reader;
  EXPECT_TRUE(reader.ReadBytes(file.Bytes.data(), file.Bytes.size(), kind)) << reader.ErrorText();
  const std::unique_ptr<TV2Document> source = reader.TakeDocument();
  if (!source) return nullptr;
  TZn2Loader loader;
  EXPECT_TRUE(loader.Convert(*source));
  return loader.Document;
}

TZnLink* PageAt(TZnDocument& doc, int32_t index) { return doc.PageList->GetChildObj(index); }

// A document of two pages; Things writes each page's things.
TV2FileBuilder TwoPages(const std::function<void(TV2FileBuilder&)>& first,
                        const std::function<void(TV2FileBuilder&)>& second) {
  TV2FileBuilder f;
  f.Head(7).FontTable({}).DocHeader();
  f.U16(10).PageInfo(200, 100);
  first(f);
  f.End().U16(10).PageInfo(300, 150);
  second(f);
  return f.End();
}

TEST(Zn2Loader, GroupNumbersJoinThingsOfOnePage) {
  auto triangle = [](TV2FileBuilder& f, std::vector<int16_t> groups, int16_t own) {
    f.Thing(105, std::move(groups), own).CurveData(test::Triangle());
  };
  const TRef<TZnDocument> doc = Convert(TwoPages(
                                            [&](TV2FileBuilder& f) {
                                              triangle(f, {}, 4);
                                              triangle(f, {}, 4);
                                              triangle(f, {5, 7}, 3);
                                              triangle(f, {}, 0);
                                            },
                                            [&](TV2FileBuilder& f) {
                                              triangle(f, {}, 4);
                                              triangle(f, {3}, 3);  // its own number again
                                              triangle(f, {5, 3}, 3);  // back to the outer group
                                            }),
                                        kV2KindDocument);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->PageList->GetChildCount(), 2);
  TZnLink* page = PageAt(*doc, 0);
  EXPECT_EQ(static_cast<TznPageObj*>(page)->GetPageWidth(), 200.0f);
  // Group 4 with two curves, group 3 > 5 > 7 > curve, and a loose curve.
  ASSERT_EQ(page->GetChildCount(), 3);
  TZnLink* four = page->GetChildObj(0);
  ASSERT_TRUE(dynamic_cast<TZnGroupObj*>(four));
  EXPECT_EQ(four->GetChildCount(), 2);
  TZnLink* link = page->GetChildObj(1);
  for (int depth = 0; depth < 3; ++depth) {
    ASSERT_TRUE(dynamic_cast<TZnGroupObj*>(link)) << depth;
    ASSERT_EQ(link->GetChildCount(), 1) << depth;
    link = link->GetChildObj(0);
  }
  EXPECT_TRUE(dynamic_cast<TznCurveObj*>(link));
  EXPECT_TRUE(dynamic_cast<TznCurveObj*>(page->GetChildObj(2)));
  // On the second page group 4 is a group of its own; group 3 holds its
  // curve, group 5 and the last curve, which went back to group 3.
  TZnLink* second = PageAt(*doc, 1);
  ASSERT_EQ(second->GetChildCount(), 2);
  EXPECT_NE(second->GetChildObj(0), four);
  TZnLink* three = second->GetChildObj(1);
  ASSERT_EQ(three->GetChildCount(), 3);
  EXPECT_TRUE(dynamic_cast<TZnGroupObj*>(three->GetChildObj(1)));
  EXPECT_EQ(three->GetChildObj(1)->GetChildCount(), 0);
}

TEST(Zn2Loader, ControlPointsMakeQuadraticPiecesMeetingHalfway) {
  TV2FileBuilder f;
  f.Head(6).FontTable({}).Thing(105, {}, 0, 0x00FF8040).CurveData({{0, 0, 2}, {10, 0, 3}, {10, 10, 3}, {0, 10, 2}},
                                                                  false);
  const TRef<TZnDocument> doc = Convert(f, kV2KindObjects);
  ASSERT_TRUE(doc);
  auto* obj = dynamic_cast<TznCurveObj*>(PageAt(*doc, 0)->GetChildObj(0));
  ASSERT_TRUE(obj);
  // Two control nodes in a row meet halfway between them: the curve keeps
  // that point implied.
  const TControlPtArray& nodes = obj->GetCurve()->GetNodes();
  ASSERT_EQ(nodes.size(), 4u);
  const TPoint2D expected[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(nodes[i].Pt(), expected[i]) << i;
    EXPECT_EQ(nodes[i].Weight > 0, i == 1 || i == 2) << i;
  }
  const TGeoCurvePtr geo = obj->GetCurve()->CreateGeoCurve();
  ASSERT_EQ(geo->GetContourCount(), 1);
  const TQRSplineList pieces = geo->GetContour(0)->GetLocalSplineList();
  ASSERT_GE(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].EndPt, (TPoint2D{10, 5}));
  EXPECT_EQ(pieces[1].CtrlPt, (TPoint2D{10, 10}));
  // COLORREF 0x00BBGGRR becomes the RGB reference 0x1RRGGBB.
  EXPECT_EQ(obj->GetCurve()->Color, 0x104080FF);
}

TEST(Zn2Loader, ShapesTakeTheirValuesFromTheThings) {
  TV2FileBuilder f;
  f.Head(6).FontTable({});
  f.Thing(101).Single(0.25f).Single(1);                      // box, b = 1
  f.Thing(104).Single(-1).Single(6.2836f).Single(1);         // full circle
  f.Thing(104).Single(1).Single(7).Single(0.5f);             // sweep past a turn
  f.Thing(108).Single(0.4f).Single(0).I16(6).I16(2);         // star
  f.Thing(100).Single(0).Single(-2).Single(6).Single(-2).Single(6).Single(4).Single(10).Single(0);
  f.Thing(100).Zeros(32);                                    // arrow of no size
  f.Thing(103).Thing(102).U8(0).Thing(113).I16(1);           // line, dimension, baby page
  const TRef<TZnDocument> doc = Convert(f, kV2KindObjects);
  ASSERT_TRUE(doc);
  TZnLink* page = PageAt(*doc, 0);
  ASSERT_EQ(page->GetChildCount(), 5);
  auto params = [&](int32_t i) -> const TGeoParamObj& {
    return *dynamic_cast<TznSimpleShape&>(*page->GetChildObj(i)).GetStateData().GetShape().GetParams();
  };
  EXPECT_EQ(params(0).GetFloat(TGeoParamBox::kCornerRadius), 25.0f);
  EXPECT_EQ(params(0).GetFloat(TGeoParamBox::kInnerBorder), 0.0f);
  const float start = -1 + 2 * std::numbers::pi_v<float>;
  EXPECT_FLOAT_EQ(params(1).GetFloat(TGeoParamCircle::kStartAngle), start);
  EXPECT_FLOAT_EQ(params(1).GetFloat(TGeoParamCircle::kEndAngle), start);
  EXPECT_EQ(params(1).GetFloat(TGeoParamCircle::kInnerBorder), 0.0f);
  EXPECT_FLOAT_EQ(params(2).GetFloat(TGeoParamCircle::kEndAngle), 1 + 7 - 2 * std::numbers::pi_v<float>);
  EXPECT_EQ(params(2).GetFloat(TGeoParamCircle::kInnerBorder), 0.25f);
  EXPECT_EQ(params(3).GetInt(TGeoParamStar::kMode), 1);
  EXPECT_EQ(params(3).GetInt(TGeoParamStar::kPoints), 6);
  EXPECT_EQ(params(4).GetFloat(0), 10.0f);
  EXPECT_EQ(params(4).GetFloat(1), 8.0f);
  EXPECT_EQ(params(4).GetFloat(TGeoParamArrow::kNodeB), 0.6f);
  EXPECT_EQ(params(4).GetFloat(TGeoParamArrow::kNodeC + 1), 0.5f);
}

// A warp thing's header and values, then a curve list of Count triangles
// (the colour of each curve is 0x00FF00, placed at (CurveX, 5)); Own keeps
// the curves' colours.
void WarpThing(TV2FileBuilder& f, uint16_t type, const std::vector<float>& values, bool flag, int count,
               bool own = false, float curveX = 5) {
  const size_t header = f.Bytes.size();
  f.Thing(type, {}, 0, 0x0000FF);
  if (own) f.Bytes[header + 6] = f.Bytes[header + 7] = 0xFF;  // colour mode -1
  for (const float v : values) f.Single(v);
  if (flag) f.U8(1);
  f.I16(static_cast<int16_t>(count));
  for (int k = 0; k < count; ++k) f.U16(105).Header({}, 0, 0x00FF00, curveX, 5).CurveData(test::Triangle());
}

TEST(Zn2Loader, WarpsBecomeWarpGroupsBendingTheirCurves) {
  TV2FileBuilder f;
  f.Head(6).FontTable({});
  WarpThing(f, 110, {1, 2, 3, 4, 5}, true, 2);
  WarpThing(f, 112, {10, 20, 30, 40}, false, 1, true);
  WarpThing(f, 111, {1, 2, 3}, false, 0);  // no curves
  const TRef<TZnDocument> doc = Convert(f.End(), kV2KindObjects);
  ASSERT_TRUE(doc);
  TZnLink* page = PageAt(*doc, 0);
  ASSERT_EQ(page->GetChildCount(), 2);

  auto* circle = dynamic_cast<TznWarpGroup*>(page->GetChildObj(0));
  ASSERT_TRUE(circle);
  ASSERT_EQ(circle->GetChildCount(), 2);
  ASSERT_TRUE(circle->GetWarp());
  EXPECT_EQ(circle->GetWarp()->GetKindCode(), 510);
  const TGeoParamObj& block = *circle->GetWarp()->GetParams();
  EXPECT_EQ(block.GetFloat(0), 200.0f);
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(block.GetFloat(8 + k), 1.0f + k) << k;
  EXPECT_TRUE(block.GetBool(TGeoParamWarpCircle::kFlip));
  auto* child = dynamic_cast<TznCurveObj*>(circle->GetChildObj(0));
  ASSERT_TRUE(child);
  EXPECT_TRUE(child->HasStatus(sfWarpChild, false));
  // The warp's colour, not the curve's own.
  EXPECT_EQ(child->GetCurve()->Color, 0x10FF0000);
  EXPECT_EQ(child->GetPlacement().DX, 5.0f);

  auto* trap = dynamic_cast<TznWarpGroup*>(page->GetChildObj(1));
  ASSERT_TRUE(trap);
  EXPECT_EQ(trap->GetWarp()->GetKindCode(), 560);
  EXPECT_EQ(trap->GetWarp()->GetParams()->GetFloat(TGeoParamWarpTrap::kRightHeight), 40.0f);
  auto* doubled = dynamic_cast<TznCurveObj*>(trap->GetChildObj(0));
  ASSERT_TRUE(doubled);
  // Trapezoid warps held their curves at half size; colour mode -1 keeps
  // the curve's own colour.
  EXPECT_EQ(doubled->GetPlacement().M11, 2.0f);
  EXPECT_EQ(doubled->GetPlacement().DX, 10.0f);
  EXPECT_EQ(doubled->GetCurve()->Color, 0x1000FF00);
}

// Finite numbers far beyond any drawing overflow once placed, doubled and
// bent, into points that are not numbers: their things are dropped.
TEST(Zn2Loader, WarpsOfNumbersBeyondAnyDrawingAreDropped) {
  TV2FileBuilder f;
  f.Head(6).FontTable({});
  WarpThing(f, 110, {3e38f, 2, 3, 4, 5}, true, 1);          // the outer radius
  WarpThing(f, 112, {10, 20, 30, 40}, false, 1, false, 3e38f);  // its one curve, doubled
  WarpThing(f, 111, {1, 2, 3}, false, 1, false, 2e6f);
  WarpThing(f, 111, {1, 2, 3}, false, 1, false, 1e5f);      // far, yet on a sign maker's scale
  const TRef<TZnDocument> doc = Convert(f.End(), kV2KindObjects);
  ASSERT_TRUE(doc);
  TZnLink* page = PageAt(*doc, 0);
  ASSERT_EQ(page->GetChildCount(), 1);
  auto* kept = dynamic_cast<TznWarpGroup*>(page->GetChildObj(0));
  ASSERT_TRUE(kept);
  EXPECT_EQ(dynamic_cast<TznCurveObj*>(kept->GetChildObj(0))->GetPlacement().DX, 1e5f);
}

TEST(Zn2Loader, TextsBecomeTextObjectsInTheirFontsSizesAndColours) {
  TV2FileBuilder f;
  f.Head(6).FontTable({"Times New Roman"});
  // Artistic text of two paragraphs; the second paragraph's font number is
  // not in the table and takes the stand-in font.
  f.Thing(109, {}, 0, 0, 20, 30).TextData(2048, 1.5f, 0, 1, {}, false).I16(5);
  // Sizes are in 1/2048 of a unit.
  constexpr float kSize = 10.0f / 2048;
  f.TextChar(13, 1, 0, kSize / 2, kSize, 3).TextChar('A', 1, 0x00FF8040, kSize / 2, kSize).TextChar('B');
  f.TextChar(13, 9, 0, kSize, kSize, 2).TextChar('C', 9);
  // A text box whose flagged characters are a space and a tab.
  f.Thing(109, {}, 0, 0, 0, 0, 10, 40).TextData(0, 1, 80, 0, {0.25f, 0.5f}, true).I16(4);
  f.TextChar(13).TextChar('x', 1, 0, 5, 10, 0, true).TextChar('y', 1, 0, 5, 10, 0, false, true).TextChar('z');
  // Only the paragraph mark: no text.
  f.Thing(109).TextData(0, 1, 0, 0, {}, false).I16(1).TextChar(13);
  const TRef<TZnDocument> doc = Convert(f.End(), kV2KindObjects);
  ASSERT_TRUE(doc);
  TZnLink* page = PageAt(*doc, 0);
  ASSERT_EQ(page->GetChildCount(), 2);

  auto* artistic = dynamic_cast<TznTextBox*>(page->GetChildObj(0));
  ASSERT_TRUE(artistic && artistic->HasStream());
  const TTextParam& p = artistic->GetTextData().Params;
  EXPECT_EQ(p.GetKind(), tkArtistic);
  EXPECT_FLOAT_EQ(p.GetFloat(kTextCharSpacingSlot), 0.714f);
  // The origin moves down by the first character's offset.
  EXPECT_EQ(p.GetFrame().DX, 20.0f);
  EXPECT_EQ(p.GetFrame().DY, 33.0f);
  const TZNTextStream& stream = *artistic->GetTextStream();
  EXPECT_EQ(stream.GetText(0, stream.GetCharCount() - 1), u"\rAB\rC");
  const TTextStyle& a = *stream.GetChar(1)->TextStyle();
  EXPECT_EQ(a.GetIntVar(kStyleParagraph) & 7, 2);
  EXPECT_FLOAT_EQ(a.GetScaleVar(kStyleWidthScale), 0.5f);
  EXPECT_EQ(stream.GetChar(1)->FillStyle()->GetFillRef(), 0x104080FF);
  // This test program registers no fonts: every character is in entry 0,
  // with cap height and line height factors 1.
  EXPECT_EQ(a.GetIntVar(kStyleFontEntry), 0);
  EXPECT_FLOAT_EQ(a.GetFloatVar(kStyleSize), 10.0f);
  // The second paragraph end sets the line spacing from the first end's
  // line factor (its offset 3) and height H = 10: (1.5 x 3 - H) / H + 1.
  EXPECT_FLOAT_EQ(p.GetFloat(kTextLineSpacingSlot), 0.45f);

  auto* box = dynamic_cast<TznTextBox*>(page->GetChildObj(1));
  ASSERT_TRUE(box && box->HasStream());
  EXPECT_EQ(box->GetTextData().Params.GetKind(), tkFrame);
  EXPECT_EQ(box->GetTextData().Params.GetFloat(kTextFrameWidthSlot), 80.0f);
  EXPECT_EQ(box->GetTextData().Params.GetFloat(kTextFrameHeightSlot), 40.0f);
  const TZNTextStream& boxed = *box->GetTextStream();
  EXPECT_EQ(boxed.GetText(0, boxed.GetCharCount() - 1), u"\r \tz");
  ASSERT_EQ(boxed.TabStops.size(), 7u);
}

// How many objects of each class lie in Link's subtree, groups left out.
void CountObjects(TZnLink& link, std::map<std::string, int>& counts) {
  for (int32_t i = 0; i < link.GetChildCount(); ++i) {
    TZnLink& child = *link.GetChildObj(i);
    if (dynamic_cast<TZnGroupObj*>(&child)) {
      CountObjects(child, counts);
      continue;
    }
    ++counts[typeid(child).name()];
    // A warp group counts itself and its curves.
    if (dynamic_cast<TznWarpGroup*>(&child)) CountObjects(child, counts);
  }
}

TEST(Zn2Loader, TheSeedFileOfEveryKindOfThingGivesAnObjectPerConvertibleThing) {
  // Written by tools/gen_older_doc_seeds.py: its first byte names the kind.
  std::ifstream file(zn::test::TestDataDir() + "/../fuzz/corpus/older_doc/objects-file-with-every-kind-of-thing",
                     std::ios::binary);
  const std::vector<uint8_t> seed{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_GT(seed.size(), 1u);
  TV2DocLoader reader;
  ASSERT_TRUE(reader.ReadBytes(seed.data() + 1, seed.size() - 1, seed[0] + 1)) << reader.ErrorText();
  TZn2Loader loader;
  ASSERT_TRUE(loader.Convert(*reader.TakeDocument()));
  std::map<std::string, int> counts;
  CountObjects(*PageAt(*loader.Document, 0), counts);
  // Curve, text path and the six curves of four warps; box, circle, star
  // and arrow; two texts; four warps. The picture's bytes are no image.
  EXPECT_EQ(counts[typeid(TznCurveObj).name()], 2 + 5);
  EXPECT_EQ(counts[typeid(TznSimpleShape).name()], 4);
  EXPECT_EQ(counts[typeid(TznTextBox).name()], 2);
  EXPECT_EQ(counts[typeid(TznWarpGroup).name()], 4);
}

TEST(Zn2Loader, DroppedThingsLeaveTheirPagesEmpty) {
  TV2FileBuilder f;
  f.Head(8).FontTable({"Arial"}).U16(10).PageInfo(80, 90).Thing(103).Thing(105).CurveData({{1, 1, 1}});
  const TRef<TZnDocument> doc = Convert(f, kV2KindPage);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->PageList->GetChildCount(), 1);
  EXPECT_EQ(PageAt(*doc, 0)->GetChildCount(), 0);
}

TEST(Zn2Loader, LoadFileReportsTheReadersMessage) {
  std::string error = "-";
  EXPECT_FALSE(LoadOlderVersionFile("/nonexistent/folder/file.txt", &error));
  EXPECT_EQ(error, "");
  EXPECT_FALSE(LoadOlderVersionFile("/nonexistent/folder/file.zno", &error));
  EXPECT_EQ(error.rfind(kV2AccessError, 0), 0u);
}

}  // namespace
}  // namespace zn
