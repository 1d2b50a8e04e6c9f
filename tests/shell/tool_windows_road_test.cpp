// The tool windows that stay open beside the document (find and replace,
// the align tools) show their values again after every rebuild of the GUI,
// as the program's other tool windows do. The tool box's buttons of a
// fly-out panel that holds one control open that panel with a click.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "app/align/align_tool_form.h"
#include "app/doc_editor/doc_editor.h"
#include "app/text_commands/find_text_command.h"
#include "controls/panels/clip_buffer_frame.h"
#include "controls/panels/font_symbol_frame.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "main_window_controls.h"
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

TEST_F(ToolWindowsRoad, TheToolBoxOpensItsPanelsOfOneControlWithAClick) {
  Start();
  const std::pair<int32_t, std::function<bool(QWidget*)>> kPanels[] = {
      {13400, [](QWidget* w) { return dynamic_cast<TFontSymbolFrame*>(w) != nullptr; }},
      {13500, [](QWidget* w) { return dynamic_cast<TClipBufferFrame*>(w) != nullptr; }}};
  for (const auto& [toolID, isPanel] : kPanels) {
    SCOPED_TRACE(toolID);
    QWidget* button = test::ToolControl(*form_, toolID);
    ASSERT_NE(button, nullptr);
    test::ClickControl(*button);
    const auto shown = [&] {
      for (QWidget* widget : QApplication::allWidgets())
        if (isPanel(widget) && widget->isVisible()) return true;
      return false;
    };
    EXPECT_TRUE(test::ServeUntil(shown, 2000)) << "the click opened no panel";
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_TRUE(test::ServeUntil([&] { return !shown(); }, 2000)) << "Escape closes the panel";
  }
}

}  // namespace
}  // namespace zn
