// Effects pasted or applied from a preset onto filled objects: the group's
// fill comes along unless "Fill Styles" is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/effect_commands/effect_commands.h"
#include "app/effect_commands/effects_buffer.h"
#include "app/placement/placement_fixture.h"
#include "document/group/zn_group_obj.h"
#include "effects/engine/geo_effect.h"
#include "effects/objects/effect_group.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/resources/item_reference.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/fill_placement.h"
#include "platform/jpeg_codec.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/local_colour_server.h"
#include "resources/effect_presets/effect_preset_file.h"
#include "resources/effect_presets/effect_server.h"
#include "support/temp_folder.h"

namespace zn::test {
namespace {

// A plain green: an RGB value needs the built-in colour kind in its top
// bits. Without them the value names document colour 0xFF00, which does
// not exist, so the copy would carry no fill line at all.
constexpr int32_t kGroupFill = kBuiltInColorFillRef | 0x00FF00;

class EffectFills : public PlacementFixture {
 protected:
  void TearDown() override {
    GlobalEffectsBuffer() = TEffectsBuffer();
    PlacementFixture::TearDown();
  }
  static int32_t FillOf(TZnLink* link) { return dynamic_cast<IFilledObj*>(link)->GetFillRef(false); }
  // A green colour of the document: its fill reference.
  int32_t AddDocumentGreen() {
    auto* colours = dynamic_cast<TLocalUniColorServer*>(doc->DocServer->FindLocalServer(kColorServerID));
    TUniColorRec green;
    TStandardColorConverter::MakeRGBColor(green, 0, 1, 0);
    return colours->GetActiveList()->AddItem(MakeRef<TuniColorObj>(green, u"Green"));
  }
  // A box in an effect group with a shading and the group fill Fill, its
  // text copied to the effects buffer.
  void CopyShadedBox(int32_t fill = kGroupFill) {
    TZnLink* source = AddBox({0, 0, 10, 10});
    SelectLinks({source});
    ASSERT_TRUE(ApplyEffectKind(*state, kEffectShading));
    auto* group = dynamic_cast<TznEffectGroup*>(source->GetParentLink());
    ASSERT_NE(group, nullptr);
    group->SetFillRef(fill, false);
    SelectLinks({source});
    CopyEffects(*state);
    ASSERT_FALSE(GlobalEffectsBuffer().Empty());
    const std::vector<std::string>& lines = GlobalEffectsBuffer().Lines();
    ASSERT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("~ExFillData=<$"); }))
        << "the copied group fill is in the buffer";
  }
};

TEST_F(EffectFills, PastedFillIsInheritedUnlessFillStylesIsOff) {
  // A plain colour and a colour of the document.
  for (const int32_t fill : {kGroupFill, AddDocumentGreen()}) {
    SCOPED_TRACE(fill);
    CopyShadedBox(fill);
    TZnLink* target = AddBox({20, 0, 30, 10});
    const int32_t own = FillOf(target);
    ASSERT_NE(own, kDefaultFillRef);

    GlobalEffectsBuffer().PasteFillStyles = false;
    SelectLinks({target});
    ASSERT_TRUE(PasteEffects(*state));
    EXPECT_EQ(FillOf(target), own) << "without fill styles the object keeps its fill";
    Undo();

    GlobalEffectsBuffer().PasteFillStyles = true;
    SelectLinks({target});
    ASSERT_TRUE(PasteEffects(*state));
    EXPECT_EQ(LastCaption(), "Apply Effect+Fill");
    auto* group = dynamic_cast<TznEffectGroup*>(target->GetParentLink());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetFillRef(false), fill);
    EXPECT_EQ(FillOf(target), kDefaultFillRef) << "the object shows the group's fill";
    Undo();
    EXPECT_EQ(FillOf(target), own);
    EXPECT_EQ(target->GetParentLink(), page);
  }
}

TEST_F(EffectFills, PastedFillReachesEveryObjectOfAPastedGroup) {
  CopyShadedBox();
  auto holder = MakeRef<TZnGroupObj>();
  TZnLink* group = holder.get();
  page->AddChild(holder.Detach(), -1, false);
  TZnLink* inner[] = {AddBox({20, 0, 30, 10}, group), AddBox({40, 0, 50, 10}, group)};
  SelectLinks({group});
  ASSERT_TRUE(PasteEffects(*state));
  for (TZnLink* box : inner) EXPECT_EQ(FillOf(box), kDefaultFillRef);
  Undo();
  for (TZnLink* box : inner) EXPECT_NE(FillOf(box), kDefaultFillRef);
}

TEST_F(EffectFills, PresetOfTheEffectServerAppliesThroughItsProperty) {
  CopyShadedBox();
  TTempFolder folder;
  std::string jpeg;
  const std::vector<uint32_t> pixels(4, 0xFFFFFFFF);
  ASSERT_TRUE(EncodeJpeg(pixels.data(), 2, 2, 90, jpeg));
  WriteTextFile(folder / "Shade.fxp", EncodeEffectPresetFile(jpeg, jpeg, GlobalEffectsBuffer().Lines()));
  auto server = MakeRef<TGlobalEffectServer>();
  const std::vector<std::string> index = {"[Shades]", "\"Shade.fxp\""};
  server->LoadIndexList(folder.Path(), &index);
  server->SetCategoryIndex(0);
  TGlobalServerRegistry* registry = GlobalServerRegistry();
  ASSERT_NE(registry, nullptr);
  registry->AddServer(TRef<IGlobalServer>(server.get()));
  const int32_t id = server->GetItemID(kChoiceRefFlag);

  TZnLink* target = AddBox({20, 0, 30, 10});
  SelectLinks({target});
  EXPECT_FALSE(ApplyEffectPreset(*state, id + 1000)) << "no such preset";
  ASSERT_TRUE(ApplyEffectPreset(*state, id));
  auto* group = dynamic_cast<TznEffectGroup*>(target->GetParentLink());
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->HasEffectKind(kEffectShading));
}

}  // namespace
}  // namespace zn::test
