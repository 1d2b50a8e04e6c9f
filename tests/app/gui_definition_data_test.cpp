// The program's own GUI definition (data/gui) read with the definition's
// readers and checked against what the program registers: every action a
// tool or text names is one the document editor, the document window, the
// curve action engine or an edit mode publishes; every property a tool binds is a property the
// definition registers; every tool hangs below a tool of the definition or
// a root tool; every shortcut names a tool; every icon resolves in
// data/icons; every context line is an item the context engine takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "app/app_settings.h"
#include "app/doc_editor/doc_action_table.h"
#include "app/doc_window/doc_window.h"
#include "app/selection/selection_actions.h"
#include "app/welding/weld_actions.h"
#include "document/def_props.h"
#include "foundation/data/data_values.h"
#include "controls/core/icon_resources.h"
#include "editing/curve_actions/curve_action_ids.h"
#include "editing/generic_edit_mode.h"
#include "foundation/commands/property_orical.h"
#include "framework/contexts/context_engine.h"
#include "framework/gui_def/gui_definition.h"
#include "framework/gui_def/property_store_loader.h"
#include "framework/properties/prop_constants.h"
#include "framework/properties/prop_registry.h"
#include "framework/settings/user_settings.h"
#include "framework/translation/translator.h"
#include "support/number_locale_guard.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

const std::string kGuiFolder = zn::test::TestDataDir() + "/../../data/gui/";
const std::string kIconFolder = zn::test::TestDataDir() + "/../../data/icons/";
// The root tools the builder makes itself.
const std::set<int32_t> kRootTools = {10040, 10070, 10030, 10080, 510};
// The definition's own root: the docked tool box, the one panel without a
// parent tool besides the panels docked at the right.
constexpr int32_t kFlyoutRoot = 10020;

std::set<int32_t> RegisteredActions() {
  std::set<int32_t> ids = {kDeleteSelectionAction, kCreateModeAction,      kApplyBandAction, kQuarterTurnAction,
                           kHalfTurnAction,        kQuarterTurnBackAction, kActionFitExtent, kActionFitPage,
                           kActionZoomSelection,   kActionFitWidth,        kActionFitHeight, kActionZoomIn,
                           kActionZoomOut};
  for (const TDocActionRule& rule : DocActionRules()) ids.insert(rule.ID);
  // The colour action engine's actions (colour dialogs, gradient, textures,
  // gradient turns); the engine lives in a library above this one.
  for (int32_t id : {500108, 500109, 500110, 500111, 500112, 500113, 500114, 500115, 500116, 500117, 500274, 500275,
                     500278, 500340, 500341, 500352, 500353, 500354})
    ids.insert(id);
  // What the objects in edit add: reset transformation of the edit modes,
  // the node editor's make sharp and make round, the text's style actions.
  for (int32_t id : {500158, 500282, 500283, 500324, 500325, 500326, 500327}) ids.insert(id);
  // The selection commands, and the curve action engine's actions (the
  // engine lives in a library above this one).
  for (int32_t id = kFirstActionTextID; id <= kMaxTextID; ++id)
    if (FindSelectionCommand(id)) ids.insert(id);
  ids.insert(kCurveActionIDs.begin(), kCurveActionIDs.end());
  return ids;
}

bool IconExists(const std::string& name) {
  if (!IsIconResourceName(name)) return false;
  for (const char* size : {"16", "24", "32", "48"})
    if (std::filesystem::exists(kIconFolder + size + "/" + name + ".png")) return true;
  return false;
}

