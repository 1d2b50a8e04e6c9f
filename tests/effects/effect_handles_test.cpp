// The handles of the effects on the page: which handle lies under the
// pointer, what a drag of it does to the effect's parameters, the drag layer
// that previews it, Escape, the hover feedback in the document's unit, and
// the one undo step a finished drag gives through the document.
#include <gtest/gtest.h>

#include <cmath>

#include "app/selection/selection_fixture.h"
#include "document/curve_object/curve_obj_fakes.h"
#include "document/edit/edit_fakes.h"
#include "effect_test_support.h"
#include "effects/engine/effect_record.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/effect_obj.h"
#include "effects/raster/light_dir.h"
#include "effects/raster/shading_effect.h"
#include "effects/raster/soft_shadow_effect.h"
#include "effects/vector/block_shadow_effect.h"
#include "effects/vector/outline_effect.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// Source 100 x 50 (size reference 50), placed 10 right and 20 down; the
// fake view maps one document unit to one pixel and the pointer's scale is
// a tenth of a unit, so handles are grabbed within 0.8 units.
constexpr float kScale = 0.1f;
const TAffineMatrix kPlaced{10, 20, 1, 0, 0, 1};

TRef<TGeoEffect> PlacedEngine(int32_t kind) {
  TRef<TGeoEffect> engine = CreateEffectEngine(kind, test::RectSource({{0, 0, 100, 50}}));
  engine->Placement = kPlaced;
  return engine;
}

struct THandleDrag {
  const char* Name;
  int32_t Kind;
  TPoint2D Press;
  int32_t Handle;
  TPoint2D To;
  uint8_t Shift;
  // The dragged block's slots afterwards: slot, value.
  std::vector<std::pair<int32_t, float>> Floats;
  std::vector<std::pair<int32_t, int32_t>> Ints = {};
};

int32_t PackedLight(float x, float y) {
  const TLightDir light = PointToLightDir(x, y);
  return PackLightDir(light.Azimuth, light.Elevation);
}

