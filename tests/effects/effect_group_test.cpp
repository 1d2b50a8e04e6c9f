// Effect groups in a document: wrapping selected objects, inserting and
// replacing effects, rebuilding when the sources change, copies, undo, and
// drawing.
#include "effects/objects/effect_group.h"

#include <gtest/gtest.h>

#include <QImage>

#include "app/selection/selection_fixture.h"
#include "document/curve_object/curve_obj_fakes.h"
#include "document/shapes/app_draw_options.h"
#include "drawing/draw_surface.h"
#include "effects/objects/effect_obj.h"
#include "effects/objects/effect_source_prep.h"
#include "effects/raster/shading_effect.h"
#include "effects/raster/soft_shadow_effect.h"
#include "effects/vector/outline_effect.h"
#include "foundation/data/data_values.h"
#include "foundation/document_lock.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/matrix_obj.h"
#include "resources/texture/texture_local_server.h"
#include "resources/texture/texture_server.h"
#include "support/point_near.h"
#include "support/catalogued_texture.h"
#include "support/temp_folder.h"

namespace zn::test {
namespace {

constexpr float kGroupTol = 0.05f;

class EffectGroups : public SelectionFixture {
 protected:
  // A 10 x 10 square curve object at (X, 0) on the page.
  TznCurveObj* AddSquare(float x = 0) {
    const TAffineMatrix at{x, 0, 1, 0, 0, 1};
    TznCurveObj* square = NewCurveObject(Squares(1, &at)).Detach();
    page->AddChild(square, -1, false);
    return square;
  }
  // Wraps the selection in a group of new effects of Kinds; the step ran.
  TznEffectGroup* Wrap(std::initializer_list<TZnLink*> objects, std::initializer_list<int32_t> kinds) {
    Select(objects);
    const auto templ = MakeRef<TznEffectGroup>();
    for (const int32_t kind : kinds) templ->AddChild(TznEffectObj::Create(kind, nullptr).Detach(), -1, false);
    TRef<TZnUndo> step = templ->AddEffects(doc->Selection->GetList());
    templ->ClearChildren();
    if (!step) return nullptr;
    EXPECT_EQ(step->GetCaption(), "Add Effect(s)");
    Run(step);
    Update();
    return dynamic_cast<TznEffectGroup*>(objects.begin()[0]->GetParentLink());
  }
  void Update() { doc->UpdateState(kUpdateAfterChange); }
  // A 10 x 10 square at (10, 0) in a group with a red outline 4 wide: the
  // outline (child 0); the group in Group.
  TznEffectObj* RedRingAroundSquare(TznEffectGroup*& group) {
    group = Wrap({AddSquare(10)}, {kEffectOutline});
    TznEffectObj* outline = EffectAt(group, 0);
    outline->GetEngine()->SetFloat(TGeoOutlineEffect::kSlotDistance, 4);
    outline->GetEngine()->SetFill(0x10FF0000);
    outline->GetEngine()->Invalidate();
    return outline;
  }
  // Effect drawn on white, 40 x 20 pixels of one unit each.
  static QImage DrawAtOnePixelAUnit(TznEffectObj& effect) {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    CreateDocumentLock();
    {
      const TRef<TMatrixObj> view = TMatrixObj::Create();
      TDrawSurface surface(&image, {0, 0, 40, 20}, nullptr, nullptr, view.get());
      effect.Draw(surface);
    }
    FreeDocumentLock();
    return image;
  }
  static TznEffectObj* EffectAt(TZnLink* group, int32_t index) { return AsEffectObj(group->GetChildObj(index)); }
  // Kinds of the group's children, 0 for a source.
  static std::vector<int32_t> Kinds(const TZnLink* group) {
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < group->GetChildCount(); ++i) {
      TznEffectObj* effect = AsEffectObj(group->GetChildObj(i));
      kinds.push_back(effect ? effect->GetEffectKind() : 0);
    }
    return kinds;
  }
};

TEST_F(EffectGroups, WrappingBuildsTheEffectsAroundTheSourceAsOneStep) {
  TznCurveObj* square = AddSquare();
  TznEffectGroup* group = Wrap({square}, {kEffectOutline, kEffectMultiInline});
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(page->GetChildCount(), 1);
  // Behind the source, the source, in front of it.
  EXPECT_EQ(Kinds(group), (std::vector<int32_t>{kEffectOutline, 0, kEffectMultiInline}));
  EXPECT_EQ(group->GetSourceCount(), 1);
  EXPECT_EQ(group->GetKindMask(), 1 | 1 << 1 | 1 << 5);
  EXPECT_EQ(group->GetObjKind(), 200);
  EXPECT_EQ(EffectAt(group, 0)->GetObjKind(), 210);
  // Size reference 10: the default outline lies 0.2 out.
  test::ExpectNear(EffectAt(group, 0)->GetDrawBounds(nullptr, 0), {-0.2f, -0.2f, 10.2f, 10.2f}, kGroupTol);
  EXPECT_FALSE(RectIsValid(EffectAt(group, 0)->GetBounds(nullptr)));
  // The group's curves carry the effects too (welding and cutting see them).
  EXPECT_EQ(group->GetCurves().size(), 1u + 1u + 2u);
  Undo();
  EXPECT_EQ(page->GetChildObj(0), square);
  Redo();
  EXPECT_EQ(square->GetParentLink(), group);
}

TEST_F(EffectGroups, ASourceChangeRebuildsTheEffects) {
  TznCurveObj* square = AddSquare();
  TznEffectGroup* group = Wrap({square}, {kEffectOutline});
  ASSERT_NE(group, nullptr);
  TznEffectObj* outline = EffectAt(group, 0);
  outline->GetEngine()->SetFloat(TGeoOutlineEffect::kSlotDistance, 1);
  outline->GetEngine()->Invalidate();
  test::ExpectNear(outline->GetDrawBounds(nullptr, 0), {-1, -1, 11, 11}, kGroupTol);
  // Twice as wide: the ring follows the new outline at the same distance.
  const TRef<IMatrix> wider = AffineToIMatrix({0, 0, 2, 0, 0, 1});
  square->ApplyTransform(wider.get(), 0);
  square->ChangeStatus({lsChangedGeo}, true, true);
  Update();
  test::ExpectNear(outline->GetDrawBounds(nullptr, 0), {-1, -1, 21, 11}, kGroupTol);
  EXPECT_EQ(outline->GetCommittedPlacement(), TAffineMatrix{});
}

TEST_F(EffectGroups, AUniformScaleOfTheGroupScalesTheDistances) {
  TznCurveObj* square = AddSquare();
  TznEffectGroup* group = Wrap({square}, {kEffectOutline});
  TznEffectObj* outline = EffectAt(group, 0);
  outline->GetEngine()->SetFloat(TGeoOutlineEffect::kSlotDistance, 1);
  outline->GetEngine()->Invalidate();
  const TRef<IMatrix> twice = AffineToIMatrix({0, 0, 2, 0, 0, 2});
  group->ApplyTransform(twice.get(), 0);
  // The placement follows at once; the rebuild keeps the look.
  test::ExpectNear(outline->GetDrawBounds(nullptr, 0), {-2, -2, 22, 22}, kGroupTol);
  group->ChangeStatus({lsInvalidGizmos}, true, true);
  Update();
  test::ExpectNear(outline->GetDrawBounds(nullptr, 0), {-2, -2, 22, 22}, kGroupTol);
  EXPECT_FLOAT_EQ(outline->GetEngine()->GetFloat(TGeoOutlineEffect::kSlotDistance), 2);
}

TEST_F(EffectGroups, InsertingReplacesAnEffectOfTheSameKindButFireStacks) {
  TznCurveObj* square = AddSquare();
  TznEffectGroup* group = Wrap({square}, {kEffectOutline});
  ASSERT_NE(group, nullptr);
  struct Case {
    int32_t Kind;
    std::vector<int32_t> After;
  };
  const Case cases[] = {
      {kEffectOutline, {kEffectOutline, 0}},
      {kEffectDropShadow, {kEffectDropShadow, kEffectOutline, 0}},
      {kEffectMultiInline, {kEffectDropShadow, kEffectOutline, 0, kEffectMultiInline}},
      {kEffectDropShadow, {kEffectDropShadow, kEffectOutline, 0, kEffectMultiInline}},
      // Fire burns behind the source.
      {kEffectFire, {kEffectFire, kEffectDropShadow, kEffectOutline, 0, kEffectMultiInline}},
      {kEffectFire, {kEffectFire, kEffectFire, kEffectDropShadow, kEffectOutline, 0, kEffectMultiInline}},
  };
  for (const Case& c : cases) {
    TRef<TZnUndo> step = group->MakeInsertEffectUndo(TznEffectObj::Create(c.Kind, nullptr).Detach());
    ASSERT_TRUE(step);
    EXPECT_EQ(step->GetCaption(), "Insert: " + EffectNameOfKind(c.Kind));
    Run(step);
    Update();
    EXPECT_EQ(Kinds(group), c.After) << c.Kind;
  }
  // The new drop shadow got the source and lies at the quarter offset.
  test::ExpectNear(EffectAt(group, group->IndexOfEffectKind(kEffectDropShadow))->GetDrawBounds(nullptr, 0),
             {2.5f, 2.5f, 12.5f, 12.5f}, kGroupTol);
  Undo();
  Undo();
  EXPECT_EQ(Kinds(group), (std::vector<int32_t>{kEffectDropShadow, kEffectOutline, 0, kEffectMultiInline}));
}

TEST_F(EffectGroups, WrappingAnEffectGroupReplacesItsEffectsOfTheSameKind) {
  TznCurveObj* square = AddSquare();
  TznEffectGroup* inner = Wrap({square}, {kEffectOutline, kEffectDropShadow});
  ASSERT_NE(inner, nullptr);
  TznEffectGroup* outer = Wrap({inner}, {kEffectOutline});
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(Kinds(outer), (std::vector<int32_t>{kEffectOutline, 0}));
  EXPECT_EQ(Kinds(inner), (std::vector<int32_t>{kEffectDropShadow, 0}));
}

TEST_F(EffectGroups, ACopyCarriesItsOwnEffects) {
  TznCurveObj* square = AddSquare();
  TznEffectGroup* group = Wrap({square}, {kEffectDropShadow});
  const TRef<TZnLink> copy = group->Clone();
  auto* twin = dynamic_cast<TznEffectGroup*>(copy.get());
  ASSERT_NE(twin, nullptr);
  ASSERT_EQ(Kinds(twin), Kinds(group));
  EXPECT_NE(EffectAt(twin, 0)->GetEngine(), EffectAt(group, 0)->GetEngine());
  page->AddChild(AddRef(copy.get()), -1, false);
  copy->ChangeStatus({lsAdded}, true, true);
  doc->UpdateState(kUpdateRebuild);
  test::ExpectNear(EffectAt(twin, 0)->GetDrawBounds(nullptr, 0), {2.5f, 2.5f, 12.5f, 12.5f}, kGroupTol);
  page->ExtractChild(page->GetChildCount() - 1);
}

TEST_F(EffectGroups, AnEffectOutsideAGroupIsInactive) {
  TRef<TznEffectObj> effect = TznEffectObj::Create(kEffectOutline, nullptr);
  page->AddChild(AddRef(effect.get()), -1, false);
  EXPECT_FALSE(effect->IsActive());
  EXPECT_EQ(effect->GetStateIndex(), 3);
  EXPECT_EQ(effect->HitTest(0, {0, 0}, 1), 0);
  EXPECT_TRUE(effect->SupportsEditMode(42));
  EXPECT_FALSE(effect->SupportsEditMode(2));
}

TEST_F(EffectGroups, TheRingIsDrawnAroundTheSourceAndHitThere) {
  TznEffectGroup* group = nullptr;
  TznEffectObj* outline = RedRingAroundSquare(group);
  const QImage image = DrawAtOnePixelAUnit(*outline);
  // The ring reaches 4 beyond the square at x 10 .. 20; the rest is white.
  EXPECT_EQ(image.pixel(8, 5), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(22, 5), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(2, 5), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(30, 5), 0xFFFFFFFFu);
  EXPECT_EQ(outline->HitTest(0, {8, 5}, 0.2f), 1);
  EXPECT_EQ(outline->HitTest(0, {2, 5}, 0.2f), 0);
}

TEST_F(EffectGroups, ASoftShadowLiesUnderTheSourceAndFollowsIt) {
  TznCurveObj* square = AddSquare(10);
  TznEffectGroup* group = Wrap({square}, {kEffectSoftShadow});
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Kinds(group), (std::vector<int32_t>{kEffectSoftShadow, 0}));
  TznEffectObj* shadow = EffectAt(group, 0);
  // Size reference 10: the shadow lies 0.5 right and down, in a margin.
  const TRect2D bounds = shadow->GetDrawBounds(nullptr, 0);
  EXPECT_LT(bounds.Left, 10);
  EXPECT_GT(bounds.Right, 20.5f);
  const auto draw = [&] {
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    CreateDocumentLock();
    {
      const TRef<IMatrix> view = AffineToIMatrix({0, 0, 10, 0, 0, 10});
      TDrawSurface surface(&image, {0, 0, 300, 200}, nullptr, nullptr, view.get());
      shadow->Draw(surface);
    }
    FreeDocumentLock();
    return image;
  };
  const QImage first = draw();
  // At the offset beyond the square's right edge, a quarter-strength black.
  EXPECT_NEAR(qRed(first.pixel(203, 50)), 191, 3);
  EXPECT_EQ(first.pixel(90, 50), 0xFFFFFFFFu);
  EXPECT_EQ(first.pixel(250, 50), 0xFFFFFFFFu);
  // Twice as wide: the shadow follows.
  const TRef<IMatrix> wider = AffineToIMatrix({-10, 0, 2, 0, 0, 1});
  square->ApplyTransform(wider.get(), 0);
  square->ChangeStatus({lsChangedGeo}, true, true);
  Update();
  EXPECT_GT(shadow->GetDrawBounds(nullptr, 0).Right, 30.5f);
  const QImage second = draw();
  EXPECT_NEAR(qRed(second.pixel(250, 50)), 191, 3);
  EXPECT_EQ(second.pixel(90, 50), 0xFFFFFFFFu);
}

