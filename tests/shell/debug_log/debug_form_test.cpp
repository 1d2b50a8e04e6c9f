// The debug log viewer: it makes the log, lists its entries newest first,
// filters, removes and adds entries, and leaves the log file when it goes.
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/app_dialogs.h"
#include "foundation/resources/sys_paths.h"
#include "foundation/undo/debug_log.h"
#include "shell/debug_log/debug_form.h"
#include "shell/console/developer_console.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

// Answers every input box with Comment and records the caption.
class TCommentDialogs final : public IAppDialogs {
 public:
  TMsgResult MessageBox(const std::string&, const std::string&, TMsgKind, TMsgButtons) override {
    return TMsgResult::Ok;
  }
  // The caption is recorded even when Comment is unset, so a test can tell that the box was asked
  // whatever the answer was.
  std::optional<std::string> InputBox(const std::string& caption, const std::string&, const std::string&) override {
    Captions.push_back(caption);
    return Comment;
  }
  std::optional<std::string> OpenFileName(const TFileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(const TFileDialogRequest&) override { return std::nullopt; }
  void CloseFlyouts() override {}
  std::optional<std::string> Comment;
  std::vector<std::string> Captions;
};

// Starts each test without a log, because making one is part of what the viewer does, and puts the
// earlier log back afterwards.
class DebugFormTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = SetDebugger(nullptr); }
  void TearDown() override { SetDebugger(std::move(previous_)); }
  static QString Cell(const TDebugForm& form, int row, int column) {
    const QTableWidgetItem* item = form.List().item(row, column);
    // A missing cell reads as an empty text, so a wrong row fails the comparison instead of
    // dereferencing null.
    return item ? item->text() : QString();
  }

  std::unique_ptr<TDebugger> previous_;
};

TEST_F(DebugFormTest, CreatingTheViewerStartsTheLog) {
  DebugLog("UserCmd", "before");
  ASSERT_EQ(Debugger(), nullptr) << "nothing is recorded before the viewer";
  TDebugForm form;
  ASSERT_NE(Debugger(), nullptr);
  EXPECT_TRUE(form.RecordEvents().isChecked());
  EXPECT_FALSE(form.Timer().isActive());
  EXPECT_EQ(form.Timer().interval(), 1000);
  form.RecordEvents().click();
  EXPECT_FALSE(Debugger()->Enabled);
  DebugLog("UserCmd", "while off");
  // Neither entry is there: the first came before the log existed, the second while recording was
  // off.
  EXPECT_TRUE(Debugger()->Entries().empty());
  form.RecordEvents().click();
  EXPECT_TRUE(Debugger()->Enabled);
}

TEST_F(DebugFormTest, RefreshListsNewestFirstAndFilters) {
  TDebugForm form;
  DebugLog("UndoAction", "first", "line 1\r\nline 2");
  DebugLog("UserCmd", "second");
  DebugLog("UndoAction", "third");
  form.Refresh();
  ASSERT_EQ(form.List().rowCount(), 3);
  // The columns are category, text, detail and time. Three entries put the last one logged in row
  // 0 and the first in row 2.
  EXPECT_EQ(Cell(form, 0, 1), "third");
  EXPECT_EQ(Cell(form, 2, 0), "UndoAction");
  EXPECT_EQ(Cell(form, 2, 2), "line 1\r\nline 2");
  // One decimal of milliseconds.
  EXPECT_TRUE(Cell(form, 0, 3).contains('.')) << Cell(form, 0, 3).toStdString();
  // section takes what follows the point, so "12.3" gives "3", a single digit.
  EXPECT_EQ(Cell(form, 0, 3).section('.', 1).size(), 1);
  EXPECT_EQ(form.List().currentRow(), 0);
  // The memo holds the text, a line break and then the detail. With an empty detail the next line
  // break follows directly.
  EXPECT_TRUE(form.Memo().toPlainText().startsWith("third\n\n")) << form.Memo().toPlainText().toStdString();

  form.List().setCurrentCell(2, 0);
  EXPECT_TRUE(form.Memo().toPlainText().startsWith("first\nline 1")) << "a chosen row shows in the memo";

  form.Category().setEditText("UserCmd");
  form.FilterEvents().setChecked(true);  // refreshes at once
  ASSERT_EQ(form.List().rowCount(), 1);
  EXPECT_EQ(Cell(form, 0, 1), "second");
  form.Category().setEditText("NoSuchCategory");
  // The test refreshes itself here, since the box is already ticked and no toggle will do it.
  form.Refresh();
  EXPECT_EQ(form.List().rowCount(), 0);
  EXPECT_TRUE(form.Memo().toPlainText().isEmpty());
}