std::vector<THandleDrag> HandleDrags() {
  using O = TGeoOutlineEffect;
  using B = TGeoBlockShadowEffect;
  using S = TGeoSoftShadowEffect;
  using T = TGeoTintMapEffect;
  return {
      // Outline 1 around the source: its handle at (60, 19), the inset
      // handle (inset 0) on the source's top edge at (60, 20).
      {"outline handle up", kEffectOutline, {60, 19}, 1, {60, 15}, 0, {{O::kSlotDistance, 5}, {O::kSlotInset, 0}}},
      {"outline keeps its ring with shift", kEffectOutline, {60, 19}, 1, {60, 15}, 1,
       {{O::kSlotDistance, 5}, {O::kSlotInset, 4}}},
      {"outline back near zero is zero", kEffectOutline, {60, 19}, 1, {60, 19.9f}, 0, {{O::kSlotDistance, 0}}},
      {"inset handle up", kEffectOutline, {60, 20}, 2, {60, 19.5f}, 0, {{O::kSlotInset, 0.5f}, {O::kSlotDistance, 1}}},
      {"outline frame right edge", kEffectOutline, {111, 45}, 11, {113, 45}, 0, {{O::kSlotDistance, 3}}},
      {"outline frame bottom-right corner", kEffectOutline, {111, 71}, 16, {112, 75}, 0, {{O::kSlotDistance, 5}}},
      {"inset frame right edge", kEffectOutline, {110, 45}, 21, {112, 45}, 0, {{O::kSlotInset, 2}}},
      // Block shadow: outline 1, gap 0.5, far end 13 (0.25 of the grown
      // source's size reference 52) down and right at full size.
      {"block gap handle up", kEffectBlockShadow, {60, 19.5f}, 2, {60, 17.5f}, 0, {{B::kSlotGap, 2.5f}}},
      {"block offset handle", kEffectBlockShadow, {73, 58}, 3, {78.2f, 55.4f}, 0,
       {{B::kSlotHorzOffset, 0.35f}, {B::kSlotVertOffset, 0.2f}}},
      {"block outline frame", kEffectBlockShadow, {111, 30}, 11, {114, 30}, 0, {{B::kSlotDistance, 4}}},
      {"block far edge moves the offset across", kEffectBlockShadow, {124, 50}, 21, {129.2f, 60}, 0,
       {{B::kSlotHorzOffset, 0.35f}, {B::kSlotVertOffset, 0.25f}}},
      {"block far corner halves the far end", kEffectBlockShadow, {124, 84}, 26, {98.5f, 71}, 0,
       {{B::kSlotFarScale, 0.5f}}},
      {"block far corner stops at full size", kEffectBlockShadow, {124, 84}, 26, {200, 120}, 0,
       {{B::kSlotFarScale, 1}}},
      {"block far corner stops short of the centre", kEffectBlockShadow, {124, 84}, 26, {40, 40}, 0,
       {{B::kSlotFarScale, 0.05f}}},
      // Drop shadow: the source moved 12.5 both ways (0.25 of 50).
      {"drop offset handle", kEffectDropShadow, {72.5f, 57.5f}, 3, {77.5f, 62.5f}, 0,
       {{B::kSlotHorzOffset, 0.35f}, {B::kSlotVertOffset, 0.35f}}},
      {"drop frame top edge moves down only", kEffectDropShadow, {40, 32.5f}, 10, {45, 37.5f}, 0,
       {{B::kSlotHorzOffset, 0.25f}, {B::kSlotVertOffset, 0.35f}}},
      // Soft shadow: offset 2.5 both ways, softness rectangle 3 around the
      // source and moved with it.
      {"soft shadow offset snaps back onto the centre", kEffectSoftShadow, {62.5f, 47.5f}, 3, {67.5f, 45.1f}, 0,
       {{S::kSlotOffsetX, 0.15f}, {S::kSlotOffsetY, 0}}},
      {"soft shadow frame edge drags the offset", kEffectSoftShadow, {115.5f, 47.5f}, 11, {120.5f, 47.5f}, 0,
       {{S::kSlotOffsetX, 0.15f}, {S::kSlotOffsetY, 0.05f}}},
      {"soft shadow corner drags the softness", kEffectSoftShadow, {115.5f, 75.5f}, 16, {118.5f, 76.5f}, 0,
       {{S::kSlotSoftness, 0.3f}}},
      // Shading: no outline or inset (handles 1 at (60, 20), 2 two units to
      // its right), both lights grazing from the right at (160, 45).
      {"shading outline handle up", kEffectShading, {60, 20}, 1, {60, 17}, 0, {{T::kSlotOutline, 3}}},
      {"shading inset handle down", kEffectShading, {62, 20}, 2, {62, 22}, 0, {{T::kSlotInset, 2}}},
      {"shading light below the centre", kEffectShading, {160, 45}, 3, {60, 95}, 0, {},
       {{T::kSlotLight1, PackedLight(0, 0.5f)}}},
      {"shading light straight above", kEffectShading, {160, 45}, 3, {60, 45}, 0, {},
       {{T::kSlotLight1, PackedLight(0, 0)}}},
  };
}

TEST(EffectHandles, APressOnAHandleDragsItsParameters) {
  for (const THandleDrag& c : HandleDrags()) {
    SCOPED_TRACE(c.Name);
    const TRef<TGeoEffect> engine = PlacedEngine(c.Kind);
    EXPECT_EQ(engine->HitTestHandle(c.Press, kScale), c.Handle);
    auto window = MakeRef<TFakeWindow>();
    auto mode = MakeRef<TFakeMode>(window.get());
    const std::vector<int32_t> before = engine->GetParams().Slots;
    ASSERT_TRUE(engine->BeginDrag(mode.get(), Mouse(c.Press.X, c.Press.Y, 0, kScale)));
    TMouseData to = Mouse(c.To.X, c.To.Y, 10, kScale);
    to.Shift = c.Shift;
    engine->DragTo(to);
    const TParamObj* dragged = engine->GetDragParams();
    ASSERT_NE(dragged, nullptr);
    for (const auto& [slot, value] : c.Floats) EXPECT_NEAR(dragged->GetFloat(slot), value, 1e-3f) << "slot " << slot;
    for (const auto& [slot, value] : c.Ints) EXPECT_EQ(dragged->GetInt(slot), value) << "slot " << slot;
    // The committed parameters wait for the undo step.
    EXPECT_EQ(engine->GetParams().Slots, before);
    std::unique_ptr<TParamChanges> changes;
    const uint8_t result = engine->EndDrag(to, changes);
    EXPECT_FALSE(engine->IsDragging());
    EXPECT_EQ(result != 0, changes != nullptr);
    EXPECT_EQ(engine->GetParams().Slots, before);
  }
}

