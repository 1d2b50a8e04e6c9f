#include "shell/dialogs/auto_number_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include "app/doc_editor/recording_dialogs.h"
#include "controls/themed/edits/mm_num_edit.h"

namespace zn {
namespace {

class AutoNumFrmTest : public ::testing::Test {
 protected:
  // Declared before the form because the form holds its address: members are built in this order
  // and destroyed in reverse.
  test::TRecordingDialogs dialogs;
  TAutoNumFrm form{nullptr, &dialogs};
};

TEST_F(AutoNumFrmTest, NumbersWithPrefixAnswerOnApply) {
  EXPECT_FALSE(form.AcceptButton()->isEnabled());
  form.First()->setValue(10);
  form.Last()->setValue(1);
  form.Step()->setValue(3);
  form.Digits()->setValue(2);
  form.MakeNumbers();
  // First 10 and Last 1 still give an ascending list: 1, 4, 7, 10 by steps of 3, each padded to
  // two digits.
  EXPECT_EQ(form.Memo()->toPlainText(), "01\n04\n07\n10");
  EXPECT_TRUE(form.AcceptButton()->isEnabled());
  form.PrefixCheck()->setChecked(true);
  form.PrefixEdit()->setText("A-");
  form.SuffixEdit()->setText("ignored: unchecked");
  form.Columns()->setValue(2);
  form.GapX()->SetValue(7.5);
  form.AcceptButton()->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const TSerialNumbers result = form.Result();
  EXPECT_EQ(result.Lines, (std::vector<std::string>{"A-01", "A-04", "A-07", "A-10"}));
  EXPECT_EQ(result.Columns, 2);
  EXPECT_FLOAT_EQ(result.GapX, 7.5f);
  // GapY was not set above, so this is the form's starting value.
  EXPECT_FLOAT_EQ(result.GapY, 5);
}

TEST_F(AutoNumFrmTest, ArrowClicksRenumberAndTheUnitFollowsTheWorkspace) {
  form.Last()->setValue(3);
  form.Last()->stepBy(1);
  EXPECT_EQ(form.Memo()->toPlainText(), "1\n2\n3\n4");
  form.SetMetric(false);
  EXPECT_EQ(form.GapX()->NumberFormat(), uin);
}

TEST_F(AutoNumFrmTest, ExecuteAnswersNothingOnCancel) {
  form.MakeNumbers();
  // Queued before Execute, which blocks in its own event loop; the timer fires inside that loop.
  QTimer::singleShot(0, &form, [this] { form.reject(); });
  EXPECT_FALSE(form.Execute(true).has_value());
  QTimer::singleShot(0, &form, [this] { form.AcceptList(); });
  const std::optional<TSerialNumbers> answer = form.Execute(true);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->Lines.size(), 10u);
}

TEST_F(AutoNumFrmTest, ListFilesSaveAndLoad) {
  QTemporaryDir dir;
  const std::string name = QDir(dir.path()).filePath("list.txt").toStdString();
  dialogs.FileAnswer = name;
  form.Memo()->setPlainText("Café\nB");
  form.SaveList();
  form.Memo()->clear();
  form.LoadList();
  EXPECT_EQ(form.Memo()->toPlainText(), "Café\nB");
  // A Windows-1252 file with CR LF line ends.
  QFile file(QString::fromStdString(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A lone 0xE9 byte is no valid UTF-8, so the loader has to read it as é. The final line end must
  // not add an empty line.
  file.write("Caf\xE9\r\nX\r\n");
  file.close();
  form.LoadList();
  EXPECT_EQ(form.Memo()->toPlainText(), "Café\nX");
  // A missing file says so and keeps the list.
  dialogs.FileAnswer = name + ".missing";
  form.LoadList();
  EXPECT_EQ(form.Memo()->toPlainText(), "Café\nX");
  // Exactly one message in the whole test, so the saves and loads that worked reported nothing.
  ASSERT_EQ(dialogs.Messages.size(), 1u);
}

}  // namespace
}  // namespace zn