// Glow and soft shadow around a square with an outline ring: they take
// in the ring, and follow it when the ring's width is changed.
TEST_F(EffectGroups, RasterEffectsTakeInTheOutlineRingAndFollowItsChanges) {
  for (const int32_t kind : {kEffectGlow, kEffectSoftShadow}) {
    SCOPED_TRACE(kind);
    TznCurveObj* square = AddSquare(10);
    TznEffectGroup* group = Wrap({square}, {kEffectOutline, kind});
    ASSERT_NE(group, nullptr);
    TznEffectObj* outline = nullptr;
    TznEffectObj* raster = nullptr;
    for (int32_t i = 0; i < group->GetChildCount(); ++i)
      if (TznEffectObj* effect = EffectAt(group, i))
        (effect->GetEffectKind() == kEffectOutline ? outline : raster) = effect;
    ASSERT_TRUE(outline && raster);
    const float plainRight = raster->GetDrawBounds(nullptr, 0).Right;
    // A ring 4 wide through the property, as the property bar sets it.
    outline->BeginPreview();
    ASSERT_TRUE(outline->SetPropData(std::make_unique<TDataFloat>(kPropFxDistance, 4.0f).get()));
    outline->CommitPreview();
    outline->EndPreview();
    // The raster effect's frame and picture grew with the ring at once.
    EXPECT_GT(raster->GetDrawBounds(nullptr, 0).Right, plainRight + 3.5f);
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    CreateDocumentLock();
    {
      const TRef<IMatrix> view = AffineToIMatrix({0, 0, 10, 0, 0, 10});
      TDrawSurface surface(&image, {0, 0, 400, 200}, nullptr, nullptr, view.get());
      raster->Draw(surface);
    }
    FreeDocumentLock();
    // Just outside the ring (x 24 .. 25) the raster effect shows.
    EXPECT_NE(image.pixel(245, 50), 0xFFFFFFFFu);
  }
}