TEST(EffectHandles, HandlesFollowAScaledOrTurnedPlacement) {
  struct TPlaced {
    const char* Name;
    TAffineMatrix Placement;
    TPoint2D Handle;  // the outline handle in the document
    TPoint2D To;      // 4 units outwards in local terms
  };
  const TPlaced cases[] = {
      {"twice the size", {10, 20, 2, 0, 0, 2}, {110, 18}, {110, 10}},
      {"a quarter turn", {0, 0, 0, 1, -1, 0}, {1, 50}, {5, 50}},
  };
  for (const TPlaced& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRef<TGeoEffect> engine = CreateEffectEngine(kEffectOutline, test::RectSource({{0, 0, 100, 50}}));
    engine->Placement = c.Placement;
    ASSERT_EQ(engine->HitTestHandle(c.Handle, kScale), 1);
    auto window = MakeRef<TFakeWindow>();
    auto mode = MakeRef<TFakeMode>(window.get());
    ASSERT_TRUE(engine->BeginDrag(mode.get(), Mouse(c.Handle.X, c.Handle.Y, 0, kScale)));
    engine->DragTo(Mouse(c.To.X, c.To.Y, 10, kScale));
    EXPECT_NEAR(engine->GetDragParams()->GetFloat(TGeoOutlineEffect::kSlotDistance), 5, 1e-3f);
  }
}

TEST(EffectHandles, PointsOffTheHandlesHitNothing) {
  for (const int32_t kind : {kEffectOutline, kEffectBlockShadow, kEffectDropShadow, kEffectMultiOutline,
                             kEffectSoftShadow, kEffectShading}) {
    SCOPED_TRACE(kind);
    const TRef<TGeoEffect> engine = PlacedEngine(kind);
    // Inside the source, and far away.
    EXPECT_EQ(engine->HitTestHandle({35, 35}, kScale), -1);
    EXPECT_EQ(engine->HitTestHandle({500, 500}, kScale), -1);
    auto window = MakeRef<TFakeWindow>();
    auto mode = MakeRef<TFakeMode>(window.get());
    EXPECT_FALSE(engine->BeginDrag(mode.get(), Mouse(500, 500, 0, kScale)));
    EXPECT_FALSE(engine->DragTo(Mouse(510, 500, 10, kScale)));
  }
  // An engine without a source has no handles.
  const TRef<TGeoEffect> bare = CreateEffectEngine(kEffectOutline, nullptr);
  EXPECT_EQ(bare->HitTestHandle({0, 0}, kScale), -1);
}

TEST(EffectHandles, HoverShowsTheHandleWithItsCaptionAndBalloon) {
  const TRef<IMatrix> view = TMatrixObj::Create();
  const TRect client{0, 0, 400, 300};
  struct THover {
    int32_t Kind;
    TPoint2D At;
    int16_t Cursor;
    std::string CaptionStart;
    bool Balloon;
  };
  const THover hovers[] = {
      {kEffectOutline, {60, 19}, -2, "Outline: ", true},
      {kEffectOutline, {111, 45}, -9, "Outline: ", true},
      {kEffectBlockShadow, {124, 84}, -8, "Scale: 100.00%", true},
      {kEffectDropShadow, {72.5f, 57.5f}, -22, "Offset: ", true},
      {kEffectSoftShadow, {115.5f, 75.5f}, -8, "Blur radius", false},
      {kEffectShading, {160, 45}, -22, "Light src Pos", true},
  };
  for (const THover& h : hovers) {
    SCOPED_TRACE(h.CaptionStart);
    const TRef<TGeoEffect> engine = PlacedEngine(h.Kind);
    const TMouseData at = Mouse(h.At.X, h.At.Y, 0, kScale);
    std::unique_ptr<TFocusInfo> info = engine->GetFocusInfo(at, *view);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Cursor, h.Cursor);
    EXPECT_EQ(info->Kind, 4);
    EXPECT_EQ(info->Hint.rfind(h.CaptionStart, 0), 0u) << info->Hint;
    ASSERT_NE(info->Layer, nullptr);
    EXPECT_EQ(info->Layer->LayerID, kEffectHoverLayer);
    EXPECT_EQ(engine->GetHintLayer(client, at, *view) != nullptr, h.Balloon);
  }
  // The outline's caption gives the distance and its share of the size
  // reference.
  const TRef<TGeoEffect> outline = PlacedEngine(kEffectOutline);
  const std::unique_ptr<TFocusInfo> info = outline->GetFocusInfo(Mouse(60, 19, 0, kScale), *view);
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->Hint.find(", (2.00%)"), std::string::npos) << info->Hint;
}

