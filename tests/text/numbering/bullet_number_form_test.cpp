/*
 * Drives the numbered bullets dialog through its Qt widgets, found by object name, and checks what
 * the preview labels, the start edit and the settings hold afterwards. The fixture builds the form
 * over its own settings, and the numbering tests call LoadSettings before they type or click.
 * Edits and clicks show up at once in the preview, while the settings and StartNumber change only
 * when Button1 accepts the form.
 */
#include "text/numbering/bullet_number_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "support/recording_help_desk.h"

namespace zn {
namespace {

class BulletNumberForm : public ::testing::Test {
 protected:
  template <class W>
  W* Find(const char* name) {
    W* w = form.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  std::string Text(const char* name) { return Find<QLabel>(name)->text().toStdString(); }
  std::string StartText() { return Find<QLineEdit>("Edit1")->text().toStdString(); }
  void Type(const char* text) {
    QLineEdit* edit = Find<QLineEdit>("Edit1");
    // setText does not emit editingFinished, which Qt sends on Enter or loss of focus, so the
    // signal is emitted by hand to make the form read the text.
    edit->setText(text);
    Q_EMIT edit->editingFinished();
  }

  // These stand before form because it is constructed from them, and members are destroyed in
  // reverse order, so both outlive it.
  TBulletNumberSettings settings;
  test::TRecordingHelpDesk help;
  TBulletNumberForm form{settings, &help};
};

TEST_F(BulletNumberForm, OpensWithTheLastChoicesAndStartOne) {
  form.LoadSettings();
  EXPECT_EQ(form.windowTitle().toStdString(), "Create Numbered Bullets");
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText().toStdString(), "1, 2, 3, ...");
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->count(), kNumberStyleCount);
  EXPECT_TRUE(Find<QCheckBox>("cPeriod")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("cBracket")->isChecked());
  EXPECT_EQ(Text("labelp1") + Text("labelp2") + Text("labelp3") + Text("labelp4"), "(1).(2).(3).(4).");
  EXPECT_EQ(StartText(), "(1).");
}

TEST_F(BulletNumberForm, TypedRomanStartAndSpinUpdateThePreview) {
  settings = {kNumberRomanLower, true, false};
  form.LoadSettings();
  Type("iv");
  EXPECT_EQ(Text("labelp1") + Text("labelp4"), "iv.vii.");
  EXPECT_EQ(StartText(), "iv.");
  Find<QToolButton>("SpinButton1Up")->click();
  EXPECT_EQ(StartText(), "v.");
  // xcix is 99, the highest number the spin reaches, so Up leaves it; i is the lowest for Down.
  Type("xcix");
  Find<QToolButton>("SpinButton1Up")->click();
  EXPECT_EQ(StartText(), "xcix.");
  Type("i");
  Find<QToolButton>("SpinButton1Down")->click();
  EXPECT_EQ(StartText(), "i.");
}

TEST_F(BulletNumberForm, DecorationClicksReformatTheStart) {
  form.LoadSettings();
  Type("7");
  Find<QCheckBox>("cBracket")->click();
  EXPECT_EQ(StartText(), "7.");
  Find<QCheckBox>("cPeriod")->click();
  EXPECT_EQ(Text("labelp2"), "8");
}

TEST_F(BulletNumberForm, AcceptStoresChoicesCancelAndEscapeDoNot) {
  form.LoadSettings();
  Find<QCheckBox>("cPeriod")->click();
  Type("12");
  Find<QPushButton>("Button2")->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(settings.BulletAddPeriod);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &escape);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(settings.BulletAddPeriod);
  // 12 is already typed, but the start number stays 0 until the form is accepted.
  EXPECT_EQ(form.StartNumber(), 0);

  Find<QPushButton>("Button1")->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(settings.BulletAddPeriod);
  EXPECT_EQ(form.StartNumber(), 12);
}

TEST_F(BulletNumberForm, HelpOpensItsTopic) {
  Find<QPushButton>("StaticHotBtn22")->click();
  EXPECT_EQ(help.Links, std::vector<std::string>{"BulletNumberDlg"});
}

}  // namespace
}  // namespace zn