// The raster effects are built on the sources' outline with the vector
// effects' curves: a change of the sources or of a vector effect hands them
// a new outline and a new raster; a pass that changed nothing keeps both.
TEST_F(EffectGroups, RasterEffectsTakeTheVectorEffectsInTheirSourceAndRebuildOnlyOnChange) {
  TznCurveObj* square = AddSquare(10);
  TznEffectGroup* group = Wrap({square}, {kEffectOutline, kEffectSoftShadow});
  ASSERT_NE(group, nullptr);
  TznEffectObj* outline = EffectAt(group, group->IndexOfEffectKind(kEffectOutline));
  auto* shadow = dynamic_cast<TGeoSoftShadowEffect*>(EffectAt(group, group->IndexOfEffectKind(kEffectSoftShadow))
                                                         ->GetEngine());
  ASSERT_TRUE(outline && shadow);
  const auto ringOf = [&](float distance) {
    outline->BeginPreview();
    ASSERT_TRUE(outline->SetPropData(std::make_unique<TDataFloat>(kPropFxDistance, distance).get()));
    outline->CommitPreview();
    outline->EndPreview();
  };
  ringOf(2);
  test::ExpectNear(shadow->GetSource()->GetBounds(), {8, -2, 22, 12}, kGroupTol);
  const TRef<TEffectRaster> built = shadow->GetRaster(TAffineMatrix{});
  ASSERT_TRUE(built);

  // Nothing changed: the same outline and the same raster.
  const TCompoundGeo* source = shadow->GetSource();
  group->UpdateEffects();
  Update();
  EXPECT_EQ(shadow->GetSource(), source);
  EXPECT_EQ(shadow->GetRaster(TAffineMatrix{}), built);

  // A wider ring, then a moved square: each time a new outline and raster.
  ringOf(3);
  test::ExpectNear(shadow->GetSource()->GetBounds(), {7, -3, 23, 13}, kGroupTol);
  const TRef<TEffectRaster> wider = shadow->GetRaster(TAffineMatrix{});
  EXPECT_NE(wider, built);
  const TRef<IMatrix> right = AffineToIMatrix({5, 0, 1, 0, 0, 1});
  square->ApplyTransform(right.get(), 0);
  square->ChangeStatus({lsChangedGeo}, true, true);
  Update();
  test::ExpectNear(shadow->GetSource()->GetBounds(), {12, -3, 28, 13}, kGroupTol);
  EXPECT_NE(shadow->GetRaster(TAffineMatrix{}), wider);
}