TEST(EffectHandles, OverWhatTheEffectDrawsThePointerShowsTheEffect) {
  const TRef<IMatrix> view = TMatrixObj::Create();
  // The outline's ring, half a unit from its frames: away from them at a
  // close zoom.
  const TRef<TGeoEffect> outline = PlacedEngine(kEffectOutline);
  std::unique_ptr<TFocusInfo> info = outline->GetFocusInfo(Mouse(9.5f, 45, 0, 0.01f), *view);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Cursor, kEffectBodyCursor);
  EXPECT_EQ(info->Layer, nullptr);
  EXPECT_EQ(outline->GetFocusInfo(Mouse(300, 300, 0, kScale), *view), nullptr);
  // A built soft shadow: over it, even on the offset handle, the cursor
  // shows the shadow; the handle keeps its highlight.
  const TRef<TGeoEffect> engine = PlacedEngine(kEffectSoftShadow);
  auto* shadow = dynamic_cast<TGeoSoftShadowEffect*>(engine.get());
  ASSERT_TRUE(shadow && shadow->GetRaster(kPlaced));
  info = shadow->GetFocusInfo(Mouse(40, 40, 0, kScale), *view);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Cursor, kEffectBodyCursor);
  info = shadow->GetFocusInfo(Mouse(62.5f, 47.5f, 0, kScale), *view);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Cursor, kEffectBodyCursor);
  EXPECT_NE(info->Layer, nullptr);
  EXPECT_EQ(shadow->GetFocusInfo(Mouse(300, 300, 0, kScale), *view), nullptr);
  // Nothing is reported while a drag runs.
  auto window = MakeRef<TFakeWindow>();
  auto mode = MakeRef<TFakeMode>(window.get());
  ASSERT_TRUE(shadow->BeginDrag(mode.get(), Mouse(62.5f, 47.5f, 0, kScale)));
  EXPECT_EQ(shadow->GetFocusInfo(Mouse(40, 40, 0, kScale), *view), nullptr);
}

TEST(EffectHandles, OverlaysShowTheHandlesAndAreRemovedAgain) {
  const TRef<IMatrix> view = TMatrixObj::Create();
  for (int32_t kind = kEffectOutline; kind <= kEffectReflection; ++kind) {
    SCOPED_TRACE(kind);
    const TRef<TGeoEffect> engine = PlacedEngine(kind);
    auto window = MakeRef<TFakeWindow>();
    const auto callback = TEditLayerCallback::Bind<&TFakeWindow::SetLayer>(window.get());
    engine->BuildOverlays(callback, *view);
    EXPECT_TRUE(window->Layers.count(kEffectHandleLayer));
    engine->ClearOverlays(callback);
    EXPECT_TRUE(window->Layers.empty());
  }
}

class EffectHandleSteps : public test::SelectionFixture {
 protected:
  // A 10 x 10 square wrapped in an effect group with an outline (size
  // reference 10, outline 0.2); the effect object.
  TznEffectObj* WrappedOutline() {
    TznCurveObj* square = NewCurveObject(test::Squares(1, nullptr)).Detach();
    page->AddChild(square, -1, false);
    Select({square});
    const auto templ = MakeRef<TznEffectGroup>();
    templ->AddChild(TznEffectObj::Create(kEffectOutline, nullptr).Detach(), -1, false);
    Run(templ->AddEffects(doc->Selection->GetList()));
    templ->ClearChildren();
    doc->UpdateState(kUpdateAfterChange);
    return AsEffectObj(square->GetParentLink()->GetChildObj(0));
  }
  float Outline(TznEffectObj* effect) const {
    return effect->GetEngine()->GetFloat(TGeoOutlineEffect::kSlotDistance);
  }
  TRef<TFakeWindow> window = MakeRef<TFakeWindow>();
  TRef<TFakeMode> mode = MakeRef<TFakeMode>(window.get());
};

