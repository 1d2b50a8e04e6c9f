/*
 * Follows a view window from a change of view to the pixels it shows. A change of centre, zoom or
 * contents puts areas into one update list per quality in Region; jobs taken from there are
 * painted by the fake painter, and their results land in Pixels(), or in the base image when the
 * window is layered, after which the box is told what to show again. Most painting tests call
 * Painted() first, so that the lists and box.shown hold just what the tested step adds. Other
 * tests cover mouse records, screen zones, layers, and the primary window, which is recorded in a
 * view window manager set for the whole program.
 */
#include "drawing/view/view_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "drawing/overlay/layer_manager.h"
#include "drawing/paint_job.h"
#include "drawing/view/view_window_manager.h"
#include "foundation/assertion.h"
#include "layer_test_support.h"
#include "paint_test_support.h"
#include "print_records.h"

namespace zn {
namespace {

// Must differ from kEmptyViewColor, so that painted pixels can be told from exposed ones.
constexpr TColor32 kWindowPainted = 0xFF00A000;
const TDrawQualitys kAllLevels{dqRealtime, dqDraft, dqNormal, dqHighQuality};

// Leaves out the priorities, so lists can be compared by rectangle. A quality without a list gives
// an empty result, the same as a list without areas.
std::vector<TRect> AreaRects(const TUpdateList* list) {
  std::vector<TRect> rects;
  if (list)
    for (const TUpdateArea& a : list->Areas) rects.push_back(a.Rect);
  return rects;
}

// An enabled 800 x 600 view of radius 100 around the origin (zoom 3) at
// every quality, on a box that records what it is told to show again. The
// painter paints everything green.
class ViewWindow : public paint_test::TPaintingTest {
 protected:
  // SetViewBox comes before Resize, which takes no size and reads it from the box. With 600 pixels
  // of height and radius 100 the zoom is 600 / 200 = 3, and the origin lies at pixel (400, 300).
  void SetUp() override {
    TPaintingTest::SetUp();
    window = std::make_unique<TViewWindow>(Painter(), clock);
    window->SetViewBox(&box);
    window->SetDrawLevels(kAllLevels);
    window->SetPainterListHandler(TSnapin_Get_Painterlist::Bind<&ViewWindow::GetPainters>(this));
    window->SetPaintStagesHandler(TSnapin_Get_PaintStages::Bind<&ViewWindow::GetStages>(this));
    window->SetIsEnabled(true);
    window->Resize();
    window->SetCenterAndRadius({0, 0}, 100);
  }
  void TearDown() override {
    // The window was built on Painter(), so it goes before the base fixture is torn down.
    window.reset();
    TPaintingTest::TearDown();
  }

  // Reads the painter member at each call, so a test can change the colour of later jobs by
  // putting another painter there.
  void GetPainters(TDrawQuality, TStagePainterList& painters) { painters.push_back(painter); }
  void GetStages(TDrawQuality, TPaintStageArray& stages) { stages = {psBackground}; }
  // Every quality's list cleared, as after the view was painted.
  void Painted() {
    // Flushing finishes the realtime work alone; the areas of the other qualities are then thrown
    // away unpainted.
    window->FlushPainting();
    window->Region->Clear();
    box.shown.clear();
  }

