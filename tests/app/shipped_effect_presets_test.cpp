// The effect presets that ship in data/: the effects library lists every
// one under its category, and each applies to an object as the effects it
// names.
#include <gtest/gtest.h>

#include "app/effect_commands/effect_commands.h"
#include "app/placement/placement_fixture.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/effect_group_text.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/resources/item_reference.h"
#include "resources/effect_presets/effect_server.h"
#include "resources/list_file_lines.h"
#include "support/test_data_dir.h"

namespace zn::test {
namespace {

const std::string kDataDir = zn::test::TestDataDir() + "/../../data";

class ShippedEffectPresets : public PlacementFixture {
 protected:
  // A failed ASSERT here ends SetUp, and gtest then skips the test body, so no test runs against
  // an index that could not be read.
  void SetUp() override {
    PlacementFixture::SetUp();
    std::vector<std::string> index;
    ASSERT_TRUE(ReadListFile(kDataDir + "/effectlist.txt", index));
    // Counted before the vector is handed to the server by pointer, so the number is that of the
    // file as read.
    indexLines = index.size();
    server->LoadIndexList(kDataDir + "/effects", &index);
    GlobalServerRegistry()->AddServer(TRef<IGlobalServer>(server.get()));
  }
  TRef<TGlobalEffectServer> server = MakeRef<TGlobalEffectServer>();
  size_t indexLines = 0;
};

TEST_F(ShippedEffectPresets, EveryListedPresetLoadsUnderItsCategory) {
  std::vector<std::string> categories;
  size_t presets = 0;
  for (int32_t i = 0; i < server->GetCategoryCount(); ++i) {
    categories.push_back(server->GetCategoryName(i));
    presets += server->GetPalette(i)->Presets.size();
  }
  EXPECT_EQ(categories, (std::vector<std::string>{"Outlines", "Shadows", "Glows and Bevels"}));
  // Each index line should end up as either a category or a preset. With three categories, an
  // index of 23 lines must give 20 presets; a file that fails to load makes the sum too small.
  EXPECT_EQ(presets + categories.size(), indexLines) << "a listed file did not load";
}

TEST_F(ShippedEffectPresets, EachPresetAppliesItsEffectsToTheSelection) {
  for (int32_t category = 0; category < server->GetCategoryCount(); ++category) {
    // The id below is built from the position within the palette alone, so the server must already
    // be on the right category when GetItemID resolves it.
    server->SetCategoryIndex(category);
    const TEffectPal* palette = server->GetPalette(category);
    for (int32_t i = 0; i < static_cast<int32_t>(palette->Presets.size()); ++i) {
      const std::string name = palette->Presets[static_cast<size_t>(i)]->GetName();
      const int32_t id = server->GetItemID(kChoiceRefFlag | i);
      const std::optional<std::vector<std::string>> text = server->ReadPresetText(id);
      ASSERT_TRUE(text) << name;
      TGroupAttrs attrs;
      // The preset is loaded separately from the command, just to learn how many effects it holds.
      // The count has to be read before ClearChildren empties the group.
      const TRef<TznEffectGroup> preset = LoadEffectGroupFromText(*text, attrs);
      ASSERT_TRUE(preset) << name;
      const int32_t effects = preset->GetChildCount();
      preset->ClearChildren();

      // A new box for each preset, so its parent is still the page and not the effect group of the
      // preset before.
      TZnLink* target = AddBox({20, 20, 60, 50});
      SelectLinks({target});
      ASSERT_TRUE(ApplyEffectPreset(*state, id)) << name;
      const auto* group = dynamic_cast<TznEffectGroup*>(target->GetParentLink());
      ASSERT_NE(group, nullptr) << name;
      // The target sits in the group beside the effects: a preset with two effects gives three
      // children.
      EXPECT_EQ(group->GetChildCount(), effects + 1) << name;
    }
  }
}

}  // namespace
}  // namespace zn::test
