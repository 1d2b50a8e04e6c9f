// Placing shape art and clip art through the editor's command properties:
// the shape waits on the paste list, the document stays unchanged. The
// clip-art library (100131) inserts the item its dialog answers with.
#include "app/art_commands/art_commands.h"

#include <gtest/gtest.h>

#include "app/art_commands/clip_art_library.h"
#include "app/placement/placement_fixture.h"
#include "foundation/resources/global_server.h"
#include "resources/shape_art/shape_art_line.h"
#include "resources/shape_art/shape_art_server.h"
#include "support/clip_art_palettes.h"

namespace zn::test {
namespace {

// Loads one triangle into a shape-art server, registers that server globally and sends values to
// the editor through SetProp; the tests then read what reached state->PasteList. The derived
// ClipArtLibrary fixture adds sample palettes and a fake dialog whose Answer is set before a
// command and whose Categories are read after it. The paste list lives as long as the state, so
// the tests clear it before commands whose result they count.
class ArtCommands : public PlacementFixture {
 protected:
  void SetUp() override {
    PlacementFixture::SetUp();
    const std::vector<std::string> lines = {
        "[Shapes]", ShapeArtLine(TCapPath({0, 1, 1 | kPathPointClose}, {{0, 0}, {2, 0}, {0, 2}}))};
    shapes->LoadIndexList(&lines);
    shapes->SelectGroup(0);
    GlobalServerRegistry()->AddServer(TRef<IGlobalServer>(shapes));
  }
  bool SetProp(int32_t id, int32_t value) {
    const TDataInt data(id, value);
    return editor->SetPropData(data);
  }
  TRef<TGlobalShapeArtServer> shapes = MakeRef<TGlobalShapeArtServer>();
};

TEST_F(ArtCommands, ShapeArtWaitsOnThePasteList) {
  for (const int32_t prop : {100455, 100458, 100461}) {
    state->ClearPasteList();
    EXPECT_TRUE(SetProp(prop, 0x1000000)) << prop;
    ASSERT_EQ(state->PasteList.size(), 1u) << prop;
    EXPECT_EQ(state->PasteCaption, "Insert ShapeArt...");
    // The triangle's legs are 2 units long and arrive a hundred times as large, hence 200. The
    // list holds plain interfaces, so the link has to be reached by a dynamic_cast.
    EXPECT_EQ(BoundsText(dynamic_cast<TZnLink*>(state->PasteList.front().get())), "0,0,200,200");
  }
  EXPECT_EQ(page->GetChildCount(), 0) << "placed only by the paste mode";
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 0);
}

// One shape is loaded, so index 0 is the sole valid one: -1 lies below the range and 7 above it.
// This fixture registers no clip-art server, so InsertClipArt has nothing to look in.
TEST_F(ArtCommands, NothingForAMissingShapeOrServer) {
  state->ClearPasteList();
  EXPECT_FALSE(InsertShapeArt(*state, -1));
  EXPECT_FALSE(InsertShapeArt(*state, 7));
  EXPECT_FALSE(InsertClipArt(*state, 0)) << "no clip-art server";
  EXPECT_FALSE(InsertClipArt(*state, 0xFFFFFF));
  EXPECT_TRUE(state->PasteList.empty());
  EXPECT_EQ(MakeClipArtObject(-1), nullptr);
}

// Answers with the queued item (nothing: cancelled) and records the
// categories it was opened on.
class TFakeClipArtLibrary final : public IClipArtLibraryDialog {
 public:
  std::optional<int32_t> Execute(int32_t category) override {
    Categories.push_back(category);
    return Answer;
  }
  std::optional<int32_t> Answer;
  std::vector<int32_t> Categories;
};

class ClipArtLibrary : public ArtCommands {
 protected:
  // The dialog is put into editorServices before the base SetUp runs, so that anything built there
  // from the services already finds it.
  void SetUp() override {
    editorServices.ClipArtLibrary = &dialog;
    ArtCommands::SetUp();
    test::LoadSampleClipArt(*clipArt, folder);
    GlobalServerRegistry()->AddServer(TRef<IGlobalServer>(clipArt));
  }
  void TearDown() override {
    clipArt->ClearServer();
    ArtCommands::TearDown();
  }
  // Declared before clipArt and therefore destroyed after it: the folder outlasts the server that
  // was loaded from it.
  test::TTempFolder folder;
  TRef<TGlobalVecPalServer> clipArt = MakeRef<TGlobalVecPalServer>();
  TFakeClipArtLibrary dialog;
};

TEST_F(ClipArtLibrary, TheChosenItemWaitsOnThePasteListAndCancelInsertsNothing) {
  state->ClearPasteList();
  dialog.Answer = std::nullopt;
  // True means the command was handled, not that something was inserted: the list stays empty
  // here.
  EXPECT_TRUE(SetProp(100131, 1));
  EXPECT_TRUE(state->PasteList.empty()) << "cancelled";

  // The third square of the palette shown: 0.1 to 0.7 of the unit square,
  // a hundred times as large.
  clipArt->SetCategoryIndex(1);
  dialog.Answer = 0x4000002;
  EXPECT_TRUE(SetProp(100131, 0));
  ASSERT_EQ(state->PasteList.size(), 1u);
  EXPECT_EQ(state->PasteCaption, "Insert Clipart...");
  EXPECT_EQ(BoundsText(dynamic_cast<TZnLink*>(state->PasteList.front().get())), "10,10,70,70");
  EXPECT_EQ(dialog.Categories, (std::vector<int32_t>{1, 1})) << "0 stands for the clip-art category";
  EXPECT_EQ(page->GetChildCount(), 0) << "placed only by the paste mode";
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 0);

  // OK without a pick answers 0, which is no item.
  state->ClearPasteList();
  dialog.Answer = 0;
  EXPECT_TRUE(SetProp(100131, 2));
  EXPECT_TRUE(state->PasteList.empty());
  EXPECT_EQ(dialog.Categories.back(), 2);
}

// No category is chosen here, so the palette shown is the initial one. Item numbers count from 0
// in the low digits: 0x4000001 is the second square, 0.1 to 0.5, giving 10 to 50. 0x4000002 would
// be a third, which this palette lacks, although the same ID works in the test above after
// SetCategoryIndex(1).
TEST_F(ClipArtLibrary, PickListItemIDsInsertTheirShapes) {
  for (const int32_t prop : {100133, 100457}) {
    state->ClearPasteList();
    EXPECT_TRUE(SetProp(prop, 0x4000001)) << prop;
    ASSERT_EQ(state->PasteList.size(), 1u) << prop;
    EXPECT_EQ(BoundsText(dynamic_cast<TZnLink*>(state->PasteList.front().get())), "10,10,50,50");
  }
  state->ClearPasteList();
  EXPECT_FALSE(InsertClipArt(*state, 0x4000002)) << "the palette shown has two shapes";
  EXPECT_TRUE(state->PasteList.empty());
}

}  // namespace
}  // namespace zn::test