  layer_test::TManualClock clock;
  // The window keeps a pointer to this box. Being declared earlier, the box also outlives it when
  // members are destroyed.
  layer_test::TRecordingBox box{800, 600};
  TRef<paint_test::TFakePainter> painter = MakeRef<paint_test::TFakePainter>(kWindowPainted);
  std::unique_ptr<TViewWindow> window;
};

// Left and top are rounded down and right and bottom up, for negative values too: -5 becomes -32
// and not 0, -40 becomes -64. A rectangle that is already aligned does not grow.
TEST(TileAlignment, GrowsRectanglesOutwardsToMultiplesOf32) {
  const std::pair<TRect, TRect> cases[] = {
      {{5, 5, 40, 40}, {0, 0, 64, 64}},
      {{32, 64, 96, 128}, {32, 64, 96, 128}},
      {{-5, -40, 1, 33}, {-32, -64, 32, 64}},
  };
  for (const auto& [r, aligned] : cases) EXPECT_EQ(TileAlignRect(r), aligned);
}

TEST_F(ViewWindow, MovingTheCentreByTenPixelsScrollsAndInvalidatesOnlyTheExposedBand) {
  Painted();
  // 10 / 3 units at zoom 3 are exactly 10 pixels, so the old pixels can be moved and the band from
  // 790 to 800 is all there is to paint.
  window->SetCenter({10.0f / 3, 0});  // 10 pixels to the right
  for (TDrawQuality q : {dqRealtime, dqNormal})
    EXPECT_EQ(AreaRects(window->Region->List(q)), (std::vector<TRect>{{790, 0, 800, 600}})) << int(q);
  // The pixels moved left; the band is empty until painted.
  const TBitmap32& pixels = window->Pixels();
  EXPECT_EQ(pixels.Pixel(789, 300), kWindowPainted);
  EXPECT_EQ(pixels.Pixel(790, 300), kEmptyViewColor);
  // The whole view is shown again, not just the band, because the scroll moved every pixel.
  EXPECT_EQ(box.shown, (std::vector<TRect>{{0, 0, 800, 600}}));
}

TEST_F(ViewWindow, ChangingTheRadiusRepaintsEverythingInTiles) {
  Painted();
  window->SetRadius(50);
  // Realtime as one tile, the other qualities tile by tile.
  EXPECT_EQ(AreaRects(window->Region->List(dqRealtime)), (std::vector<TRect>{{0, 0, 800, 600}}));
  for (TDrawQuality q : {dqDraft, dqNormal, dqHighQuality}) {
    const TUpdateList* list = window->Region->List(q);
    ASSERT_TRUE(list);
    EXPECT_GT(list->Count(), 1) << int(q);
    // Checks the sign alone: the tiles made after a zoom all have a negative priority.
    for (const TUpdateArea& a : list->Areas) EXPECT_LT(a.Priority, 0) << int(q);
  }
}

TEST_F(ViewWindow, WithoutTileSizeTheWholeViewIsOneArea) {
  Painted();
  // Has to be set before the radius changes, since the areas are cut into tiles as they are added.
  window->TileSize = 0;
  window->SetRadius(50);
  for (TDrawQuality q : {dqRealtime, dqDraft, dqNormal, dqHighQuality})
    EXPECT_EQ(AreaRects(window->Region->List(q)), (std::vector<TRect>{{0, 0, 800, 600}})) << int(q);
}

// Zooming in skips realtime and draft and zooming out skips normal too, so the coarser lists stay
// empty.
TEST_F(ViewWindow, ZoomInAndOutRepaintOnlyTheirQualitiesAndRestoreTheRadius) {
  Painted();
  window->ZoomIn();
  EXPECT_FLOAT_EQ(window->GetRadius(), 100 / 1.2f);
  const std::vector<TRect> client{{0, 0, 800, 600}};
  EXPECT_TRUE(AreaRects(window->Region->List(dqRealtime)).empty());
  EXPECT_TRUE(AreaRects(window->Region->List(dqDraft)).empty());
  EXPECT_EQ(AreaRects(window->Region->List(dqNormal)), client);
  EXPECT_EQ(AreaRects(window->Region->List(dqHighQuality)), client);

  window->ZoomOut();
  // Dividing by 1.2 and multiplying again need not give exactly 100 in float.
  EXPECT_NEAR(window->GetRadius(), 100.0f, 1e-4f);
  // The normal area left over from zooming in is gone as well: a change of zoom clears what was
  // waiting for the old one.
  EXPECT_TRUE(AreaRects(window->Region->List(dqNormal)).empty());
  EXPECT_EQ(AreaRects(window->Region->List(dqHighQuality)), client);
}

// Goes through each way to ask for painting, directly or by moving the view. Neither an area nor a
// painter call may come of it.
TEST_F(ViewWindow, ADisabledWindowIgnoresInvalidations) {
  window->SetIsEnabled(false);
  window->InvalidateRect({0, 0, 50, 50}, true);
  window->InvalidateDocRect({0, 0, 10, 10}, kAllLevels);
  window->InvalidateAll();
  window->SetRadius(40);
  window->SetCenter({5, 5});
  window->ZoomIn();
  window->Paint({0, 0, 100, 100});
  EXPECT_EQ(window->Region->AreaCount(), 0);
  EXPECT_EQ(painter->CallCount(), 0);
}

TEST_F(ViewWindow, InvalidationsMapDocumentRectanglesAndAlignPixelRectangles) {
  Painted();
  // 10 units at zoom 3 are 30 pixels from the origin at (400, 300). The named quality alone gets
  // the area.
  window->InvalidateDocRect({0, 0, 10, 10}, {dqNormal});
  EXPECT_EQ(AreaRects(window->Region->List(dqNormal)), (std::vector<TRect>{{400, 300, 430, 330}}));
  EXPECT_TRUE(AreaRects(window->Region->List(dqDraft)).empty());
  window->Region->Clear();
  window->InvalidateRect({33, 1, 70, 2}, true);
  // Aligned to 32, the columns 33..70 grow to 32..96 and the rows 1..2 to 0..32.
  EXPECT_EQ(AreaRects(window->Region->List(dqDraft)), (std::vector<TRect>{{32, 0, 96, 32}}));
  window->Region->Clear();
  window->InvalidateRect({33, 1, 70, 2}, false);
  EXPECT_EQ(AreaRects(window->Region->List(dqDraft)), (std::vector<TRect>{{33, 1, 70, 2}}));
}

// At zoom 300 a corner 2^23 units away lies beyond the int range in pixels;
// the part in view is invalidated all the same.
TEST_F(ViewWindow, DocumentRectanglesReachingFarBeyondTheViewInvalidateTheirPartInView) {
  // Zoom 600 / 2 = 300, so 8388608 units are about 2.5 billion pixels, more than an int holds.
  window->SetRadius(1);
  // In the first row one unit of height is 300 pixels, from 300 to 600, and the far right edge is
  // cut at 800. In the second row both far edges are cut at 0.
  const struct {
    TRect2D Doc;
    TRect Expected;
  } cases[] = {
      {{0, 0, 8388608, 1}, {400, 300, 800, 600}},
      {{-8388608, -8388608, 0, 0}, {0, 0, 400, 300}},
  };
  for (const auto& c : cases) {
    // Clears the lists each time round, so that the area of the row before does not show up in
    // this one.
    Painted();
    window->InvalidateDocRect(c.Doc, {dqNormal});
    EXPECT_EQ(AreaRects(window->Region->List(dqNormal)), (std::vector<TRect>{c.Expected})) << c.Doc.Left;
  }
}

TEST_F(ViewWindow, FinishedJobsGoIntoTheViewsPixelsAndAreShown) {
  window->FlushPainting();
  // Two opposite corners stand for the whole view having been covered.
  EXPECT_EQ(window->Pixels().Pixel(0, 0), kWindowPainted);
  EXPECT_EQ(window->Pixels().Pixel(799, 599), kWindowPainted);
  // The lists and the record were not cleared here, so this also shows that SetUp itself had
  // nothing shown.
  EXPECT_EQ(box.shown, (std::vector<TRect>{{0, 0, 800, 600}}));
  EXPECT_TRUE(AreaRects(window->Region->List(dqRealtime)).empty());
  // Only realtime work is done at once.
  EXPECT_FALSE(AreaRects(window->Region->List(dqNormal)).empty());
}

TEST_F(ViewWindow, PaintingTheHostRepaintsTheAlignedAreaAtOnce) {
  Painted();
  // GetPainters picks up the new painter, so whatever is painted from here on is blue and can be
  // told from the green before.
  painter = MakeRef<paint_test::TFakePainter>(0xFF0000FF);
  window->Paint({5, 5, 40, 40});
  // {5, 5, 40, 40} grows to {0, 0, 64, 64}: pixel 63 is the last one painted again and pixel 64
  // keeps the old colour.
  EXPECT_EQ(window->Pixels().Pixel(63, 63), 0xFF0000FFu);
  EXPECT_EQ(window->Pixels().Pixel(64, 64), kWindowPainted);
  // The finer qualities get the same area, so they follow after the realtime result.
  EXPECT_EQ(AreaRects(window->Region->List(dqNormal)), (std::vector<TRect>{{0, 0, 64, 64}}));
}

TEST_F(ViewWindow, EachPaintSurfaceDrawsThroughTheViewMatrixForThisWindow) {
  int32_t created = 0;
  struct THook {
    int32_t* Count;
    // The hook gets the surface by reference while the window is still making it, so the flag it
    // sets is there when the job comes out.
    void Created(std::unique_ptr<TDrawSurface32>& surface, TViewWindow*) {
      ++*Count;
      surface->DrawFlags |= kDrawFlagPreview;
    }
  } hook{&created};
  window->OnSurfaceCreated = TSurfaceCreatedEvent::Bind<&THook::Created>(&hook);
  // Takes the job straight from the region, so the surface can be looked at before anything is
  // painted on it.
  std::unique_ptr<TPaintJob> job = window->Region->GetJob(dqRealtime, nullptr);
  ASSERT_TRUE(job);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(job->Surface->Owner, window.get());
  EXPECT_EQ(job->Surface->Quality, dqRealtime);
  EXPECT_TRUE(job->Surface->DrawFlags & kDrawFlagPreview);
  // The surface's pixels lie at its offset in the view.
  const TPoint2D p = job->Surface->Matrix->TransformXY(10, 10);
  // A surface has its own pixel origin. Its matrix result plus its offset gives the place in the
  // view: 400 + 3 * 10 = 430.
  EXPECT_EQ(p.X + job->Surface->OffsetX, 430.0f);
  EXPECT_EQ(p.Y + job->Surface->OffsetY, 330.0f);
}

// Both listeners hear of a move of the centre, once each.
TEST_F(ViewWindow, ScrollBarsAndViewListenersHearOfChanges) {
  std::vector<TRangeBarInfo> bars;
  int32_t viewChanges = 0;
  struct TListener {
    std::vector<TRangeBarInfo>* Bars;
    int32_t* ViewChanges;
    void Scrollbars(const TRangeBarInfo& info) { Bars->push_back(info); }
    void ViewChanged(TViewWindow*) { ++*ViewChanges; }
  } listener{&bars, &viewChanges};
  window->OnUpdateScrollbars = TUpdateScrollBarProc::Bind<&TListener::Scrollbars>(&listener);
  window->OnViewChange = TViewNotifyEvent::Bind<&TListener::ViewChanged>(&listener);
  window->SetCenter({10, 0});
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].LineStepX, 27);
  // The scroll bars are told after the manager has worked out its new values, not before.
  EXPECT_EQ(bars[0].PositionX, window->ViewManager->PositionX);
  EXPECT_EQ(viewChanges, 1);
  // Without layers a zoom is announced to the scroll bars only.
  window->SetRadius(70);
  EXPECT_EQ(bars.size(), 2u);
  EXPECT_EQ(viewChanges, 1);
}

