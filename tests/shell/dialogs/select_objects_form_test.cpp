/*
 * Drives the list dialog that chooses objects by type or by colour, reusing one form for both.
 * Rows go in as items and their checks are read from CheckedRows while the form is open, or from
 * the items after it closes. ExecuteByType and ExecuteByFill run an event loop, so the user's part
 * is queued with a zero timer beforehand.
 */
#include "shell/dialogs/select_objects_form.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QTreeWidget>

namespace zn {
namespace {

TEST(SelectObjFrmTest, RowsCheckAllInvertAndAnswerOnOk) {
  TSelectObjFrm form;
  std::vector<TObjTypeItem> rows(3);
  rows[0].Name = "Curve";
  rows[0].Count = 2;
  rows[1].Name = "Group";
  rows[2].Name = "Object (285)";
  form.ShowTypeRows(rows);
  EXPECT_EQ(form.windowTitle(), "Select by Type");
  ASSERT_EQ(form.List()->topLevelItemCount(), 3);
  EXPECT_EQ(form.List()->topLevelItem(0)->text(1), "2");
  form.List()->topLevelItem(1)->setCheckState(0, Qt::Checked);
  // Only the middle row is checked, so inverting gives true, false, true.
  form.Invert();
  EXPECT_EQ(form.CheckedRows(), (std::vector<bool>{true, false, true}));
  form.SelectAll();
  EXPECT_EQ(form.CheckedRows(), (std::vector<bool>{true, true, true}));

  // OK hands the checks back; Cancel answers false and leaves the rows.
  QTimer::singleShot(0, &form, [&form] {
    // By now ExecuteByType has filled the list again from rows, which drops the earlier SelectAll.
    // Only this row is checked, so rows[1] comes back unchecked.
    form.List()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    form.accept();
  });
  ASSERT_TRUE(form.ExecuteByType(rows));
  EXPECT_TRUE(rows[0].Checked);
  EXPECT_FALSE(rows[1].Checked);
  std::vector<TFillItem> fills(1);
  fills[0].Name = "Red";
  QTimer::singleShot(0, &form, [&form] {
    // Checks the row before cancelling, so a check wrongly handed back would show up in fills.
    form.SelectAll();
    form.reject();
  });
  EXPECT_FALSE(form.ExecuteByFill(fills));
  EXPECT_FALSE(fills[0].Checked);
  EXPECT_EQ(form.windowTitle(), "Select by Color");
}

}  // namespace
}  // namespace zn
