// The conversion helpers: curve objects from curves, groups of several, and
// flat copies of object trees.
#include "app/selection/curve_conversion.h"

#include <gtest/gtest.h>

#include "app/selection/conversion_fakes.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/group/zn_group_obj.h"

namespace zn::test {
namespace {

const TRect2D kConversionSquare{0, 0, 10, 10};

// The curve carries two competing fill references, its own Color and the one in its style. The
// object must take the fill from Color and only the pen from the style, so the two values differ
// on purpose.
TEST(CurveConversion, CurveObjectTakesPlacementFillStyleAndClosedFlag) {
  TGeoCurvePtr curve = RectCurve({kConversionSquare, {2, 2, 4, 4}}, 0x10123456);
  // The first two values are the offset, here 5 and 6, and the rest leaves size and direction
  // unchanged.
  const TAffineMatrix placement{5, 6, 1, 0, 0, 1};
  curve->SetMatrix(placement);
  curve->Closed = false;
  TFillStyle style;
  style.SetParam(kLineStyleSlot, 1);
  style.SetParam(kFillRefSlot, 0x10654321);
  curve->FillStyle = style.MakeSharedCopy();
  TRef<TZnLink> link = CurveObjFromGeoCurve(curve.get());
  auto* obj = dynamic_cast<TznCurveObj*>(link.get());
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->GetCurve()->GetContourCount(), 2);
  EXPECT_FALSE(obj->GetCurve()->Closed);
  EXPECT_EQ(obj->GetPlacement().DX, 5);
  EXPECT_EQ(obj->GetPlacement().DY, 6);
  EXPECT_EQ(obj->GetFillData().GetFillRef(), 0x10123456) << "the curve's fill reference";
  EXPECT_EQ(obj->GetFillData().FillStyle->GetLineStyle(), 1) << "the style's pen";
}

// Null input, empty geometry and an object that offers neither curves nor a clone's contents are
// all accepted. Functions that return one object answer with null, and those that return a list
// answer with an empty list.
TEST(CurveConversion, NothingToConvertGivesNothing) {
  EXPECT_EQ(CurveObjFromGeoCurve(nullptr), nullptr);
  EXPECT_EQ(CurveObjFromGeoCurve(TGeoCurve::Create().get()), nullptr) << "no contours";
  EXPECT_EQ(CurveObjsFromCompoundGeo(nullptr), nullptr);
  EXPECT_EQ(CurveObjsFromCompoundGeo(TCompoundGeo::Create().get()), nullptr);
  auto plain = MakeRef<TNamedLink>("A", 300);
  EXPECT_TRUE(ConvertLinkToCurveObjs(plain.get(), true).empty());
  EXPECT_EQ(ConvertLinkToCurveObj(plain.get()), nullptr);
  EXPECT_TRUE(FlattenCloneToList(plain.get(), true).empty());
}

TEST(CurveConversion, SeveralCurvesGoIntoOneGroup) {
  TRef<TCompoundGeo> geo = TCompoundGeo::Create();
  EXPECT_EQ(geo->GetCount(), 0);
  geo->Add(RectCurve({kConversionSquare}, 0x10000001));
  // With a single usable curve the result is the curve object itself, not a group of one.
  EXPECT_NE(dynamic_cast<TznCurveObj*>(CurveObjsFromCompoundGeo(geo.get()).get()), nullptr);
  // This curve has no contours. It makes three entries in the geometry, of which two can become
  // objects.
  geo->Add(TGeoCurve::Create());
  geo->Add(RectCurve({kConversionSquare}, 0x10000002));
  TRef<TZnLink> group = CurveObjsFromCompoundGeo(geo.get());
  ASSERT_NE(dynamic_cast<TZnGroupObj*>(group.get()), nullptr);
  EXPECT_EQ(group->GetChildCount(), 2) << "the curve without contours is skipped";
  group->ClearChildren();

  // One source giving two curves: the single-object conversion has to wrap them in a group, while
  // the list conversion below returns them side by side.
  auto source = MakeRef<TRectSource>("S", std::vector<std::vector<TRect2D>>{{kConversionSquare}, {kConversionSquare}}, 0x10000003);
  TRef<TZnLink> one = ConvertLinkToCurveObj(source.get());
  ASSERT_NE(dynamic_cast<TZnGroupObj*>(one.get()), nullptr);
  EXPECT_EQ(one->GetChildCount(), 2);
  one->ClearChildren();
  EXPECT_EQ(ConvertLinkToCurveObjs(source.get(), false).size(), 2u);
}

// A tree to flatten: Root(child...) built from one letter per object:
// c curve, d dimension, i image, e effect of kind 1, r raster effect of
// kind 7, k a clone showing two objects, s a shape that gives a curve.
TRef<TZnLink> BuildTree(const std::string& letters) {
  auto root = MakeRef<TNamedLink>("R", 150);
  for (char letter : letters) {
    // A letter missing from the switch would leave this null, so tree strings may use only the
    // letters listed above.
    TZnLink* link = nullptr;
    switch (letter) {
      case 'c': link = new TNamedLink("c", 300); break;
      case 'd': link = new TNamedLink("d", 110); break;
      case 'i': link = new TNamedLink("i", 400); break;
      case 'e': link = new TFakeEffect("e", 1); break;
      case 'r': link = new TFakeEffect("r", 7); break;
      case 'k': link = new TFakeClone("k", {"x", "y"}); break;
      case 's': link = new TRectSource("s", {{kConversionSquare}}, 0x10000000); break;
    }
    // Index -1 appends, so the children stand in the order of the letters.
    root->AddChild(link, -1, false);
  }
  return root;
}

// Writes the children of link, not link itself. A named object gives its name, a curve object C
// and anything else G, followed by its own children in brackets. A group holding x and y therefore
// reads G(xy).
std::string Shape(const TZnLink* link) {
  std::string text;
  for (int32_t i = 0; i < link->GetChildCount(); ++i) {
    const TZnLink* child = link->GetChildObj(i);
    const auto* named = dynamic_cast<const TNamedLink*>(child);
    text += named ? named->Name : dynamic_cast<const TznCurveObj*>(child) ? "C" : "G";
    if (child->GetChildCount() > 0) text += "(" + Shape(child) + ")";
  }
  return text;
}

// Dimensions are dropped in both modes, whereas images and the kind 7 effect survive only when
// everything is kept: "cdi" gives "c" or "ci". A shape with curves turns into a curve object, and
// a clone into a group of what it shows. If nothing is left, the result is null and not an empty
// root.
TEST(CurveConversion, FlatCopiesKeepWhatTheyMay) {
  struct TCase {
    const char* Tree;
    bool KeepAll;
    const char* Expected;  // empty: no copy
  } const cases[] = {
      {"d", false, ""},           {"d", true, ""},          {"cdi", false, "c"},     {"cdi", true, "ci"},
      {"er", false, "e"},         {"er", true, "er"},       {"s", false, "C"},       {"k", false, "G(xy)"},
      {"ck", true, "cG(xy)"},
  };
  for (const TCase& c : cases) {
    TRef<TZnLink> tree = BuildTree(c.Tree);
    TRef<TZnLink> flat = MakeFlatCopy(tree.get(), c.KeepAll);
    EXPECT_EQ(flat ? Shape(flat.get()) : "", c.Expected) << c.Tree << " keep " << c.KeepAll;
    if (flat) {
      EXPECT_NE(flat, tree);
      // Each source object has a one-letter name and no children, so the text is as long as the
      // tree string only if nothing was removed or expanded in the source.
      EXPECT_EQ(Shape(tree.get()).size(), std::string(c.Tree).size()) << "the source stays as it was";
      flat->ClearChildren();
    }
    tree->ClearChildren();
  }
  EXPECT_EQ(MakeFlatCopy(nullptr, true), nullptr);
}

}  // namespace
}  // namespace zn::test