TEST_F(ViewWindow, MouseRecordsCarryDocumentCoordinatesOutsideZones) {
  clock.now = 123456;
  window->AddZone(std::make_unique<TScreenZone>(7, TRect{100, 100, 200, 150}, TZoneHandler{}));
  struct TCase {
    int32_t ZoneID, X, Y;
    TMouseData Expected;
  };
  // Document points are (430 - 400) / 3 = 10 and (270 - 300) / 3 = -10; an unknown zone ID is
  // reported as 0. Points in zone 7 count from its corner (100, 100) at scale 1, so (90, 200)
  // gives (-10, 100): a captured zone may yield coordinates outside itself.
  const TCase cases[] = {
      // No zone asked, and a zone ID for which no zone exists.
      {0, 430, 270, {meMouseMove, 0, 1.0f / 3, 0x04, 123456, 10, -10}},
      {99, 430, 270, {meMouseMove, 0, 1.0f / 3, 0x04, 123456, 10, -10}},
      // Inside zone 7, and outside it while captured: relative to the zone.
      {7, 110, 120, {meMouseMove, 7, 1.0f, 0x04, 123456, 10, 20}},
      {7, 90, 200, {meMouseMove, 7, 1.0f, 0x04, 123456, -10, 100}},
  };
  for (const TCase& c : cases) {
    const TMouseData d = window->MakeMouseData(c.ZoneID, c.X, c.Y, meMouseMove, 0x04);
    EXPECT_EQ(d.Event, c.Expected.Event) << c.ZoneID;
    EXPECT_EQ(d.ZoneID, c.Expected.ZoneID) << c.ZoneID;
    EXPECT_FLOAT_EQ(d.Scale, c.Expected.Scale) << c.ZoneID;
    EXPECT_EQ(d.Shift, c.Expected.Shift) << c.ZoneID;
    EXPECT_EQ(d.Time, c.Expected.Time) << c.ZoneID;
    EXPECT_NEAR(d.X, c.Expected.X, 1e-4f) << c.ZoneID;
    EXPECT_NEAR(d.Y, c.Expected.Y, 1e-4f) << c.ZoneID;
  }
}

