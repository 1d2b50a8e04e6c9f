// Dimension handles, inspector properties and the dimension settings
// engine.
#include <gtest/gtest.h>

#include "document/edit/edit_fakes.h"
#include "document/pages/doc_model_fixture.h"
#include "document/pages/page_obj.h"
#include "drawing/overlay/focus_info.h"
#include "drawing/overlay/layer_object.h"
#include "drawing/preview_test_support.h"
#include "effects/dimension/dim_engine.h"
#include "effects/dimension/dim_obj.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// A horizontal dimension across its own reference rectangle (0, 0, 100, 50):
// line from (0, -30) to (100, -30), measured points (0, 50) and (100, 50).
TRef<TznDimObj> Horizontal() {
  auto dim = MakeRef<TznDimObj>();
  dim->State->Size.SetFloat(0, 100);
  dim->State->Size.SetFloat(1, 50);
  dim->State->Params.SetInt(kDimKindSlot, dkHorizontal);
  return dim;
}

TEST(DimensionEdit, HandlesAreHitNearTheirPoints) {
  TRef<TznDimObj> dim = Horizontal();
  struct Case {
    TPoint2D At;
    int32_t Handle;
  };
  const Case cases[] = {
      {{0, 50}, 1},  {{100, 52}, 2}, {{3, -30}, 3},   {{100, -30}, 4}, {{50, -28}, 5},
      {{0, 10}, 6},  {{100, 10}, 7}, {{50, 10}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(dim->HitHandle(c.At, 1), c.Handle) << c.At.X << "," << c.At.Y;
  EXPECT_EQ(dim->HitTest(0, {50, -31}, 1), 3);
  EXPECT_EQ(dim->HitTest(0, {50, 10}, 1), 0);
  // A free dimension is edited only by transforming it.
  auto free = MakeRef<TznDimObj>();
  free->State->Size.SetFloat(0, 100);
  EXPECT_EQ(free->HitHandle({0, 0}, 1), -1);
  EXPECT_EQ(free->HitHandle({100, 0}, 1), -1);
}

// Whether anything but white lies in R of the painted Layer.
bool DimInkIn(const TLayerObject& layer, const TRect& r) {
  TBitmap32 shown(400, 400);
  shown.Clear(0xFFFFFFFF);
  const_cast<TLayerObject&>(layer).PaintTo(shown, shown.BoundsRect());
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x)
      if ((shown.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
  return false;
}

TEST(DimensionEdit, FocusMarksTheHandleAndACreationReadsOutWhereAndHowLong) {
  TRef<TznDimObj> dim = Horizontal();
  const TRef<TMatrixObj> view = TMatrixObj::Create();
  view->Translate(100, 100);
  EXPECT_EQ(dim->GetFocusInfo(3, 0, Mouse(50, 10, 0, 1), {}, view.get()), nullptr);

  // Handle 4, the end of the dimension line, at (200, 70) on the screen.
  std::unique_ptr<TFocusInfo> focus = dim->GetFocusInfo(3, 0, Mouse(100, -30, 0, 1), {}, view.get());
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->Hint, "Node 4");
  EXPECT_EQ(focus->Cursor, 4);
  ASSERT_NE(focus->Layer, nullptr);
  EXPECT_EQ(focus->Layer->LayerID, 405);
  EXPECT_TRUE(DimInkIn(*focus->Layer, {197, 67, 204, 74}));
  // The readout below and left of the pointer shows only while dragging.
  const TRect readout{200 - 40, 70 + 40, 200 + 40, 70 + 90};
  EXPECT_FALSE(DimInkIn(*focus->Layer, readout));

  auto window = MakeRef<TFakeWindow>();
  auto mode = MakeRef<TFakeMode>(window.get());
  ASSERT_TRUE(dim->MouseDown(mode.get(), 0, Mouse(100, -30, 0, 1), 0x08));
  dim->MouseMove(Mouse(100, -30, 10, 1), 0);
  focus = dim->GetFocusInfo(4, 0, Mouse(100, -30, 10, 1), {}, view.get());
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->Hint, "Node 2") << "a creation drags the second point";
  EXPECT_TRUE(DimInkIn(*focus->Layer, readout));
  TRef<TZnUndo> undo;
  dim->MouseUp(Mouse(100, -30, 20, 1), undo);
}

TEST(DimensionEdit, AGuideWithoutItsLabelShowsItsCoordinateBesideIt) {
  auto guide = MakeRef<TznDimObj>();
  guide->MakeXGuide({210, 297});
  ASSERT_TRUE(guide->SetPropData(std::make_unique<TDataFloat>(2005, 50.0f).get()));
  auto window = MakeRef<TFakeWindow>();
  auto mode = MakeRef<TFakeMode>(window.get());
  const auto decoration = [&] {
    std::unique_ptr<TLayerObject> layer;
    struct TSink {
      std::unique_ptr<TLayerObject>* Out;
      void Take(int32_t, std::unique_ptr<TLayerObject> l) { *Out = std::move(l); }
    } sink{&layer};
    guide->ExecuteEditCommand(3, 0, mode.get(), 0, TEditLayerCallback::Bind<&TSink::Take>(&sink));
    return layer;
  };
  std::unique_ptr<TLayerObject> shown = decoration();
  ASSERT_NE(shown, nullptr);
  // The guide runs down the view at x = 50, its coordinate 20 pixels to
  // the right in the top rows.
  EXPECT_TRUE(DimInkIn(*shown, {49, 150, 52, 160}));
  EXPECT_TRUE(DimInkIn(*shown, {70, 24, 110, 40}));
  EXPECT_FALSE(DimInkIn(*shown, {70, 60, 110, 100}));
  // With its label on, the label tells; no coordinate up there.
  ASSERT_TRUE(guide->SetPropData(std::make_unique<TDataBool>(100270, true).get()));
  shown = decoration();
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(DimInkIn(*shown, {70, 24, 110, 40}));
}

TEST(DimensionEdit, AGuidePulledFromTheRulerAndReleasedInPlaceEndsCleanly) {
  // A click on the ruler without a drag: the guide's creation runs its steps
  // without a preview on the view.
  auto guide = MakeRef<TznDimObj>();
  guide->MakeXGuide({210, 297});
  auto window = MakeRef<TFakeWindow>();
  auto mode = MakeRef<TFakeMode>(window.get());
  preview_test::TFakeClock clock;
  preview_test::TFakePointer pointer;
  preview_test::TFakeWorker worker;
  TPreviewObj preview{{&clock, &pointer, &worker}};
  mode->Preview = &preview;
  ASSERT_TRUE(guide->MouseDown(mode.get(), 0, Mouse(40, 100, 0, 1), 0x08));
  TRef<TZnUndo> undo;
  EXPECT_NO_THROW(guide->MouseUp(Mouse(40, 100, 0, 1), undo));
}

TEST(DimensionEdit, KindAndGuidePropertiesMoveTheGuide) {
  TRef<TznDimObj> dim = Horizontal();
  EXPECT_TRUE(dim->SetPropData(std::make_unique<TDataBool>(100237, true).get()));
  EXPECT_EQ(dim->State->Params.Kind(), dkVertical);

  auto guide = MakeRef<TznDimObj>();
  guide->MakeXGuide({210, 297});
  EXPECT_EQ(guide->GetObjKind(), kObjKindGuide);
  // The guide 10 left of its reference at x = 100.
  guide->State->Params.SetFloat(kDimFirstX, 100);
  guide->State->Params.SetFloat(kDimSecondX, -10);
  TDimPoints p;
  ASSERT_TRUE(guide->GetPoints(false, p));
  EXPECT_EQ(p[4].X, 90);
  EXPECT_TRUE(guide->SetPropData(std::make_unique<TDataFloat>(10049, 25.0f).get()));
  ASSERT_TRUE(guide->GetPoints(false, p));
  EXPECT_EQ(p[4].X, 75);
  EXPECT_TRUE(guide->SetPropData(std::make_unique<TDataBool>(100237, true).get()));
  EXPECT_EQ(guide->State->Params.Kind(), dkYGuide);
  EXPECT_EQ(guide->DataRec.Block(1), 0);

  TDataList list;
  dim->GetPropList(list, 0);
  int32_t kind = 0;
  ASSERT_NE(list.Find(100176), nullptr);
  list.Find(100176)->GetInt(kind);
  EXPECT_EQ(kind, kObjKindDynamicDim);
}

using DimensionSettings = test::DocModelFixture;

TEST_F(DimensionSettings, EnginePublishesAndTakesItsSettingsAndTheDocumentsDrawWithThem) {
  bool active = false;
  int32_t refreshed = 0;
  TRef<TDimActionEngine> engine =
      MakeRef<TDimActionEngine>(TDimEngineHost{[&] { return active; }, [&] { ++refreshed; }});
  TZnDocument* doc = NewDocument();
  doc->DimSettings = engine->SharedSettings();
  TRef<TznDimObj> onPage = Horizontal();
  doc->AddPage({297, 210})->AddChild(TRef<TznDimObj>(onPage).Detach(), -1, false);
  TDataList list;
  engine->PublishSettings(list, 0);
  EXPECT_EQ(list.GetCount(), 0);  // no document open: not even the command

  EXPECT_TRUE(engine->HandleChange(TDataInt(100244, 0x10FF0000)));
  EXPECT_EQ(engine->Settings().TextColor, 0xFFFF0000u);
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(engine->HandleChange(TDataBool(100513, false)));
  EXPECT_FALSE(engine->Settings().Switch45 || engine->Settings().Switch49 || engine->Settings().Switch50);
  EXPECT_FALSE(engine->HandleChange(TDataInt(12345, 1)));

  active = true;
  engine->PublishSettings(list, 0);
  int32_t color = 0;
  bool all = true;
  ASSERT_TRUE(list.Find(100244) && list.Find(100513));
  list.Find(100244)->GetInt(color);
  list.Find(100513)->GetBool(all);
  EXPECT_EQ(static_cast<uint32_t>(color), 0x10FF0000u);
  EXPECT_FALSE(all);
  // The document's objects draw with the engine's settings, and keep them
  // when the engine goes; an object outside a document draws in black.
  EXPECT_EQ(onPage->GetStyle().TextColor, 0xFFFF0000u);
  EXPECT_EQ(Horizontal()->GetStyle().TextColor, 0xFF000000u);
  engine.Reset();
  EXPECT_EQ(onPage->GetStyle().TextColor, 0xFFFF0000u);
}

TEST_F(DimensionSettings, LabelsShowLengthsInTheUnitHandedToTheirDocument) {
  const TWorkSpace millimetres;
  TWorkSpace inches;
  inches.SetUnitType(kUnitInches);
  ASSERT_NE(inches.FormatLength(kFormatAddSuffix, 100), millimetres.FormatLength(kFormatAddSuffix, 100));
  // On a page the dimension measures across the page's width.
  constexpr float kPageWidth = 297;
  TZnDocument* doc = NewDocument();
  TRef<TznDimObj> onPage = Horizontal();
  doc->AddPage({kPageWidth, 210})->AddChild(TRef<TznDimObj>(onPage).Detach(), -1, false);
  EXPECT_EQ(onPage->GetLabelText(false), millimetres.FormatLength(kFormatAddSuffix, kPageWidth));
  doc->WorkSpace = &inches;
  EXPECT_EQ(onPage->GetLabelText(false), inches.FormatLength(kFormatAddSuffix, kPageWidth));
  EXPECT_EQ(onPage->GetDisplayName(), "Dim: (" + inches.FormatLength(kFormatAddSuffix, kPageWidth) + ")");
  EXPECT_EQ(Horizontal()->GetLabelText(false), millimetres.FormatLength(kFormatAddSuffix, 100));
}

}  // namespace
}  // namespace zn