TEST_F(DebugFormTest, RemoveWaitsForARefreshClearAndCommentsChangeTheLog) {
  TDebugForm form;
  DebugLog("UndoAction", "a");
  DebugLog("UserCmd", "b");
  form.Refresh();
  // RemoveCategory takes its category from the same field as the filter, though the filter box is
  // not ticked.
  form.Category().setEditText("UndoAction");
  form.RemoveCategory();
  EXPECT_EQ(Debugger()->Entries().size(), 1u);
  EXPECT_EQ(form.List().rowCount(), 2) << "the removed rows stay until the list is refreshed";
  form.Refresh();
  // The remaining entry is of another category than the field names, and it is listed because
  // filtering is off.
  EXPECT_EQ(form.List().rowCount(), 1);

  TCommentDialogs dialogs;
  form.SetDialogs(&dialogs);
  // An empty text is an answer, unlike an unset Comment, so this covers an accepted but blank box.
  dialogs.Comment = "";
  form.AddComment();
  EXPECT_EQ(Debugger()->Entries().size(), 1u) << "an empty answer logs nothing";
  dialogs.Comment = "looked at the weld";
  form.AddComment();
  // The box was opened both times, including the time that logged nothing.
  ASSERT_EQ(dialogs.Captions.size(), 2u);
  EXPECT_EQ(dialogs.Captions[0], "Add Debug Comment");
  ASSERT_EQ(Debugger()->Entries().size(), 2u);
  EXPECT_EQ(Debugger()->Entries().back().Category, "Info");
  EXPECT_EQ(Debugger()->Entries().back().Text, "looked at the weld");

  form.ClearLog();
  EXPECT_TRUE(Debugger()->Entries().empty());
  // Unlike RemoveCategory, ClearLog empties the list without a separate refresh.
  EXPECT_EQ(form.List().rowCount(), 0);
}

TEST_F(DebugFormTest, AutoRefreshRunsOnlyAfterChanges) {
  TDebugForm form;
  form.AutoRefresh().setChecked(true);
  EXPECT_TRUE(form.Timer().isActive());
  form.AutoRefresh().setChecked(false);
  EXPECT_TRUE(form.Timer().isActive()) << "the timer is never stopped from the box";
  DebugLog("UserCmd", "new");
  // Logging raises the Changed flag; RefreshWhenChanged lists the entries and lowers it again.
  ASSERT_TRUE(Debugger()->Changed);
  form.RefreshWhenChanged();
  EXPECT_FALSE(Debugger()->Changed);
  EXPECT_EQ(form.List().rowCount(), 1);
  // The row is removed by hand, so a needless refresh would be noticed by its return.
  form.List().setRowCount(0);
  form.RefreshWhenChanged();
  EXPECT_EQ(form.List().rowCount(), 0) << "no change, no refresh";
}

TEST_F(DebugFormTest, LayoutIsKeptAndTheLogFileWrittenWhenTheViewerGoes) {
  test::TTempFolder temp;
  test::TScopedEnv env;
  env.Set("HOME", temp / "home");
  env.Set("XDG_CACHE_HOME", temp / "cache");
  env.Set("XDG_DATA_HOME", temp / "data");
  env.Set("XDG_CONFIG_HOME", temp / "config");
  // The folders are worked out from the environment, so the variables must point into the
  // temporary folder before this call.
  LoadSysPaths();
  const std::string state = temp / "debug form.ini";
  {
    // The inner block ends the viewer's life, and its destruction writes both the layout and the
    // log file that are read below.
    TDebugForm form(state);
    EXPECT_FALSE(form.AutoRefresh().isChecked());
    form.AutoRefresh().setChecked(true);
    DebugLog("UserCmd", "kept");
  }
  const std::string logFile = temp / "cache/CorvaneCorp/ZantrelDemo/~debug.txt";
  // The log outlives the viewer, so the expected text can still be formatted from its entries.
  EXPECT_EQ(test::ReadTextFile(logFile), TDebugger::FormatEntries(Debugger()->FilterByCategory("ALL"), true));
  TDebugForm again(state);
  EXPECT_TRUE(again.AutoRefresh().isChecked());
  EXPECT_TRUE(again.Timer().isActive());
  // Drops the paths into the temporary folder so that later tests do not use them.
  ClearSysPaths();
}

TEST_F(DebugFormTest, TheConsolesDebugButtonMakesOneViewer) {
  TDeveloperConsole console(nullptr, "");
  // The viewer is made by the first click, not together with the console.
  EXPECT_EQ(console.DebugForm(), nullptr);
  auto* debug = console.findChild<QPushButton*>("DebugButton");
  ASSERT_NE(debug, nullptr);
  EXPECT_EQ(debug->text(), "debug");
  debug->click();
  TDebugForm* viewer = console.DebugForm();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_NE(Debugger(), nullptr);
  // Hiding keeps the viewer alive, so the second click has to show the same one again.
  viewer->hide();
  debug->click();
  EXPECT_EQ(console.DebugForm(), viewer);
  EXPECT_TRUE(viewer->isVisible());
}

}  // namespace
}  // namespace zn