// A move of the whole group keeps the built effects and moves their
// placements; a ring changed afterwards is built where the ring was, and
// the raster effect takes it and the sources where they are now.
TEST_F(EffectGroups, AfterAKeptMoveTheRasterTakesTheRingAndTheSourcesWhereTheyAreNow) {
  TznEffectGroup* group = Wrap({AddSquare(10)}, {kEffectOutline, kEffectSoftShadow});
  ASSERT_NE(group, nullptr);
  TznEffectObj* outline = EffectAt(group, group->IndexOfEffectKind(kEffectOutline));
  const TGeoEffect* shadow = EffectAt(group, group->IndexOfEffectKind(kEffectSoftShadow))->GetEngine();
  const auto ringOf = [&](float distance) {
    outline->BeginPreview();
    ASSERT_TRUE(outline->SetPropData(std::make_unique<TDataFloat>(kPropFxDistance, distance).get()));
    outline->CommitPreview();
    outline->EndPreview();
    Update();
  };
  ringOf(2);
  const TRef<IMatrix> down = AffineToIMatrix({5, 20, 1, 0, 0, 1});
  group->BeginPreview();
  group->ApplyTransform(down.get(), 0);
  group->CommitPreview();
  group->EndPreview();
  Update();
  ASSERT_EQ(outline->GetCommittedPlacement(), (TAffineMatrix{5, 20, 1, 0, 0, 1})) << "the move was not kept";
  ringOf(3);
  const TCompoundGeo* source = shadow->GetSource();
  ASSERT_NE(source, nullptr);
  test::ExpectNear(source->GetBounds(), {12, 17, 28, 33}, kGroupTol);
  // The ring and the square, in this order.
  ASSERT_EQ(source->GetCount(), 2);
  test::ExpectNear(source->GetCurve(0)->GetBounds(), {12, 17, 28, 33}, kGroupTol);
  test::ExpectNear(source->GetCurve(1)->GetBounds(), {15, 20, 25, 30}, kGroupTol);
}

