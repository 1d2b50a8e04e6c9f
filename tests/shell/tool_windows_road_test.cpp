// The tool windows that stay open beside the document (find and replace,
// the align tools) show their values again after every rebuild of the GUI,
// as the program's other tool windows do.
#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

#include "app/align/align_tool_form.h"
#include "app/doc_editor/doc_editor.h"
#include "app/text_commands/find_text_command.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "main_window_road.h"
#include "shell/dialogs/find_text_form.h"
#include "shell/main_form.h"

namespace zn {
namespace {

using ToolWindowsRoad = test::TMainWindowRoad;

TEST_F(ToolWindowsRoad, FindAndAlignShowTheirValuesAgainAfterAGuiRebuild) {
  Start(TDialogs::Real);
  // The align tools are offered for a selection.
  AddRectangle(10, 10, 30, 20);
  const TDocEditorServices& dialogs = editor_->Services();
  dialogs.FindText->ShowPage(editor_->State(), 0);
  ASSERT_TRUE(Run(500235));  // Align/Distribute Tools
  TFindTextForm* find = dynamic_cast<TShellFindText*>(dialogs.FindText)->Form();
  TAlignToolForm* align = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* shown = dynamic_cast<TAlignToolForm*>(window); shown && shown->isVisible()) align = shown;
  ASSERT_NE(find, nullptr);
  ASSERT_NE(align, nullptr);
  auto* matchCase = dynamic_cast<QAbstractButton*>(find->FindCtrl(kFindPropMatchCase));
  auto* distance = dynamic_cast<TSpinEditCtrl*>(align->FindCtrl(kAlignPropDistDistance));
  ASSERT_NE(matchCase, nullptr);
  ASSERT_NE(distance, nullptr);
  const bool matchCaseShown = matchCase->isChecked();
  const double distanceShown = distance->Value();

  // Stale values on the screen, as after a change the controls missed.
  matchCase->setChecked(!matchCaseShown);
  distance->SetValue(distanceShown + 7);
  context_->Oracle.Invalidate();
  form_->Gui()->RebuildGui();
  EXPECT_EQ(matchCase->isChecked(), matchCaseShown);
  EXPECT_EQ(distance->Value(), distanceShown);
}

}  // namespace
}  // namespace zn
