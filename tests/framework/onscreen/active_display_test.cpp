/*
 * Drives TActiveDisplay through a fake view and checks where it puts tool icons, which pointer
 * positions hit them and which commands they submit. Tools go in through AddTool, Show attaches
 * the view and refreshes the overlay, and the tests then read both the display's own layer list
 * and the layers the fake view was given. Commands end in a recording submitter that replaces the
 * global one for the length of a test. Two tests at the end check the reflection under an icon
 * directly on bitmaps, with no display involved.
 */
#include "framework/onscreen/active_display.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/assertion.h"
#include "framework/onscreen/wet_icon.h"
#include "framework/tools/auto_tool.h"
#include "geometry/matrix_obj.h"
#include "support/recording_submitter.h"

namespace zn {
namespace {

// An edit window's mouse window and view in one object, 800 x 600 pixels,
// one pixel per document unit.
class TFakeView final : public TInterfacedObj, public IMouseEditWindow, public IViewLayer {
 public:
  void SetAutoScroll(uint8_t) override {}
  void SetCapture(IMouseClient* client) override { Captured = client; }
  IInterface* GetEditWindow() override { return static_cast<IMouseEditWindow*>(this); }
  void SetZone(int32_t, std::unique_ptr<TScreenZone>) override {}
  bool InAutoScrollBand(const TPoint2D&) override { return false; }
  TRect2D GetExtentRect() override { return {}; }
  void AddClient(IMouseClient* client) override { Clients.push_back(client); }
  // std::erase drops every equal entry and does nothing for a client that is not listed.
  void RemoveClient(IMouseClient* client) override { std::erase(Clients, client); }

  void SetCursor(int16_t) override {}
  void ZoomToDocRect(const TRect2D&) override {}
  void SetStatusText(const std::string&, int32_t) override {}
  TRef<IMatrix> GetMatrix() override { return Matrix; }
  TRect2D GetVisibleRect() override { return {}; }
  TRect GetClientRect() override { return {0, 0, 800, 600}; }
  void FlushPainting() override {}
  void ScrollIntoView(const TRect2D&) override {}
  void InvalidateDocRect(const TRect2D&, TDrawQualitys) override {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
  // Layers are owned here. A null layer means removal, so the map holds only live layers and its
  // being empty proves that the overlay was taken down.
  void SetLayer(int32_t id, std::unique_ptr<TLayerObject> layer) override {
    if (layer)
      Layers[id] = std::move(layer);
    else
      Layers.erase(id);
  }
  void MergeLayer(int32_t, bool, bool) override {}
  TCanvas* BeginDirectPaint() override { return nullptr; }
  void EndDirectPaint(bool) override {}
  void SetDirectPaintRect(const TRect&) override {}

  TRef<IMatrix> Matrix = TMatrixObj::Create();
  std::map<int32_t, std::unique_ptr<TLayerObject>> Layers;
  std::vector<IMouseClient*> Clients;
  // Starts as a non-null marker that is never dereferenced. A test that finds nullptr here knows
  // that SetCapture(nullptr) was really called, not merely that nothing happened.
  IMouseClient* Captured = reinterpret_cast<IMouseClient*>(1);
};

// Icons 1 to 9 have a normal and a hot picture, each filled with its own
// colour; icon 20 has only a hot one.
TWetIconSource FakeIcons() {
  // The first function maps an icon and its look to a variant number, where 0 stands for no
  // picture: icon 3 gives 6 at rest and 7 when hot, icon 20 gives 0 and 40, icon 15 gives 0 for
  // both.
  return TWetIconSource{[](int32_t iconIndex, bool hot, bool) {
                          if (iconIndex == 20) return hot ? 40 : 0;
                          return iconIndex < 10 ? iconIndex * 2 + (hot ? 1 : 0) : 0;
                        },
                        [](int32_t variant) {
                          auto picture = std::make_unique<TBitmap32>(kWetIconSize, kWetIconSize);
                          // The variant number goes into the blue channel, so different pictures
                          // have different colours. The largest variant is 40, which fits the
                          // byte.
                          picture->Clear(Color32(0, 0, uint8_t(variant), 200));
                          return picture;
                        }};
}

TMouseData At(float x, float y, TMouseDataEvent event = meMouseMove) {
  TMouseData mouse;
  mouse.Event = event;
  mouse.X = x;
  mouse.Y = y;
  return mouse;
}

// Fixture with one display, one view and the data the display asks for. The global submitter is
// process-wide state, so the constructor keeps the old one and the destructor puts it back.
struct OnScreen : testing::Test {
  OnScreen() { previous = SetGlobalLiveCmdSubmitter(submitter); }
  ~OnScreen() override {
    // Runs before the members are destroyed, so the view, the factory and the tools still exist
    // while the display lets go of them. Detaching is harmless for tests that have already moved
    // the display to another window.
    display->DetachWindow(view.get());
    display->Clear();
    SetGlobalLiveCmdSubmitter(previous);
  }
  TGenericAutoTool* AddTool(int32_t id, int32_t posNo, int32_t icon, const std::string& caption = "") {
    TAutoToolBinding binding;
    // Ten times the tool ID, so that a submitted command can be traced to its tool: tool 100
    // submits property 1000.
    binding.PropertyID = id * 10;
    binding.ActionKind = aaExecute;
    auto tool = MakeRef<TGenericAutoTool>(TToolInit{id, kOnScreenRootToolID, 0, posNo, 0, icon, caption}, binding);
    tool->ControlFactory = factory;
    tool->State = kToolAvailable | kToolEnabled;
    // Keeps a reference for the whole test, so the returned raw pointer stays valid even after the
    // display removes the tool.
    tools.push_back(tool);
    display->InsertTool(tool.get());
    return tool.get();
  }
  void Show() {
    display->AttachWindow(view.get());
    display->UpdateOverlay();
  }