// A preview that changes an effect's parameters, not its placement, still
// reports a new shape, so that the view redraws and the step rebuilds.
TEST_F(EffectGroups, AParameterPreviewCountsAsANewShape) {
  TznEffectGroup* group = nullptr;
  TznEffectObj* outline = RedRingAroundSquare(group);
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change);
    Update();
    outline->BeginPreview();
    if (change) {
      ASSERT_TRUE(outline->SetPropData(std::make_unique<TDataFloat>(kPropFxDistance, 6.0f).get()));
    }
    outline->PreviewUpdated(false);
    EXPECT_EQ(outline->HasStatus(lsChangedGeo, false), change);
    EXPECT_EQ(outline->HasStatus(lsChangedDrw, false), change);
    outline->EndPreview();
  }
}

// A shading with an outline band hands the grown outline, in the band's
// colour, to welding and cutting; its vector flag or a band of no width
// hands nothing.
TEST_F(EffectGroups, AShadedOutlineBandIsArtworkUnlessFlaggedOtherwise) {
  TznCurveObj* square = AddSquare(10);
  TznEffectGroup* group = Wrap({square}, {kEffectShading});
  TznEffectObj* shading = EffectAt(group, 1);
  ASSERT_EQ(shading->GetEffectKind(), kEffectShading);
  TGeoEffect& engine = *shading->GetEngine();
  struct TCase {
    float Band;
    bool Flag;
    size_t Curves;
  };
  for (const TCase& c : {TCase{2, false, 1}, TCase{2, true, 0}, TCase{0, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "band " << c.Band << " flag " << c.Flag);
    engine.SetFloat(TGeoTintMapEffect::kSlotOutline, c.Band);
    engine.SetBool(TGeoTintMapEffect::kSlotVectorFlag, c.Flag);
    engine.SetInt(TGeoTintMapEffect::kSlotBandColor, 0x10FF8000);
    engine.Invalidate();
    EXPECT_EQ(shading->GetCurveCaps(), c.Flag ? 0u : 7u);
    const TGeoCurveList curves = shading->GetCurves();
    ASSERT_EQ(curves.size(), c.Curves);
    if (curves.empty()) continue;
    EXPECT_EQ(curves[0]->Color, 0x10FF8000u);
    test::ExpectNear(curves[0]->GetBounds(), {8, -2, 22, 12}, kGroupTol);
  }
}

// A shading's bump texture picked from the texture catalogue joins the
// document as the effect takes it, counted as used, and leaves the
// effect's text by its catalogue id.
TEST_F(EffectGroups, ACataloguedBumpTextureJoinsTheDocumentWhenTheShadingTakesIt) {
  constexpr int32_t kStone = 0x10;
  TTempFolder folder;
  WriteCataloguedTexture(folder / "stone.texture", kStone);
  const auto catalogue = MakeRef<TGlobalTexture32Server>();
  catalogue->AddExtraFolder(folder.Path());
  GlobalServerRegistry()->AddServer(TRef<IGlobalServer>(catalogue));
  auto* textures = dynamic_cast<TLocalTexture32Server*>(doc->DocServer->AddLocalServer(kTextureServerID));
  ASSERT_NE(textures, nullptr);
  textures->Activate();

  TznEffectGroup* group = Wrap({AddSquare(10)}, {kEffectShading});
  TznEffectObj* shading = EffectAt(group, group->IndexOfEffectKind(kEffectShading));
  const auto* engine = dynamic_cast<TGeoTintMapEffect*>(shading->GetEngine());
  ASSERT_TRUE(engine);
  constexpr int32_t kBumpOnProp = 20040, kBumpTextureProp = 20041;
  ASSERT_TRUE(shading->SetPropData(std::make_unique<TDataBool>(kBumpOnProp, true).get()));
  ASSERT_TRUE(shading->SetPropData(std::make_unique<TDataInt>(kBumpTextureProp, kStone).get()));

  const int32_t ref = engine->GetInt(TGeoTintMapEffect::kSlotBumpTexture);
  EXPECT_EQ(ref & ~kFillIndexMask, kTextureFillRef) << "a texture of the document";
  const TStoredTexture32* stone = textures->GetTexture(ref & kFillIndexMask);
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone->Texture()->GetID(), kStone);
  EXPECT_EQ(stone->UsageCount, 1);
  EXPECT_EQ(engine->MakeSaveParams()->GetInt(TGeoTintMapEffect::kSlotBumpTexture), kStone);
  // Taking the same texture again neither adds nor counts it twice.
  ASSERT_TRUE(shading->SetPropData(std::make_unique<TDataInt>(kBumpTextureProp, kStone).get()));
  EXPECT_EQ(textures->GetCount(), 1);
  EXPECT_EQ(stone->UsageCount, 1);
}