TEST_F(EffectHandleSteps, AFinishedDragIsOneUndoStep) {
  TznEffectObj* effect = WrappedOutline();
  ASSERT_NE(effect, nullptr);
  ASSERT_NEAR(Outline(effect), 0.2f, 1e-4f);
  mode->ModeID = 3;
  // The outline handle sits on the middle of the grown top edge.
  ASSERT_TRUE(effect->MouseDown(mode.get(), 0, Mouse(5, -0.2f, 0, 0.01f), 0));
  effect->MouseMove(Mouse(5, -1.2f, 10, 0.01f), 0);
  TRef<TZnUndo> step;
  EXPECT_EQ(effect->MouseUp(Mouse(5, -2.2f, 20, 0.01f), step), kEffectDragChanged);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), kNodeEditEffectCaption);
  EXPECT_NEAR(Outline(effect), 0.2f, 1e-4f);
  Run(step);
  EXPECT_NEAR(Outline(effect), 2.2f, 1e-4f);
  EXPECT_NEAR(effect->GetDrawBounds(nullptr, 0).Left, -2.2f, 0.05f);
  Undo();
  EXPECT_NEAR(Outline(effect), 0.2f, 1e-4f);
  EXPECT_NEAR(effect->GetDrawBounds(nullptr, 0).Left, -0.2f, 0.05f);
  Redo();
  EXPECT_NEAR(Outline(effect), 2.2f, 1e-4f);
  // A click that does not move gives no step.
  ASSERT_TRUE(effect->MouseDown(mode.get(), 0, Mouse(5, -2.2f, 30, 0.01f), 0));
  EXPECT_EQ(effect->MouseUp(Mouse(5, -2.2f, 40, 0.01f), step), 0);
  EXPECT_FALSE(step);
}

TEST_F(EffectHandleSteps, ADragPreviewsOnTheDragLayerAndEscapeRestores) {
  TznEffectObj* effect = WrappedOutline();
  ASSERT_NE(effect, nullptr);
  const auto show = TEditLayerCallback::Bind<&TFakeWindow::SetLayer>(window.get());
  effect->ExecuteEditCommand(3, 0, mode.get(), 0, show);
  EXPECT_TRUE(window->Layers.count(kEffectHandleLayer));
  ASSERT_TRUE(effect->MouseDown(mode.get(), 0, Mouse(5, -0.2f, 0, 0.01f), 0));
  effect->MouseMove(Mouse(5, -3.2f, 10, 0.01f), 0);
  // The drag layer shows the new frame in place of the handles; the effect
  // itself keeps its outline.
  EXPECT_TRUE(window->Layers.count(kEffectDragLayer));
  EXPECT_FALSE(window->Layers.count(kEffectHandleLayer));
  EXPECT_NEAR(effect->GetEngine()->GetDragParams()->GetFloat(TGeoOutlineEffect::kSlotDistance), 3.2f, 1e-4f);
  EXPECT_NEAR(Outline(effect), 0.2f, 1e-4f);
  EXPECT_TRUE(effect->CancelMouseDrag());
  EXPECT_FALSE(window->Layers.count(kEffectDragLayer));
  EXPECT_FALSE(effect->GetEngine()->IsDragging());
  EXPECT_FALSE(effect->CancelMouseDrag());
  TRef<TZnUndo> step;
  EXPECT_EQ(effect->MouseUp(Mouse(5, -3.2f, 20, 0.01f), step), 0);
  EXPECT_FALSE(step);
  EXPECT_NEAR(Outline(effect), 0.2f, 1e-4f);
  effect->RefreshEditState(show, mode.get());
  EXPECT_TRUE(window->Layers.empty());
}

TEST_F(EffectHandleSteps, HandleCaptionsShowLengthsInTheUnitHandedToTheDocument) {
  TznEffectObj* effect = WrappedOutline();
  ASSERT_NE(effect, nullptr);
  const TRef<IMatrix> view = TMatrixObj::Create();
  const auto caption = [&] {
    const std::unique_ptr<TFocusInfo> info = effect->GetFocusInfo(3, 0, Mouse(5, -0.2f, 0, 0.01f), {}, view.get());
    return info ? info->Hint : std::string();
  };
  const TWorkSpace millimetres;
  TWorkSpace inches;
  inches.SetUnitType(kUnitInches);
  ASSERT_NE(inches.FormatLength(kFormatAddSuffix, 0.2f), millimetres.FormatLength(kFormatAddSuffix, 0.2f));
  EXPECT_EQ(caption(), "Outline: " + millimetres.FormatLength(kFormatAddSuffix, 0.2f) + ", (2.00%)");
  doc->WorkSpace = &inches;
  EXPECT_EQ(caption(), "Outline: " + inches.FormatLength(kFormatAddSuffix, 0.2f) + ", (2.00%)");
  doc->WorkSpace = nullptr;
}

}  // namespace
}  // namespace zn
