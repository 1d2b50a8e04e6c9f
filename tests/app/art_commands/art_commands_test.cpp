// Placing shape art and clip art through the editor's command properties:
// the shape waits on the paste list, the document stays unchanged.
#include "app/art_commands/art_commands.h"

#include <gtest/gtest.h>

#include "app/placement/placement_fixture.h"
#include "foundation/resources/global_server.h"
#include "resources/shape_art/shape_art_line.h"
#include "resources/shape_art/shape_art_server.h"

namespace zn::test {
namespace {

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
    EXPECT_EQ(BoundsText(dynamic_cast<TZnLink*>(state->PasteList.front().get())), "0,0,200,200");
  }
  EXPECT_EQ(page->GetChildCount(), 0) << "placed only by the paste mode";
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 0);
}

TEST_F(ArtCommands, NothingForAMissingShapeOrServer) {
  state->ClearPasteList();
  EXPECT_FALSE(InsertShapeArt(*state, -1));
  EXPECT_FALSE(InsertShapeArt(*state, 7));
  EXPECT_FALSE(InsertClipArt(*state, 0)) << "no clip-art server";
  EXPECT_FALSE(InsertClipArt(*state, 0xFFFFFF));
  EXPECT_TRUE(state->PasteList.empty());
  EXPECT_EQ(MakeClipArtObject(-1), nullptr);
}

}  // namespace
}  // namespace zn::test
