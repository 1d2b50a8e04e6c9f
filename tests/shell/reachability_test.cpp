// Everything the running program registers can be reached by a user. After
// the real start-up (the main form built on the installed program data and
// the shipped GUI definition), every action that the document editor, the
// action engines, the edit modes, the objects in edit and the document
// windows can publish, every edit mode the tool box chooses, every curve
// tool and every creation template is offered by a menu, a tool bar, the
// tool box, the context fly-out or a shortcut, with a caption and a hint.
// The ids that are internal by design are listed with the reason each.
#include <QApplication>

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_window/doc_window.h"
#include "app/tool_templates.h"
#include "drawing/background_painter.h"
#include "editing/generic_edit_mode.h"
#include "editing/nodes/curve_edit_state.h"
#include "foundation/text/translator_interface.h"
#include "framework/builder/tool_ids.h"
#include "framework/tools/auto_tool.h"
#include "framework/tools/tool_man.h"
#include "main_form_fixture.h"
#include "shell/main_form.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "startup_test_support.h"
#include "text/object/text_edit_codes.h"

namespace zn {
namespace {

constexpr int32_t kCurrentToolProp = 1285;
constexpr int32_t kCurveToolProp = 1284;
// The fly-out that a right click on empty space of a page opens.
constexpr int32_t kContextFlyout = 503;

// Actions no user command should run, and why.
const std::map<int32_t, const char*> kInternalActions = {
    {500304, "the user-access message \"Not Logged In\"; the program has no log-in"},
    {500305, "the user-access message \"Not Allowed for Doc\"; the program has no log-in"},
    {500307, "the empty command, published so that a tool bound to it stays enabled"},
    {500310, "closes the open fly-outs, as every dialog does before it opens"},
    {500311, "closes the open fly-outs, as every dialog does before it opens"},
    {500244, "shows the active window's number, a developer message"},
    {500192, "a placeholder that only shows a message; Send Selection to Page (100279) moves objects"},
    {500118, "a second id of Document Color (500108) for another place in the GUI"},
    {500120, "a second id of Document Color (500108) for another place in the GUI"},
    {500123, "a second id of Document Color (500108) for another place in the GUI"},
    {500124, "a second id of Document Color (500108) for another place in the GUI"},
    {500125, "a second id of Document Color (500108) for another place in the GUI"},
    {500119, "a second id of Fill Color (500109) for another place in the GUI"},
    {500121, "a second id of Gradient (500117) for another place in the GUI"},
    {500122, "a second id of Texture (500274) for another place in the GUI"},
    {500319, "the Load Image entry of the tint map's first texture picker (property 20041) runs it"},
    {500320, "the Load Image entry of the tint map's second texture picker (property 100152) runs it"},
};
// Edit modes no tool chooses, and why.
const std::map<int32_t, const char*> kInternalModes = {
    {4, "create mode: the shape, dimension and guide tools start it with their template"},
    {5, "paste mode: pasting and importing start it with the objects to place"},
    {20, "text mode: the text tools start it with their template"},
};

class ReachabilityTest : public testing::Test, protected test::TShellFixture {
 protected:
  ReachabilityTest() {
    CreateBackgroundPainting();
    InstallAll();
    InstallGuiDefinition();
    context_ = MakeContext();
    form_ = test::MakeMainForm(*context_);
  }
  ~ReachabilityTest() override {
    form_->close();
    form_.reset();
    context_.reset();
    FreeBackgroundPainting();
  }

  // What the tools a user can get at run or set: action ids, and values of
  // the tool and curve tool properties.
  struct TOffers {
    std::set<int32_t> Actions;
    std::map<int32_t, std::set<int32_t>> Values;  // property -> values
    std::vector<std::string> Untitled;             // action tools without caption or hint
  };

  TOffers CollectOffers() const {
    TOffers offers;
    const TToolLink& root = context_->ToolMan->Root();
    Walk(root, false, offers);
    return offers;
  }

  static bool IsOfferingRoot(int32_t toolID) {
    return toolID == kMainMenuToolID || toolID == kToolBarRootToolID || toolID == kFlyoutRootToolID ||
           toolID == kContextFlyout;
  }