// A builder that keeps what the definition holds: the real text and
// property loading, a context engine, and every tool component.
class TCheckingBuilder : public IGuiDefinitionBuilder {
 public:
  std::string ProductDisplayName() const override { return product; }
  void SetProductDisplayName(const std::string& name) override { product = name; }
  TToolShortCutlist& ShortCuts() override { return shortCuts; }
  void LoadContexts(const std::vector<std::string>& lines) override {
    for (const std::string& line : lines)
      if (!line.empty() && engine.AddContextLine(line) < 0) badContextLines.push_back(line);
  }
  void BuildContextIndex() override { engine.BuildIndex(); }
  void LoadContextHelp(const std::vector<std::string>& lines) override { engine.LoadContextHelp(lines); }
  void LoadPropertyStore(TToolComponentStore& store) override {
    LoadPropertyComponents(store, &texts, registry);
    for (const auto& c : store.Components())
      if (const auto* action = dynamic_cast<const TActionText*>(c.get())) {
        actionTexts.insert(action->ActionID);
        actionHints[action->ActionID] = action->TextData.Hint;
      }
  }
  void LoadSettingStore(TToolComponentStore& store) override {
    LoadSettingComponents(store, &texts, settings.Registry());
  }
  TUserSettings* UserSettings() override { return &settings; }
  std::string UserSettingsFileName() const override { return {}; }
  // The store is freed after building, so what the checks need is kept.
  void BuildFromStore(TToolComponentStore& store) override {
    ++toolStores;
    for (const auto& c : store.Components()) {
      const auto* tool = dynamic_cast<const TBaseToolComponent*>(c.get());
      if (!tool) continue;
      EXPECT_TRUE(tools.emplace(tool->Tool_ID, tool->Name).second) << "tool id twice: " << tool->Tool_ID;
      TToolFacts facts{tool->Name + " (" + std::to_string(tool->Tool_ID) + ")", tool->Tool_ID, tool->ParentTID, 0, 0, {}};
      if (const auto* panel = dynamic_cast<const TGenericToolComponent*>(tool))
        facts.Docked = panel->SlotType == stDocker;
      if (const auto* button = dynamic_cast<const TActionBtnData*>(tool)) facts.ActionID = button->ActionID;
      if (const auto* toggle = dynamic_cast<const TToggleBtnData*>(tool)) facts.PropertyID = toggle->PropertyID;
      if (const auto* group = dynamic_cast<const TGroupBtnData*>(tool)) facts.PropertyID = group->PropertyID;
      if (const auto* edit = dynamic_cast<const TEditCtrlData*>(tool)) facts.PropertyID = edit->PropertyID;
      if (const auto* visual = dynamic_cast<const TVisualToolComponent*>(tool))
        for (const std::string& icon : visual->ToolIconNames.Names)
          if (!icon.empty()) facts.Icons.push_back(icon);
      components.push_back(std::move(facts));
    }
  }

  std::string product;
  TToolShortCutlist shortCuts;
  TPropertyOrical oracle;
  TContextEngine engine{oracle};
  std::vector<std::string> badContextLines;
  TTranslator texts;
  TPropRegistry registry;
  TUserSettings settings;
  std::set<int32_t> actionTexts;
  std::map<int32_t, std::string> actionHints;
  int toolStores = 0;
  std::map<int32_t, std::string> tools;
  struct TToolFacts {
    std::string Where;
    int32_t ToolID, ParentTID, ActionID, PropertyID;
    std::vector<std::string> Icons;
    bool Docked = false;
  };
  std::vector<TToolFacts> components;
};

TEST(GuiDefinitionData, EverythingTheDefinitionNamesExists) {
  TCheckingBuilder builder;
  ASSERT_NO_THROW(LoadGuiDefinition(kGuiFolder + "Zn3_Skin.ini", builder));
  EXPECT_EQ(builder.product, "Zantrel");
  EXPECT_GT(builder.toolStores, 0);
  EXPECT_TRUE(builder.badContextLines.empty()) << builder.badContextLines.front();

  const std::set<int32_t> actions = RegisteredActions();
  for (const int32_t id : builder.actionTexts) EXPECT_TRUE(actions.contains(id)) << "texts of unknown action " << id;

  EXPECT_TRUE(builder.tools.contains(kFlyoutRoot)) << "no tool box";
  for (const auto& tool : builder.components) {
    if (tool.ToolID == kFlyoutRoot) continue;
    const bool dockedAlone = tool.Docked && tool.ParentTID == 0;
    EXPECT_TRUE(dockedAlone || kRootTools.contains(tool.ParentTID) || builder.tools.contains(tool.ParentTID))
        << tool.Where << " has no parent " << tool.ParentTID;
    if (tool.ActionID) {
      EXPECT_TRUE(actions.contains(tool.ActionID)) << tool.Where << " runs unknown action " << tool.ActionID;
      EXPECT_TRUE(builder.actionTexts.contains(tool.ActionID)) << tool.Where << " action without texts";
    }
    if (tool.PropertyID) {
      EXPECT_NE(builder.registry.FindProp(tool.PropertyID), nullptr) << tool.Where << " binds " << tool.PropertyID;
    }
    for (const std::string& icon : tool.Icons) EXPECT_TRUE(IconExists(icon)) << tool.Where << " icon " << icon;
  }

  ASSERT_GT(builder.shortCuts.GetCount(), 0);
  for (int32_t i = 0; i < builder.shortCuts.GetCount(); ++i)
    EXPECT_TRUE(builder.tools.contains(builder.shortCuts.GetItem(i)->ToolID))
        << "shortcut of unknown tool " << builder.shortCuts.GetItem(i)->ToolID;
}

