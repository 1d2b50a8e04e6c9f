// The colour action engine and the colour oracle: which actions exist when,
// what an accepted dialog submits, the gradient turn, and the current
// palette as a property.
#include "controls/palette/color_action_engine.h"

#include <gtest/gtest.h>

#include "controls/palette/palette_fixture.h"
#include "controls/palette/uni_color_orical.h"
#include "document/fill_ref_names.h"
#include "foundation/data/data_action.h"

namespace zn::test {
namespace {

// Runs the actions of the colour engine against fake dialogs and reads the commands they submit.
// Properties are published first, since an action takes its starting value from them; Run then
// publishes the actions, finds one by id and executes it. A dialog that is accepted leads to
// commands in the submitter, a refused one to none. The last test leaves the engine aside and asks
// the colour oracle for the current palette as a property value.
class ColorActionEngineTest : public PaletteFixture {
 protected:
  void SetUp() override {
    PaletteFixture::SetUp();
    SetUpServers(3);
    // The dialogs answer from members of the fixture at the time of the call, so tests can change
    // the answer without making a new engine.
    dialogs.EditRgb = [this](uint32_t& color) {
      shownColor = color;
      color = acceptedColor;
      return accept;
    };
    dialogs.PickPalette = [this](IUniColorServer&, int32_t& index) {
      index = chosenPalette;
      return accept;
    };
    engine = TRef<TUniColorActionEngine>::Adopt(new TUniColorActionEngine(context, dialogs));
  }
  void TearDown() override {
    // The engine is released before the base fixture takes down the context it was built with.
    engine.Reset();
    PaletteFixture::TearDown();
  }
  std::vector<int32_t> PublishedActions() {
    TActionDatalist list;
    engine->PublishActions(list, 1);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetItem(i)->ID);
    return ids;
  }
  // Goes through a published list as the program does, so an action that is not offered at present
  // fails here instead of being run.
  void Run(int32_t actionID) {
    TActionDatalist list;
    engine->PublishActions(list, 1);
    auto* action = dynamic_cast<TDataAction*>(list.Find(actionID));
    ASSERT_NE(action, nullptr) << actionID;
    action->Action(nullptr);
  }
  void PublishAngle(float angle) {
    auto list = std::make_unique<TPublishedDatalist>();
    list->Add(std::make_unique<TDataFloat>(kGradientAngleProp, angle));
    PropertyOrical().PropDispatcher.Publish(std::move(list), nullptr);
  }
  // Expects one command, addressed by the negated property id, and empties the record so that the
  // next call sees only what came after. Without a command the result is -1, which no test
  // expects.
  float SentAngle() {
    EXPECT_EQ(submitter->Submitted.size(), 1u);
    float angle = -1;
    if (!submitter->Submitted.empty()) {
      EXPECT_EQ(submitter->Submitted.back()->GetCtrlID(), -kGradientAngleProp);
      EXPECT_TRUE(submitter->Submitted.back()->GetPayload()->GetFloat(angle));
    }
    submitter->Submitted.clear();
    return angle;
  }