// Records the zone handler calls as (zone, old ID, new ID).
struct TZoneLog {
  struct TCall {
    int32_t Zone, OldID, NewID;
    friend bool operator==(const TCall&, const TCall&) = default;
  };
  // The zone handler is told just the two IDs. One owner per zone adds which zone was called.
  struct TZoneOwner {
    TZoneLog* Log;
    int32_t Zone;
    void Changed(int32_t oldID, int32_t newID) { Log->Calls.push_back({Zone, oldID, newID}); }
  };
  std::unique_ptr<TScreenZone> Zone(int32_t id, const TRect& r) {
    // Each owner is allocated on its own, because the handler is bound to its address and that
    // must not change when the vector grows.
    owners.push_back(std::make_unique<TZoneOwner>(TZoneOwner{this, id}));
    return std::make_unique<TScreenZone>(id, r, TZoneHandler::Bind<&TZoneOwner::Changed>(owners.back().get()));
  }
  std::vector<TCall> Calls;
  std::vector<std::unique_ptr<TZoneOwner>> owners;
};

// (60, 60) lies in both zones and goes to 5. Rectangles include left and top but not right and
// bottom, so 149 is still inside zone 5 and 150 is not.
TEST_F(ViewWindow, TheZoneWithTheHighestIDWinsAndEdgesToTheRightAndBottomAreOutside) {
  TZoneLog log;
  window->AddZone(log.Zone(3, {0, 0, 100, 100}));
  window->AddZone(log.Zone(5, {50, 50, 150, 150}));
  EXPECT_EQ(window->ZoneIDAt(60, 60), 5);
  EXPECT_EQ(window->ZoneIDAt(10, 10), 3);
  EXPECT_EQ(window->ZoneIDAt(150, 60), 0);
  EXPECT_EQ(window->ZoneIDAt(149, 149), 5);
  // A zone of the same ID replaces the old one.
  window->AddZone(log.Zone(5, {300, 300, 310, 310}));
  // The old rectangle of zone 5 went with the replacement, which uncovers zone 3 at this point.
  EXPECT_EQ(window->ZoneIDAt(60, 60), 3);
  EXPECT_EQ(window->ZoneIDAt(305, 305), 5);
  window->RemoveZone(5);
  EXPECT_EQ(window->ZoneIDAt(305, 305), 0);
  EXPECT_EQ(window->Zones.GetCount(), 1);
}

