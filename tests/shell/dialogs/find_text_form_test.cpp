/*
 * Drives the find and replace window, whose two pages repeat the same boxes and buttons over one
 * shared finder. The tests change a widget on one page, then read the finder and the matching
 * widget on the other page, in both directions. The history test runs real searches that find
 * nothing and looks at what they leave in the box and the status line.
 */
#include "shell/dialogs/find_text_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/app_state.h"

namespace zn {
namespace {

class FindTextFormTest : public ::testing::Test {
 protected:
  // Must come before the form, which is constructed from a reference to it.
  TRef<TAppState> state = MakeRef<TAppState>(nullptr);
  TFindTextForm form{*state};
};

TEST_F(FindTextFormTest, SearchTextEnablesButtonsOnBothPages) {
  form.ShowPage(1);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  for (int page : {0, 1}) EXPECT_FALSE(form.FindButton(page)->isEnabled());
  EXPECT_FALSE(form.ReplaceAllButton()->isEnabled());
  form.FindBox(0)->setEditText("abc");
  EXPECT_EQ(form.Finder().SearchText(), u"abc");
  EXPECT_EQ(form.FindBox(1)->currentText(), "abc");
  EXPECT_TRUE(form.FindButton(1)->isEnabled());
  EXPECT_TRUE(form.ReplaceButton()->isEnabled());
  form.FindBox(1)->setEditText("");
  EXPECT_FALSE(form.FindButton(0)->isEnabled());
  EXPECT_FALSE(form.ReplaceAllButton()->isEnabled());
}

TEST_F(FindTextFormTest, OptionsAreSharedAndStartFromFirstPageNeedsTheObjectMode) {
  form.ShowPage(0);
  // A click emits the clicked signal as a user would; setChecked would emit only toggled.
  form.MatchCaseBox(0)->click();
  EXPECT_TRUE(form.Finder().MatchCase);
  EXPECT_TRUE(form.MatchCaseBox(1)->isChecked());
  form.WholeWordsBox(1)->click();
  EXPECT_TRUE(form.Finder().WholeWords);
  EXPECT_TRUE(form.WholeWordsBox(0)->isChecked());
  // No edit mode is current: no first-page option.
  EXPECT_FALSE(form.FirstPageBox(0)->isEnabled());
  EXPECT_FALSE(form.FirstPageBox(1)->isChecked());
}

TEST_F(FindTextFormTest, FindNextKeepsAHistoryAndSaysWhenNothingIsFound) {
  form.ShowPage(0);
  // Three searches leave two entries: the repeated "one" moves back to the top instead of being
  // added again.
  for (const char* text : {"one", "two", "one"}) {
    form.FindBox(0)->setEditText(text);
    form.FindNext();
  }
  ASSERT_EQ(form.FindBox(0)->count(), 2);
  EXPECT_EQ(form.FindBox(0)->itemText(0), "one");
  EXPECT_EQ(form.FindBox(0)->itemText(1), "two");
  EXPECT_TRUE(form.Status()->text().contains("not found"));
}

}  // namespace
}  // namespace zn