// The page's y axis points down, so the positive quarter turn is the one
// that looks clockwise on the screen; the menus must say so.
TEST(GuiDefinitionData, QuarterTurnsAreNamedAsTheyTurnOnTheScreen) {
  TCheckingBuilder builder;
  ASSERT_NO_THROW(LoadGuiDefinition(kGuiFolder + "Zn3_Skin.ini", builder));
  const std::pair<int32_t, const char*> kTurns[] = {{kQuarterTurnAction, "a quarter turn clockwise"},
                                                    {kQuarterTurnBackAction, "a quarter turn counter-clockwise"}};
  for (const auto& [action, turn] : kTurns)
    EXPECT_TRUE(builder.actionHints[action].ends_with(turn)) << action << ": " << builder.actionHints[action];
}

// Every shipped setting has a default (the value the program uses while it
// is unset) and lies below a settings page: a master property at the top.
TEST(GuiDefinitionData, SettingsHaveDefaultsAndPages) {
  TCheckingBuilder builder;
  ASSERT_NO_THROW(LoadGuiDefinition(kGuiFolder + "Zn3_Skin.ini", builder));
  const TPropRegistry& settings = builder.settings.Registry();
  int32_t pages = 0;
  int32_t values = 0;
  for (int32_t i = 0; i < settings.GetPropCount(); ++i) {
    const TProperty* prop = settings.GetPropByIndex(i);
    if (prop->ParentID == 0) {
      EXPECT_NE(prop->Attributes & gpaMaster, 0) << prop->ID;
      ++pages;
      continue;
    }
    const TProperty* page = settings.FindProp(prop->ParentID);
    EXPECT_TRUE(page && page->ParentID == 0) << prop->ID << " has no page";
    EXPECT_NE(prop->DefaultValue, nullptr) << prop->ID;
    ++values;
  }
  EXPECT_GT(pages, 0);
  EXPECT_GT(values, 0);
  float width = 0;
  EXPECT_TRUE(builder.settings.ReadFloatSetting(kNewPageWidthSetting, width));
  EXPECT_EQ(width, kNewPageWidthFallback);
  // The units the program reads from the settings are offered there.
  int32_t unit = -1;
  bool textSizeInUnits = true;
  EXPECT_TRUE(builder.settings.ReadIntSetting(kSettingUnitType, unit) && unit == 0);
  EXPECT_TRUE(builder.settings.ReadBoolSetting(kSettingTextSizeInUnits, textSizeInUnits) && !textSizeInUnits);
}

// Items of the pick lists as users read them: an item of several words
// stays one item, so that every later item keeps its number.
TEST(GuiDefinitionData, ListItemsOfSeveralWordsStayWhole) {
  TCheckingBuilder builder;
  ASSERT_NO_THROW(LoadGuiDefinition(kGuiFolder + "Zn3_Skin.ini", builder));
  struct TItem {
    const TPropRegistry& Registry;
    int32_t ID;
    size_t Index;
    const char* Text;
  };
  const TPropRegistry& objects = builder.registry;
  const TPropRegistry& settings = builder.settings.Registry();
  const TItem cases[] = {
      {objects, 11003, 3, "Strike Through"},          {objects, 11003, 5, "Overline"},
      {settings, kSettingUnitType, 3, "Inches"},      {settings, kSettingUnitType, 5, "Feet and Inches"},
      {settings, kSettingUnitType, 7, "Pixels"},       {objects, 100332, 1, "Font Pairs"},
      {objects, 20004, 3, "1000 px"},
  };
  for (const TItem& c : cases) {
    const TProperty* prop = c.Registry.FindProp(c.ID);
    ASSERT_NE(prop, nullptr) << c.ID;
    ASSERT_GT(prop->Items.size(), c.Index) << c.ID;
    EXPECT_EQ(prop->Items[c.Index], c.Text) << c.ID;
  }
}

// Parts of a whole (character width, line spacing, kerning, the inner
// radius of a star, an outline's distance) read in per cent.
TEST(GuiDefinitionData, PartsOfAWholeReadInPerCent) {
  TCheckingBuilder builder;
  ASSERT_NO_THROW(LoadGuiDefinition(kGuiFolder + "Zn3_Skin.ini", builder));
  builder.registry.RegisterStdFormatters();
  const TNumberLocaleGuard locale{u'.', 0};
  struct TShown {
    int32_t ID;
    float Value;
    const char* Text;
  };
  for (const TShown& c : {TShown{10179, 1.0f, "100%"}, TShown{10183, 1.5f, "150%"}, TShown{100302, -0.015f, "-1.5%"},
                          TShown{100168, 0.5f, "50%"}, TShown{20015, 0.04f, "4.0%"}}) {
    const TRef<IPropFormatter> formatter = builder.registry.GetPropFormatter(c.ID);
    ASSERT_NE(formatter, nullptr) << c.ID;
    const TDataFloat item(c.ID, c.Value);
    EXPECT_EQ(formatter->GetValueText(&item, builder.registry.FindProp(c.ID)), c.Text) << c.ID;
  }
}

}  // namespace
}  // namespace zn