TEST_F(ViewWindow, ZoneChangesTellTheZoneLeftAndTheZoneEntered) {
  TZoneLog log;
  window->AddZone(log.Zone(3, {0, 0, 100, 100}));
  window->AddZone(log.Zone(5, {200, 0, 300, 100}));
  // The result is the zone entered, or null for ID 0, which stands for no zone.
  EXPECT_EQ(window->ZoneChanged(3, 5), window->Zones.Find(5));
  EXPECT_EQ(window->ZoneChanged(5, 0), nullptr);
  EXPECT_EQ(window->ZoneChanged(0, 3), window->Zones.Find(3));
  window->ZoneChanged(3, 3);
  using TCall = TZoneLog::TCall;
  // The zone left is called before the zone entered, and both get the same pair of IDs. A change
  // from 3 to 3 calls the zone once, not twice.
  EXPECT_EQ(log.Calls, (std::vector<TCall>{{3, 3, 5}, {5, 3, 5}, {5, 5, 0}, {3, 0, 3}, {3, 3, 3}}));
}

TEST_F(ViewWindow, AddingANullZoneIsAnAssertionFailure) {
  // Catches the exception itself instead of using EXPECT_THROW, in order to compare the message.
  try {
    window->AddZone(nullptr);
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Assertion failure");
  }
}