// The view switches: hidden effects are neither drawn nor picked, locked
// ones are drawn but not picked; the source under them is picked always.
TEST_F(EffectGroups, HiddenOrLockedEffectsAreNotPickedButTheirSourceIs) {
  TznEffectGroup* group = nullptr;
  TznEffectObj* outline = RedRingAroundSquare(group);
  const TAppDrawOptions before = GetAppDrawOptions();
  struct TCase {
    bool Show, Lock, Drawn, Picked;
  };
  for (const TCase& c : {TCase{true, false, true, true}, TCase{true, true, true, false},
                         TCase{false, false, false, false}, TCase{false, true, false, false}}) {
    SCOPED_TRACE(testing::Message() << "show " << c.Show << " lock " << c.Lock);
    TAppDrawOptions options = before;
    options.ShowEffects = c.Show;
    options.LockEffects = c.Lock;
    SetAppDrawOptions(options);
    EXPECT_EQ(DrawAtOnePixelAUnit(*outline).pixel(8, 5) == 0xFFFF0000u, c.Drawn);
    // On the ring the outline (child 0); inside the square the source.
    EXPECT_EQ(group->HitTestChildren({8, 5}, 0.2f), c.Picked ? 0 : -1);
    EXPECT_EQ(group->HitTestChildren({15, 5}, 0.2f), 1);
  }
  SetAppDrawOptions(before);
}