  TRef<test::TRecordingSubmitter> submitter = MakeRef<test::TRecordingSubmitter>();
  TRef<ILiveCmdSubmitter> previous;
  std::map<int32_t, std::string> texts;
  // Both callbacks read the fixture's fields when they are called, not when the display is built.
  // A test can therefore change showIcons or texts later; a change to showIcons shows after the
  // next UpdateOverlay.
  TRef<TActiveDisplay> display = MakeRef<TActiveDisplay>(TOnScreenServices{
      [this] { return showIcons; }, [this](int32_t id) { return texts.count(id) ? texts[id] : std::string(); }});
  TRef<IControlFactory> factory = MakeRef<TWetIcon_ControlFactory>(FakeIcons());
  TRef<TFakeView> view = MakeRef<TFakeView>();
  std::vector<TRef<ITool>> tools;
  bool showIcons = true;
};

TEST_F(OnScreen, IconsStandCentredAtTheBottomOfTheView) {
  // Icons are 48 wide and start 64 apart, and the row is centred in 800 pixels. Two icons span 64
  // + 48 = 112, so the first starts at (800 - 112) / 2 = 344; three span 176 and start at 312.
  const struct {
    int32_t Count;
    std::vector<int32_t> Lefts;
  } cases[] = {{1, {376}}, {2, {344, 408}}, {3, {312, 376, 440}}};
  for (const auto& c : cases) {
    display->Clear();
    for (int32_t i = 0; i < c.Count; ++i) AddTool(100 + i, i, 1 + i);
    Show();
    ASSERT_EQ(display->Layers().size(), size_t(c.Count));
    for (int32_t i = 0; i < c.Count; ++i) {
      const TWetLayer& layer = display->Layers()[i];
      // The image is 72 high, 48 for the icon and 24 for its reflection, so its bottom at 608 lies
      // 8 pixels below the 600-pixel client area. The hit area stops at 536 + 48 = 584, where the
      // reflection begins.
      EXPECT_EQ(layer.ImageRect, (TRect{c.Lefts[i], 536, c.Lefts[i] + 48, 608})) << c.Count;
      EXPECT_EQ(layer.HitRect.Bottom, 584);
      EXPECT_EQ(layer.LayerID, kFirstIconLayerID + i);
      EXPECT_TRUE(view->Layers.count(layer.LayerID));
    }
  }
}

TEST_F(OnScreen, EqualPositionsAreOrderedByToolID) {
  AddTool(300, 5, 1);
  AddTool(200, 5, 2);
  // The smallest ID with the largest position: it must still come last, which shows that position
  // is compared before ID.
  AddTool(100, 9, 3);
  Show();
  std::vector<int32_t> order;
  for (const TWetLayer& layer : display->Layers()) order.push_back(layer.ToolID);
  EXPECT_EQ(order, (std::vector<int32_t>{200, 300, 100}));
}

TEST_F(OnScreen, OnlyTheLowerPartOfAnIconAnswersThePointer) {
  AddTool(100, 0, 1);
  Show();
  // The image starts at 536, but hits begin 12 rows lower at 548 and end before 584. The lower
  // bound is inclusive and the upper one exclusive.
  const struct {
    float Y;
    int32_t Hit;
  } cases[] = {{546, -1}, {547, -1}, {548, 0}, {583, 0}, {584, -1}};
  for (const auto& c : cases) EXPECT_EQ(display->HitTest(At(380, c.Y)), c.Hit) << c.Y;
  // One pixel left of the icon, whose left edge is 376.
  EXPECT_EQ(display->HitTest(At(375, 560)), -1);
}

TEST_F(OnScreen, PressAndReleaseOnTheSameIconRunsItsToolOnce) {
  AddTool(100, 0, 1);
  AddTool(101, 1, 2);
  Show();
  // With two icons the lefts are 344 and 408, so x 350 is on the first and x 420 on the second.
  ASSERT_TRUE(display->MouseDown(At(350, 560, meMouseDown)));
  display->HandleMouse(At(420, 560, meMouseUp));  // over the other icon
  EXPECT_TRUE(submitter->Submitted.empty());
  // The capture must be given up even though the release ran no tool.
  EXPECT_EQ(view->Captured, nullptr);
  ASSERT_TRUE(display->MouseDown(At(350, 560, meMouseDown)));
  display->HandleMouse(At(350, 570, meMouseUp));
  ASSERT_EQ(submitter->Submitted.size(), 1u);
  EXPECT_EQ(submitter->Submitted[0]->GetPayload()->ID, 1000);
  EXPECT_FALSE(display->MouseDown(At(10, 10, meMouseDown)));
}

TEST_F(OnScreen, PointerOverAnIconShowsItsHotPicture) {
  AddTool(100, 0, 1);
  Show();
  // Looks the layer up afresh on each call, because a change of highlight may put another layer or
  // bitmap in the view.
  const auto shown = [&] {
    auto* layer = dynamic_cast<TAlphaLayer*>(view->Layers.at(kFirstIconLayerID).get());
    return layer ? layer->Bitmap->GetBitmap() : nullptr;
  };
  TBitmap32* rest = shown();
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->MasterAlpha(), kWetIconRestAlpha);
  // GetFocusInfo does more than answer: it highlights the icon under the pointer, and a call away
  // from the icons takes the highlight off again.
  EXPECT_NE(display->GetFocusInfo(At(380, 560)), nullptr);
  EXPECT_TRUE(display->Layers()[0].Highlighted);
  EXPECT_EQ(shown()->MasterAlpha(), 255);
  EXPECT_EQ(display->GetFocusInfo(At(10, 10)), nullptr);
  EXPECT_FALSE(display->Layers()[0].Highlighted);
}

TEST_F(OnScreen, IconWithOnlyAHotPictureUsesItForBothLooks) {
  // Icon 20 has variant 0 at rest, so a layer can appear only if the hot picture stands in for the
  // missing one, dimmed to the rest alpha.
  AddTool(100, 0, 20);
  Show();
  ASSERT_EQ(display->Layers().size(), 1u);
  auto* layer = dynamic_cast<TAlphaLayer*>(view->Layers.at(kFirstIconLayerID).get());
  EXPECT_EQ(layer->Bitmap->GetBitmap()->MasterAlpha(), kWetIconRestAlpha);
}

TEST_F(OnScreen, ToolsWithoutPicturesAndSwitchedOffIconsShowNothing) {
  AddTool(100, 0, 0);
  AddTool(101, 0, 15);
  Show();
  EXPECT_TRUE(display->Layers().empty());
  // This tool does have a picture, so the empty overlay below is due to showIcons alone.
  AddTool(102, 0, 1);
  showIcons = false;
  display->UpdateOverlay();
  EXPECT_TRUE(display->Layers().empty());
  EXPECT_TRUE(view->Layers.empty());
  EXPECT_EQ(display->HitTest(At(380, 560)), -1);
}

TEST_F(OnScreen, HintJoinsCaptionAndTexts) {
  AddTool(100, 0, 1, "Weld");
  AddTool(101, 1, 2, "Trim");
  AddTool(102, 2, 3);
  texts[100] = "Weld selected|Joins the shapes";
  Show();
  // Three icons start at 312, 376 and 440, so x 320, 380 and 440 reach tools 100, 101 and 102 in
  // turn, and x 10 reaches none.
  const auto hint = [&](float x) { return display->GetHintLayer(At(x, 560)); };
  EXPECT_NE(hint(320), nullptr);
  EXPECT_NE(hint(380), nullptr);  // caption only
  EXPECT_EQ(hint(440), nullptr);  // neither
  EXPECT_EQ(hint(10), nullptr);
}

TEST_F(OnScreen, ToolsComeAndGoInsideBrackets) {
  display->BeginUpdate();
  TGenericAutoTool* tool = AddTool(100, 0, 1);
  // AddTool has already inserted this tool, and a second insert is refused without an exception.
  EXPECT_FALSE(display->InsertTool(tool));
  display->AttachWindow(view.get());
  // Closing the bracket builds the overlay by itself; UpdateOverlay is not called here.
  display->EndUpdate();
  EXPECT_EQ(display->Layers().size(), 1u);
  auto stranger = MakeRef<TGenericTool>(TToolInit{555, 0, 0, 0, 0, 0, ""});
  EXPECT_FALSE(display->RemoveTool(stranger.get()));
  // A null tool is a caller's error and asserts, while an unknown tool merely returns false.
  EXPECT_THROW(display->RemoveTool(nullptr), EAssertionFailed);
  EXPECT_TRUE(display->RemoveTool(tool));
  EXPECT_EQ(tool->GetControl(), nullptr);
}

TEST_F(OnScreen, FollowsTheCurrentWindow) {
  display->AttachWindow(view.get());
  EXPECT_EQ(view->Clients, std::vector<IMouseClient*>{display.get()});
  auto other = MakeRef<TFakeView>();
  // Attaching a second window leaves the first, so the display is a client of one window at a
  // time.
  display->AttachWindow(other.get());
  EXPECT_TRUE(view->Clients.empty());
  EXPECT_EQ(other->Clients.size(), 1u);
  display->DetachWindow(view.get());  // not attached: nothing
  EXPECT_EQ(other->Clients.size(), 1u);
  display->DetachWindow(other.get());
  EXPECT_TRUE(other->Clients.empty());
  EXPECT_EQ(display->GetViewLayer(), nullptr);
}

TEST(WetIcon, ReflectionFadesFromTwoThirdsOfTheMirroredAlpha) {
  TBitmap32 bitmap(kWetIconSize, kWetIconHeight);
  bitmap.Clear(0);
  // Blue holds the row number, so a reflected pixel tells which row it was copied from.
  for (int32_t y = 0; y < kWetIconSize; ++y)
    for (int32_t x = 0; x < kWetIconSize; ++x) bitmap.SetPixel(x, y, Color32(10, 20, uint8_t(y), 255));
  AddReflection(bitmap);
  // Row r mirrors row 93 - r, so 48 takes 45 and 71 takes 22. The alpha factor is 0.666 times the
  // square of 1 - (r - 48) / 40: row 58 gives 0.75 squared, or 0.5625. Results are rounded to the
  // nearest integer.
  const struct {
    int32_t Row;
    int32_t Mirrors;
    uint8_t Alpha;
  } cases[] = {
      {48, 45, 170},  // 0.666 * 255 = 169.83
      {58, 35, 96},   // 0.666 * 0.5625 * 255 = 95.53
      {71, 22, 31},   // 0.666 * 0.180625 * 255 = 30.68
  };
  for (const auto& c : cases) {
    const TColor32 pixel = bitmap.Pixel(3, c.Row);
    EXPECT_EQ(AlphaComponent(pixel), c.Alpha) << c.Row;
    EXPECT_EQ(BlueComponent(pixel), c.Mirrors) << c.Row;
  }
  // Rows 46 and 47 keep their own pixels.
  EXPECT_EQ(BlueComponent(bitmap.Pixel(0, 46)), 46);
}

TEST(WetIcon, ShortBitmapsGetNoReflection) {
  // Only 48 rows high, so there is no space below the icon; the call must leave the pixels as they
  // are.
  TBitmap32 bitmap(kWetIconSize, kWetIconSize);
  bitmap.Clear(Color32(1, 2, 3, 4));
  AddReflection(bitmap);
  EXPECT_EQ(bitmap.Pixel(0, 47), Color32(1, 2, 3, 4));
}

}  // namespace
}  // namespace zn