TEST_F(ViewWindow, WithoutLayersALayerHandedOverIsFreedUnseen) {
  bool freed = false;
  // Its destructor sets the flag, which shows the moment the layer is freed.
  struct TTracked final : TLayerObject {
    explicit TTracked(bool* f) : TLayerObject(0, kLayerComposed), Freed(f) {}
    ~TTracked() override { *Freed = true; }
    bool* Freed;
  };
  window->SetLayer(4, std::make_unique<TTracked>(&freed), true);
  // SetLayer takes ownership in either mode. Without layers the object is freed before the call
  // returns, so a caller must not keep a pointer to it.
  EXPECT_TRUE(freed);
  EXPECT_EQ(window->BeginDirectPaint(), nullptr);
  window->MergeLayer(4, true, true);  // nothing to merge
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(ViewWindow, InLayeredModeJobsGoIntoTheBaseAndLayersAreRebuiltOnZoom) {
  int32_t rebuilt = 0, viewChanges = 0;
  struct TListener {
    int32_t* Rebuilt;
    int32_t* ViewChanges;
    void Rebuild(TViewWindow* w) {
      ++*Rebuilt;
      // The handler puts its layer in place on each rebuild; the window calls it both on entering
      // layered mode and after a zoom.
      w->SetLayer(9, std::make_unique<TAlphaLayer>(9, kLayerComposed), false);
    }
    void ViewChanged(TViewWindow*) { ++*ViewChanges; }
  } listener{&rebuilt, &viewChanges};
  window->OnRebuildLayers = TRebuildLayerProc::Bind<&TListener::Rebuild>(&listener);
  window->OnViewChange = TViewNotifyEvent::Bind<&TListener::ViewChanged>(&listener);

  Painted();
  window->SetIsLayered(true);
  ASSERT_TRUE(window->Layers);
  EXPECT_EQ(rebuilt, 1);
  EXPECT_TRUE(window->Layers->GetLayer(9));
  // The base image must be painted afresh.
  EXPECT_EQ(AreaRects(window->Region->List(dqNormal)), (std::vector<TRect>{{0, 0, 800, 600}}));

  window->FlushPainting();
  // The job's result goes into the base image first. The screen is composed from the base and the
  // layers, and layer 9 leaves this pixel as it was.
  EXPECT_EQ(window->Layers->Base.Pixel(400, 300), kWindowPainted);
  EXPECT_EQ(window->Layers->Screen().Pixel(400, 300), kWindowPainted);

  window->SetRadius(30);
  EXPECT_EQ(rebuilt, 2);
  // With layers a zoom reaches OnViewChange too, unlike in the plain mode, where it goes to the
  // scroll bars alone.
  EXPECT_EQ(viewChanges, 1);
  window->SetCenter({5, 0});
  EXPECT_EQ(viewChanges, 2);

  // Leaving layered mode keeps what the view showed.
  window->FlushPainting();
  // The layers are destroyed here, so the picture has to be carried over into the view's own
  // pixels.
  window->SetIsLayered(false);
  EXPECT_FALSE(window->Layers);
  EXPECT_EQ(window->Pixels().Pixel(400, 300), kWindowPainted);
}

// Zoomed in 100 times further than usual, a jump across the workspace spans
// more pixels than an int holds: the view repaints as after a zoom and leaves
// its layers where they were instead of moving them out of range.
TEST_F(ViewWindow, AJumpBeyondTheIntRangeRepaintsAllInsteadOfScrolling) {
  window->SetIsLayered(true);
  window->SetLayer(9, std::make_unique<TAlphaLayer>(9, kLayerComposed), false);
  // Points to an object that Layers owns; it is valid as long as layer 9 is neither replaced nor
  // removed.
  TLayerObject* layer = window->Layers->GetLayer(9);
  layer->Bounds = {10, 10, 100, 100};
  // The bound has to be lowered first, or the radius would be raised to the default minimum of 1.
  window->SetMinRadius(0.01f);
  window->SetRadius(0.01f);
  Painted();
  // Zoom 600 / 0.02 = 30000, so 1,000,000 units are 30 billion pixels.
  window->SetCenter({1e6f, 0});
  EXPECT_EQ(layer->Bounds, (TRect{10, 10, 100, 100}));
  // Every tile row invalid, as after a zoom.
  EXPECT_EQ(AreaRects(window->Region->List(dqNormal)),
            (std::vector<TRect>{{0, 0, 800, 256}, {0, 256, 800, 512}, {0, 512, 800, 600}}));
}

class ViewWindowPrimary : public ViewWindow {
 protected:
  void SetUp() override {
    ViewWindow::SetUp();
    // Set after the window exists and taken away before it is destroyed, so the teardown of the
    // window does not reach the manager or Changed.
    SetViewWindowManager(std::make_unique<TViewWindowManager>());
    ViewWindowManager()->OnPrimaryChanged = TViewWindowManager::TNotifyEvent::Bind<&ViewWindowPrimary::Changed>(this);
  }
  void TearDown() override {
    SetViewWindowManager(nullptr);
    ViewWindow::TearDown();
  }
  void Changed(TViewWindowManager*) { ++changes; }
  int32_t changes = 0;
};

TEST_F(ViewWindowPrimary, TheManagerFollowsThePrimaryWindowAndForgetsItWhenItGoes) {
  auto other = std::make_unique<TViewWindow>(Painter());
  window->SetIsPrimary(true);
  EXPECT_EQ(ViewWindowManager()->PrimaryWindow(), window.get());
  // Being primary also gives the window's region priority with the painter.
  EXPECT_EQ(Painter().PriorityRegion(), window->Region.get());
  other->SetIsPrimary(true);
  EXPECT_EQ(ViewWindowManager()->PrimaryWindow(), other.get());
  // Stepping back does not clear another window's record.
  window->SetIsPrimary(false);
  EXPECT_EQ(ViewWindowManager()->PrimaryWindow(), other.get());
  // The two switches were announced. The first window's step back was not, as it no longer held
  // the record.
  EXPECT_EQ(changes, 2);
  // Destroying the primary window clears the record and announces it, which makes the third
  // change.
  other.reset();
  EXPECT_EQ(ViewWindowManager()->PrimaryWindow(), nullptr);
  EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace zn