// The clean-up switch is a property of the group; switching it rebuilds
// the effects on the sources as they now are to be taken.
TEST_F(EffectGroups, TheCleanUpSwitchRebuildsTheEffects) {
  TznCurveObj* square = AddSquare(10);
  TznEffectGroup* group = Wrap({square}, {kEffectOutline});
  TznEffectObj* outline = EffectAt(group, 0);
  const TCompoundGeo* plain = outline->GetEngine()->GetSource();
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(group->CleansSources());
  const TDataBool on(kPropCleanUpSources, true);
  group->BeginPreview();
  ASSERT_TRUE(group->ExecutePropAction(kPropCleanUpSources));
  ASSERT_TRUE(group->SetPropData(&on));
  group->CommitPreview();
  group->EndPreview();
  Update();
  EXPECT_TRUE(group->CleansSources());
  TDataList list;
  group->GetPropList(list, 0);
  bool published = false;
  ASSERT_NE(list.Find(kPropCleanUpSources), nullptr);
  EXPECT_TRUE(list.Find(kPropCleanUpSources)->GetBool(published) && published);
  EXPECT_NE(outline->GetEngine()->GetSource(), plain) << "the outline was not rebuilt";
  // The cleaned square is still the square: the ring keeps its place.
  test::ExpectNear(outline->GetDrawBounds(nullptr, 0), {9.8f, -0.2f, 20.2f, 10.2f}, kGroupTol);
}

// Cleaning the sources: an open line becomes a closed band of no area
// marked to grow on both sides; overlapping contours of one outline are
// resolved as they are filled.
TEST_F(EffectGroups, CleaningMakesBandsOfLinesAndMergesOverlaps) {
  auto source = TCompoundGeo::Create();
  TGeoCurvePtr line = TGeoCurve::Create();
  line->BeginUpdate(0.0001f);
  line->AddPoint({0, 5});
  line->AddPoint({20, 5});
  line->EndContour(false);
  line->EndUpdate();
  line->Closed = false;
  line->Color = 0x10123456;
  source->Add(std::move(line));
  TGeoCurvePtr overlap = TGeoCurve::Create();
  overlap->BeginUpdate(0.0001f);
  overlap->AddRect({0, 10, 10, 20});
  overlap->AddRect({5, 10, 15, 20});
  overlap->EndUpdate();
  source->Add(std::move(overlap));

  const TRef<TCompoundGeo> clean = PrepareSource(*source);
  ASSERT_TRUE(clean);
  ASSERT_EQ(clean->GetCount(), 2);
  const TGeoCurve& band = *clean->GetCurve(0);
  EXPECT_TRUE(band.DoubledBack);
  EXPECT_TRUE(band.Closed);
  EXPECT_FALSE(band.Filled);
  EXPECT_EQ(band.Color, 0x10123456u);
  test::ExpectNear(band.GetBounds(), {0, 5, 20, 5}, kGroupTol);
  // Filled even-odd, the overlap of the two squares is empty: cleaned, it
  // is cut out, leaving the two ends (the raw contours add up to 200).
  const TGeoCurve& merged = *clean->GetCurve(1);
  EXPECT_EQ(merged.GetContourCount(), 2);
  EXPECT_NEAR(std::fabs(merged.GetArea()), 100, 0.5f);
}

}  // namespace
}  // namespace zn::test
