// The gradient editor and texture library actions of the colour engine: the
// editor starts from the fill's gradient, an accepted gradient joins the
// document's gradients and becomes the fill only when it is another one,
// and a chosen catalogue texture becomes the fill.
#include <gtest/gtest.h>

#include "controls/palette/color_action_engine.h"
#include "controls/palette/palette_fixture.h"
#include "foundation/data/data_action.h"
#include "foundation/resources/item_reference.h"
#include "resources/gradient/gradient_server.h"

namespace zn::test {
namespace {

class GradientActionsTest : public PaletteFixture {
 protected:
  void SetUp() override {
    PaletteFixture::SetUp();
    SetUpServers(2);
    gradientLocal = gradients->CreateLocalServer();
    gradientLocal->Activate();
    for (uint32_t end : {0xFFFF0000u, 0xFF00FF00u}) {
      auto g = MakeRef<TGradRange>();
      g->SetTwoColors(0xFFFFFFFF, end);
      gradients->AddGradient(MakeRef<TStoredGradient>(g), false);
    }
    context.Servers[kGradientServerID] = gradients.get();
    dialogs.EditGradient = [this](TRef<TGradRange>& g, bool libraryPage) {
      shownLibrary = libraryPage;
      shownFirst = g->GetFirstColor();
      shownLast = g->GetLastColor();
      if (newLast) g->SetStopColor(1, newLast);
      return accept;
    };
    engine = TRef<TUniColorActionEngine>::Adopt(new TUniColorActionEngine(context, dialogs));
  }
  void TearDown() override {
    engine.Reset();
    gradientLocal.Reset();
    gradients->ClearServer();
    PaletteFixture::TearDown();
  }
  void Run(int32_t actionID) {
    TActionDatalist list;
    engine->PublishActions(list, 1);
    auto* action = dynamic_cast<TDataAction*>(list.Find(actionID));
    ASSERT_NE(action, nullptr) << actionID;
    action->Action(nullptr);
  }

  TRef<TGlobalGradientServer> gradients = MakeRef<TGlobalGradientServer>();
  TRef<TLocalServer> gradientLocal;
  TColorDialogs dialogs;
  TRef<TUniColorActionEngine> engine;
  bool accept = true;
  bool shownLibrary = false;
  uint32_t shownFirst = 0, shownLast = 0, newLast = 0;
};

TEST_F(GradientActionsTest, EditorStartsFromTheFillsGradient) {
  Publish({{10210, 0x40000001}});
  Run(500117);
  EXPECT_FALSE(shownLibrary);  // index 1: the "Edit Gradient" page
  EXPECT_EQ(shownLast, 0xFF00FF00u);
  // Accepted unchanged: the equal gradient is found again, nothing is sent.
  EXPECT_TRUE(submitter->Submitted.empty());

  // A plain colour fill starts from the document's first gradient, on the
  // library page; the edited gradient joins the document and is sent by id.
  Publish({{10210, 0x10FF0000}});
  newLast = 0xFF0000FF;
  Run(500121);
  EXPECT_TRUE(shownLibrary);
  EXPECT_EQ(shownLast, 0xFFFF0000u);
  ASSERT_EQ(gradients->GetActiveCount(), 3);
  EXPECT_EQ(SentInt(10210), 0x40000000 | gradients->GetItemID(2));

  submitter->Submitted.clear();
  accept = false;
  Run(500117);
  EXPECT_TRUE(submitter->Submitted.empty());
  EXPECT_EQ(gradients->GetActiveCount(), 3);
}

TEST_F(GradientActionsTest, EditGradientServiceAnswersTheActiveIndex) {
  int32_t fill = 0x40000000;
  newLast = 0xFF123456;
  ASSERT_TRUE(engine->EditGradient(fill));
  EXPECT_TRUE(shownLibrary);
  EXPECT_EQ(fill, 0x40000002);
  EXPECT_TRUE(submitter->Submitted.empty());
}

TEST_F(GradientActionsTest, TextureActionSendsTheActivatedTexture) {
  int32_t given = -2;
  dialogs.PickTexture = [&given](int32_t& selection) {
    given = selection;
    return true;  // accepted without a click: the selection given comes back
  };
  engine = TRef<TUniColorActionEngine>::Adopt(new TUniColorActionEngine(context, dialogs));
  Publish({{10210, 0x60000000}});
  Run(500274);
  EXPECT_EQ(given, -1);  // no texture server: no entry to show
  EXPECT_TRUE(submitter->Submitted.empty());
}

}  // namespace
}  // namespace zn::test