  TColorDialogs dialogs;
  TRef<TUniColorActionEngine> engine;
  bool accept = true;
  uint32_t shownColor = 0;
  uint32_t acceptedColor = 0x336699;
  int32_t chosenPalette = 1;
};

TEST_F(ColorActionEngineTest, SelectionActionsComeAndGoWithTheSelection) {
  const std::vector<int32_t> always = {500352, 500353, 500354};
  // The three actions that need no selection. They stay when there is no document either.
  context.Selected = 0;
  EXPECT_EQ(PublishedActions(), always);
  context.Document = false;
  EXPECT_EQ(PublishedActions(), always);

  context.Document = true;
  context.Selected = 2;
  const std::vector<int32_t> all = PublishedActions();
  // Looks for each id but allows others, because the actions listed above are published as well.
  for (int32_t id : {500109, 500113, 500110, 500111, 500112, 500278, 500114, 500115, 500116, 500119, 500340, 500341})
    EXPECT_NE(std::find(all.begin(), all.end(), id), all.end()) << id;

  // Without an RGB colour dialog only the gradient turns remain.
  engine = TRef<TUniColorActionEngine>::Adopt(new TUniColorActionEngine(context, {}));
  EXPECT_EQ(PublishedActions(), (std::vector<int32_t>{500340, 500341}));
}

TEST_F(ColorActionEngineTest, AcceptedRgbColourIsSubmittedAsPlainColour) {
  Publish({{10213, 0x10FF8000}});
  Run(500113);
  // The dialog sees the colour without its top byte: 0x10FF8000 is shown as 0xFF8000. On the way
  // back the byte is added again, so the accepted 0x336699 is sent as 0x10336699.
  EXPECT_EQ(shownColor, 0xFF8000u);
  EXPECT_EQ(SentInt(10213), 0x10336699);

  // Also when unchanged; a property that is not published starts from the
  // neutral grey of a fill without a single colour.
  submitter->Submitted.clear();
  acceptedColor = 0;
  Run(500110);
  EXPECT_EQ(shownColor, kNoColorPlaceholder & 0xFFFFFF);
  // Black is a valid choice: 0 becomes 0x10000000 and is not taken for a missing colour.
  EXPECT_EQ(SentInt(20008), 0x10000000);

  submitter->Submitted.clear();
  accept = false;
  Run(500109);
  EXPECT_TRUE(submitter->Submitted.empty());
}

TEST_F(ColorActionEngineTest, GradientTurnsByAQuarterAndWrapsPastAFullTurn) {
  Run(500340);  // nothing published: nothing sent
  EXPECT_TRUE(submitter->Submitted.empty());
  PublishAngle(5.0f);
  Run(500340);
  // A quarter turn is about 1.5708. 5.0 plus that is 6.5708, past the full turn of 6.2832, so
  // 0.2876 remains.
  EXPECT_NEAR(SentAngle(), 0.2876f, 1e-3f);
  PublishAngle(4.7f);
  Run(500340);
  // 4.7 plus a quarter is 6.2708, just below a full turn, so nothing is taken off.
  EXPECT_NEAR(SentAngle(), 6.2708f, 1e-3f);
  Run(500341);
  // The second action does not add to the published 4.7 but sends exactly 0.
  EXPECT_EQ(SentAngle(), 0.0f);
}

TEST_F(ColorActionEngineTest, DocumentColourDialogSendsTheColourIdAndAChangedPalette) {
  TUniColorRec green, blue;
  TStandardColorConverter::MakeRGBColor(green, 0, 1, 0);
  TStandardColorConverter::MakeRGBColor(blue, 0, 0, 1);
  const int32_t greenIndex = server->AddColor(green, false);
  const int32_t blueIndex = server->AddColor(blue, false);
  // Starts at -2 so that it differs from the -1 that stands for a new colour; a dialog that never
  // opened would be noticed.
  int32_t shownIndex = -2, chosenIndex = blueIndex, chosenPaletteHere = 1;
  dialogs.EditColor = [&](IUniColorServer&, int32_t& palette, int32_t& colour) {
    shownIndex = colour;
    colour = chosenIndex;
    palette = chosenPaletteHere;
    return true;
  };
  // EditColor was set after the fixture had made its engine, so a new one is made with the full
  // set of dialogs.
  engine = TRef<TUniColorActionEngine>::Adopt(new TUniColorActionEngine(context, dialogs));
  Publish({{10210, greenIndex}});
  // Three ids with one effect: each sends the changed palette first and the colour index second.
  for (int32_t twin : {500108, 500118, 500125}) {
    submitter->Submitted.clear();
    Run(twin);
    EXPECT_EQ(shownIndex, greenIndex);
    ASSERT_EQ(submitter->Submitted.size(), 2u) << twin;
    IUserCmd* palette = submitter->Submitted[0].get();
    int32_t value = -1;
    EXPECT_EQ(palette->GetOwnerID(), kColorOricalProviderID);
    EXPECT_EQ(palette->GetCmdType(), ctDynBtn);
    EXPECT_EQ(palette->GetPayload()->ID, kCurrentPaletteProp);
    EXPECT_TRUE(palette->GetPayload()->GetInt(value));
    EXPECT_EQ(value, 1);
    // Removes the palette's command so that the colour's is the one left to read.
    submitter->Submitted.erase(submitter->Submitted.begin());
    EXPECT_EQ(SentInt(10210), blueIndex);
  }

  // The fill's own colour in the current palette sends nothing; a plain
  // RGB fill opens the dialog on a new colour.
  submitter->Submitted.clear();
  // Green is the published index and the palette is the current one, so accepting the dialog
  // changes nothing.
  chosenIndex = greenIndex;
  chosenPaletteHere = server->GetCurrentPaletteIndex();
  Run(500108);
  EXPECT_TRUE(submitter->Submitted.empty());
  // This value is a plain RGB colour and no index into the server's colours.
  Publish({{10210, 0x10FF0000}});
  Run(500108);
  EXPECT_EQ(shownIndex, -1);
}

// The result tells whether the index has changed. Choosing 1 over 0 counts, choosing 1 again does
// not, and -1 is refused with the index left at 0.
TEST_F(ColorActionEngineTest, LibraryChoiceCountsOnlyAnotherPalette) {
  int32_t index = 0;
  EXPECT_TRUE(engine->PickLibraryColor(index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(engine->PickLibraryColor(index));  // the same palette again
  chosenPalette = -1;
  index = 0;
  EXPECT_FALSE(engine->PickLibraryColor(index));
  EXPECT_EQ(index, 0);

  int32_t fill = 0x10FF0000;
  EXPECT_TRUE(engine->EditRGBColor(fill));
  EXPECT_EQ(fill, 0x10336699);
}

TEST_F(ColorActionEngineTest, ColourOracleServesTheCurrentPalette) {
  auto oracle = MakeRef<TUniColorOrical>(context);
  std::unique_ptr<TData> value = oracle->GetData(kCurrentPaletteProp);
  ASSERT_NE(value, nullptr);
  int32_t index = -1;
  EXPECT_TRUE(value->GetInt(index));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(PropertyOrical().Invalid);
  EXPECT_EQ(oracle->GetData(11), nullptr);

  // Cleared so that the check after SetData shows that the change itself marked the properties as
  // out of date.
  PropertyOrical().Invalid = false;
  const TDataInt second(kCurrentPaletteProp, 1);
  EXPECT_TRUE(oracle->SetData(&second));
  EXPECT_TRUE(PropertyOrical().Invalid);
  EXPECT_EQ(server->GetCurrentPaletteIndex(), 1);
  EXPECT_FALSE(oracle->SetData(&second));  // no change
  // An index beyond the palettes is refused and the current one stays at 1.
  const TDataInt beyond(kCurrentPaletteProp, 7);
  EXPECT_FALSE(oracle->SetData(&beyond));
  EXPECT_EQ(server->GetCurrentPaletteIndex(), 1);

  // Unlike 7, -1 is accepted and means no current palette; the oracle then has no value to give
  // and returns null.
  const TDataInt none(kCurrentPaletteProp, -1);
  EXPECT_TRUE(oracle->SetData(&none));
  EXPECT_EQ(oracle->GetData(kCurrentPaletteProp), nullptr);
}

}  // namespace
}  // namespace zn::test