  void Walk(const TToolLink& link, bool offered, TOffers& offers) const {
    for (const auto& [id, child] : link.Children) {
      const bool childOffered = offered || IsOfferingRoot(id);
      auto* tool = dynamic_cast<IAutoTool*>(child->Tool.get());
      if (tool && (childOffered || tool->GetShortCut() != 0)) Note(*tool, id, offers);
      Walk(*child, childOffered, offers);
    }
  }

  static void Note(IAutoTool& tool, int32_t toolID, TOffers& offers) {
    const int32_t property = tool.GetBinding().PropertyID;
    if (tool.GetActionKind() == aaExecute) {
      offers.Actions.insert(property);
      if (GetCategoryText(property, tcAction, kCaptionElement).empty() ||
          GetCategoryText(property, tcAction, kCaptionElement + 1).empty())
        offers.Untitled.push_back("tool " + std::to_string(toolID) + " (action " + std::to_string(property) + ")");
    } else if (tool.GetActionKind() == aaSetValue) {
      offers.Values[property].insert(tool.GetValue());
    }
  }

  // Every action the program can publish, whatever the state.
  std::set<int32_t> RegisteredActions() const {
    std::set<int32_t> ids;
    TDocEditor* editor = context_->DocEditor;
    for (const TDocActionRule& rule : DocActionRules())
      if (editor->Actions().IsBound(rule.ID)) ids.insert(rule.ID);
    for (int32_t id : context_->Engines.EngineActionIDs()) ids.insert(id);
    ids.insert(std::begin(kEditModeActionIDs), std::end(kEditModeActionIDs));
    // What the objects in edit add: the node editor's and the text's.
    ids.insert({kActionDeleteNodes, kActionMakeSharp, kActionMakeRound});
    ids.insert({kTextActionDelete, kTextActionCopy, kTextActionCut, kTextActionPaste, kTextActionSelectAll,
                kTextActionSelectSameFont, kTextActionSelectSameStyle, kTextActionCopyStyle, kTextActionPasteStyle});
    ids.insert({kActionFitExtent, kActionFitPage, kActionZoomSelection, kActionFitWidth, kActionFitHeight,
                kActionZoomIn, kActionZoomOut});
    return ids;
  }

  std::unique_ptr<TShellContext> context_;
  std::unique_ptr<TZnAppMainform> form_;
};

TEST_F(ReachabilityTest, EveryActionToolAndTemplateIsOffered) {
  ASSERT_TRUE(form_->StartupDone());
  ASSERT_NE(context_->ToolMan, nullptr);
  TDocEditor* editor = context_->DocEditor;
  ASSERT_NE(editor, nullptr);
  const TOffers offers = CollectOffers();

  for (const int32_t id : RegisteredActions()) {
    if (kInternalActions.contains(id)) {
      EXPECT_FALSE(offers.Actions.contains(id)) << "action " << id << " is offered but listed as internal";
      continue;
    }
    EXPECT_TRUE(offers.Actions.contains(id)) << "action " << id << " is offered nowhere";
  }
  // The document editor's table publishes only what has a command.
  for (const TDocActionRule& rule : DocActionRules())
    EXPECT_TRUE(editor->Actions().IsBound(rule.ID)) << "action " << rule.ID << " has no command";
  for (const std::string& tool : offers.Untitled) ADD_FAILURE() << tool << " has no caption or hint";

  const std::set<int32_t>& tools = offers.Values.at(kCurrentToolProp);
  ASSERT_FALSE(editor->State().EditModes().empty());
  for (const auto& mode : editor->State().EditModes()) {
    const int32_t id = mode->GetModeID();
    EXPECT_TRUE(kInternalModes.contains(id) || tools.contains(id)) << "edit mode " << id << " has no tool";
  }
  for (const TTemplateRecipe& recipe : AllTemplates())
    EXPECT_TRUE(tools.contains(recipe.ToolID)) << "template " << recipe.ToolID << " has no tool";

  ASSERT_FALSE(editor->State().CurveEditors().empty());
  const std::set<int32_t>& curveTools = offers.Values.at(kCurveToolProp);
  for (const auto& curveTool : editor->State().CurveEditors())
    EXPECT_TRUE(curveTools.contains(curveTool->GetEditorID())) << "curve tool " << curveTool->GetEditorID();
}

}  // namespace
}  // namespace zn
