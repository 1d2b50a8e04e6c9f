// The job information dialog: its copy of the job information, the
// customer files it keeps, the files it opens for the user, and the
// protection settings it hands back.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include <gtest/gtest.h>

#include "document/info/customer_files.h"
#include "document/info/doc_password.h"
#include "document/zn_document.h"
#include "foundation/data/data_values.h"
#include "foundation/undo/debug_log.h"
#include "shell/job_info/info_dialog_commands.h"
#include "shell/job_info/job_info_form.h"
#include "support/command_road.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

// Drives the job information dialog through its widgets and methods and compares the edited copy,
// the original record and the files on disk. The fixture passes the dialog its outside services as
// lambdas that log opened files and warnings and answer password questions from a queue, so a test
// needs no prompt or viewer. An edit in a field travels as a command over the fixture's command
// road, which records it and can play it back. The last test needs no dialog and checks how a
// document takes an edited copy.
class JobInfoFormTest : public ::testing::Test {
 protected:
  // The lambdas capture the fixture, so all dialogs in one test share the same logs and password
  // queue. DefaultInvoiceTemplate stays unset here; a test that wants one sets it on its own copy.
  TJobInfoServices Services() {
    TJobInfoServices services;
    services.CustomerFolder = temp / "Customers/";
    services.OpenFile = [this](const std::string& fileName) { opened.push_back(fileName); };
    services.AskPassword = [this](const std::string&, const std::string&) -> std::optional<std::string> {
      // An empty queue answers with no password at all, which differs from an empty string.
      // Otherwise one question uses up one entry, front first.
      if (passwords.empty()) return std::nullopt;
      std::string next = passwords.front();
      passwords.erase(passwords.begin());
      return next;
    };
    services.ShowWarning = [this](const std::string& text) { warnings.push_back(text); };
    return services;
  }
  // Types Text into a field and confirms it, as the user does.
  static void TypeInto(QLineEdit* field, const QString& text) {
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }

  test::TCommandRoad road;
  test::TTempFolder temp;
  TRef<TznDocInfo> original = MakeRef<TznDocInfo>();
  std::vector<std::string> opened;
  std::vector<std::string> passwords;
  std::vector<std::string> warnings;
};

TEST_F(JobInfoFormTest, EditsGoToTheCopyOnly) {
  original->SetText(0, u"Acme");
  // The record holds CR LF line ends while the memo shows bare LF, so the dialog converts both
  // ways. A text nobody edits must still have its CR LF afterwards.
  original->SetText(22, u"line one\r\nline two");
  TDocInfoFrm form(*original, Services(), TDocInfoPage::Information);
  EXPECT_EQ(form.TextEdit(0)->text(), "Acme");
  EXPECT_EQ(form.JobComments().toPlainText(), "line one\nline two");
  EXPECT_EQ(form.TextEdit(12), nullptr) << "the comments have memos";

  TypeInto(form.TextEdit(19), "99.50");
  // A memo needs no Return key: setting its text is enough to reach the copy.
  form.CustomerComments().setPlainText("call first\nthen ship");
  // The ids used here lie 100477 above the text index: 100477 is text 0 and 100490 is text 13. By
  // that count 100500 would be text 23, and it is refused.
  const TDataString jobNumber(100490, u"J-17");
  const TDataString notAJobText(100500, u"not a job text");
  EXPECT_TRUE(form.SetData(&jobNumber));
  EXPECT_FALSE(form.SetData(&notAJobText));

  EXPECT_EQ(form.Info()->GetText(19), u"99.50");
  EXPECT_EQ(form.Info()->GetText(12), u"call first\r\nthen ship");
  EXPECT_EQ(form.Info()->GetText(13), u"J-17");
  EXPECT_EQ(form.Info()->GetText(22), u"line one\r\nline two") << "shown and stored unchanged";
  EXPECT_EQ(original->GetText(19), u"");
  std::u16string text;
  ASSERT_TRUE(form.GetData(100477)->GetString(text));
  EXPECT_EQ(text, u"Acme");
  int32_t enabled = 0;
  EXPECT_TRUE(form.GetData(kHelpEnabledDataID)->GetInt(enabled) && enabled == 1);
  // An unknown id gives a null pointer, not an empty value, so a caller has to check before using
  // the result.
  EXPECT_EQ(form.GetData(5), nullptr);
}

// A field's edit is a command: it passes the recording stage and the debug
// log, and a lesson plays it back into another dialog, where it shows in the
// field and reaches that dialog's copy.
TEST_F(JobInfoFormTest, AFieldsEditIsLoggedAndPlayedBack) {
  {
    // The inner scope destroys this dialog before the replay, so the recorded command must carry
    // its text itself and cannot lean on the dialog that made it.
    TDocInfoFrm form(*original, Services(), TDocInfoPage::Information);
    TypeInto(form.TextEdit(13), "J-42");
    EXPECT_EQ(form.Info()->GetText(13), u"J-42");
  }
  ASSERT_EQ(road.Recorded.size(), 1u);
  const TRef<IUserCmd> edit = road.Recorded.front();
  EXPECT_EQ(edit->GetOwnerID(), kDocInfoOwnerID);
  // The command carries the same number that SetData accepts for text 13.
  EXPECT_EQ(edit->GetCtrlID(), 100490);
  ASSERT_FALSE(Debugger()->Entries().empty());
  EXPECT_EQ(Debugger()->Entries().back().Category, "UserCmd");

  TDocInfoFrm replay(*original, Services(), TDocInfoPage::Information);
  road.StartPlayback();
  TypeInto(replay.TextEdit(14), "typed during the lesson");
  EXPECT_EQ(replay.Info()->GetText(14), u"") << "live input waits while a lesson plays";
  // The dialog is shown the command first and the road then performs it. The checks want both the
  // visible field and the copy updated.
  replay.SimulateCmd(edit.get());
  road.Play(edit.get());
  road.EndPlayback();
  EXPECT_EQ(replay.TextEdit(13)->text(), "J-42");
  EXPECT_EQ(replay.Info()->GetText(13), u"J-42");
  EXPECT_EQ(original->GetText(13), u"");
}

TEST_F(JobInfoFormTest, CustomersAreSavedListedAndChosen) {
  TDocInfoFrm form(*original, Services(), TDocInfoPage::Information);
  EXPECT_EQ(form.CustomerList().count(), 0);
  form.UpdateCustomer();  // no name: nothing saved
  // Even the folder is missing, so opening a dialog does not create it; the first real save does.
  EXPECT_FALSE(std::filesystem::exists(temp / "Customers"));

  TypeInto(form.TextEdit(0), "Smith & Sons");
  TypeInto(form.TextEdit(8), "555-0100");
  TypeInto(form.TextEdit(13), "Job 1");
  form.UpdateCustomer();
  ASSERT_EQ(form.CustomerList().count(), 1);
  // The listed name replaces the ampersand with its character code, 38, while the field keeps the
  // text as typed. ChooseCustomer expects the listed form.
  EXPECT_EQ(form.CustomerList().itemText(0), "Smith #38 Sons");

  // Another document's dialog picks the customer; its job fields stay.
  auto second = MakeRef<TznDocInfo>();
  second->SetText(13, u"Job 2");
  TDocInfoFrm other(*second, Services(), TDocInfoPage::Information);
  // The list is filled from the customer folder when the dialog is built, which is how the
  // customer saved by the first dialog gets here.
  ASSERT_EQ(other.CustomerList().count(), 1);
  other.ChooseCustomer("Smith #38 Sons");
  EXPECT_EQ(other.TextEdit(0)->text(), "Smith & Sons");
  EXPECT_EQ(other.TextEdit(8)->text(), "555-0100");
  EXPECT_EQ(other.Info()->GetText(13), u"Job 2");
  // An unknown name leaves the copy as it was instead of clearing the customer fields.
  other.ChooseCustomer("Nobody");
  EXPECT_EQ(other.Info()->GetText(0), u"Smith & Sons");
}

TEST_F(JobInfoFormTest, JobTextAndInvoiceAreWrittenAndOpened) {
  original->SetText(0, u"R&D <Ltd>");
  original->SetText(13, u"J1");
  TDocInfoFrm form(*original, Services(), TDocInfoPage::Information);
  form.MakeInvoice();  // no template anywhere: nothing
  EXPECT_TRUE(opened.empty());

  form.EditJobText();
  const std::string jobFile = temp / "Customers/~jobinfo.txt";
  ASSERT_EQ(opened, std::vector<std::string>{jobFile});
  const std::string bytes = test::ReadTextFile(jobFile);
  // The explicit length keeps the zero bytes: three characters take two bytes each, low byte
  // first, and a plain literal would end after the R.
  EXPECT_EQ(bytes.substr(0, 6), std::string("R\0&\0D\0", 6)) << "UTF-16 LE without a byte-order mark";
  EXPECT_EQ(bytes, Utf16LeBytes(original->GetSummaryText()));

  // The program's template serves until the customer folder has its own.
  test::WriteTextFile(temp / "default.html", "Default <#Cust_Name>");
  TJobInfoServices services = Services();
  // The earlier dialog was built without a template, so this one needs its own services.
  services.DefaultInvoiceTemplate = temp / "default.html";
  TDocInfoFrm withDefault(*original, services, TDocInfoPage::Information);
  withDefault.MakeInvoice();
  EXPECT_EQ(test::ReadTextFile(temp / "Customers/~Invoice.html"), "Default R&amp;D &lt;Ltd&gt;");
  // The template is looked up anew on each call, so the same dialog now prefers the customer
  // folder's file and overwrites the previous invoice.
  test::WriteTextFile(temp / "Customers/CustomerInvoice.html", "Job <#Jobinfo_JobNum>");
  withDefault.MakeInvoice();
  EXPECT_EQ(test::ReadTextFile(temp / "Customers/~Invoice.html"), "Job J1");
  // One job text and two invoices; the first attempt without a template added nothing.
  EXPECT_EQ(opened.size(), 3u);
}

TEST_F(JobInfoFormTest, WriteFailureIsReportedAndOpensNothing) {
  // A plain file occupying the folder's name makes it impossible to create the folder, which
  // forces the write to fail.
  test::WriteTextFile(temp / "Customers", "a file where the folder should be");
  TDocInfoFrm form(*original, Services(), TDocInfoPage::Information);
  form.EditJobText();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(JobInfoFormTest, SecurityPageShowsOnlyWhenOpenedOnIt) {
  for (const auto page : {TDocInfoPage::Information, TDocInfoPage::Statistics, TDocInfoPage::Security}) {
    TDocInfoFrm form(*original, Services(), page);
    EXPECT_EQ(form.Pages().isTabVisible(3), page == TDocInfoPage::Security);
    // The start pages map to tabs 0, 2 and 3, so the page's position in the enumeration cannot
    // serve as the tab index.
    const int expected = page == TDocInfoPage::Information ? 0 : page == TDocInfoPage::Statistics ? 2 : 3;
    EXPECT_EQ(form.Pages().currentIndex(), expected);
  }
}

TEST_F(JobInfoFormTest, ProtectionIsKeptUnlessChangedOnTheSecurityPage) {
  original->Rec.DocumentKey[0] = 7;
  original->Rec.Restrictions = kRestrictLoading | kRestrictPrinting;
  {
    // A protected document shows its restrictions; OK keeps them.
    TDocInfoFrm form(*original, Services(), TDocInfoPage::Security);
    EXPECT_TRUE(form.ProtectBox().isChecked());
    EXPECT_TRUE(form.RestrictionBox(kRestrictPrinting)->isChecked());
    EXPECT_FALSE(form.RestrictionBox(kRestrictCutting)->isChecked());
    EXPECT_EQ(form.KeyBox().text().size(), 128);
    form.AcceptInfo();
    EXPECT_EQ(form.Info()->Rec.Restrictions, kRestrictLoading | kRestrictPrinting);
  }
  {
    TDocInfoFrm form(*original, Services(), TDocInfoPage::Security);
    // Each box stands for one bit: loading and printing start set, loading is cleared and rip
    // added, which leaves printing and rip. The key is not touched by this.
    form.RestrictionBox(kRestrictLoading)->setChecked(false);
    form.RestrictionBox(kRestrictRip)->setChecked(true);
    form.AcceptInfo();
    EXPECT_EQ(form.Info()->Rec.Restrictions, kRestrictPrinting | kRestrictRip);
    EXPECT_EQ(form.Info()->Rec.DocumentKey, original->Rec.DocumentKey);
  }
  {
    TDocInfoFrm form(*original, Services(), TDocInfoPage::Security);
    // Unticking protection disables the restriction boxes, and accepting then stores 0 although
    // two of them were set at the start.
    form.ProtectBox().setChecked(false);
    EXPECT_FALSE(form.RestrictionBox(kRestrictRip)->isEnabled());
    form.AcceptInfo();
    EXPECT_EQ(form.Info()->Rec.Restrictions, 0);
  }
  {
    // Without the security page nothing of the protection changes.
    TDocInfoFrm form(*original, Services(), TDocInfoPage::Information);
    // The box exists even while its tab is hidden, so code can still untick it. AcceptInfo has to
    // go by the page the dialog was opened on, or the restrictions would be lost.
    form.ProtectBox().setChecked(false);
    form.AcceptInfo();
    EXPECT_EQ(form.Info()->Rec.Restrictions, original->Rec.Restrictions);
  }
}

TEST_F(JobInfoFormTest, KeysComeFromMatchingPasswordsOrTheDefault) {
  TDocInfoFrm form(*original, Services(), TDocInfoPage::Security);
  EXPECT_FALSE(form.ProtectBox().isChecked());
  EXPECT_TRUE(form.KeyBox().text().isEmpty());

  // ChangeKey asks twice and compares the answers. These differ only in the case of one letter,
  // which already counts as a mismatch and leaves the key alone.
  passwords = {"secret", "Secret"};
  form.ChangeKey();
  EXPECT_EQ(warnings, std::vector<std::string>{kPasswordsDiffer});
  EXPECT_TRUE(form.KeyBox().text().isEmpty());

  passwords = {"secret", "secret"};
  form.ChangeKey();
  // Setting a key ticks the protection box by itself; going back to an empty key further down
  // unticks it again.
  EXPECT_TRUE(form.ProtectBox().isChecked());
  form.RestrictionBox(kRestrictExport)->setChecked(true);
  form.AcceptInfo();
  // This refers into the dialog's copy and is no snapshot. Because of the salt there is no fixed
  // value to compare with, so the password is checked through PasswordMatchesKey.
  const TBinKey& key = form.Info()->Rec.DocumentKey;
  EXPECT_TRUE(IsPasswordHashKey(key)) << "a salted hash, never the password";
  EXPECT_TRUE(PasswordMatchesKey("secret", key));
  EXPECT_EQ(form.Info()->Rec.Restrictions, kRestrictExport);

  form.UseDefaultKey();  // the record's default key is empty
  EXPECT_TRUE(form.KeyBox().text().isEmpty());
  EXPECT_FALSE(form.ProtectBox().isChecked());
}

TEST_F(JobInfoFormTest, TakenInfoMarksTheDocumentUnsavedOnlyWhenChanged) {
  auto doc = MakeRef<TZnDocument>();
  doc->SetDocInfo(MakeRef<TznDocInfo>());
  doc->Saved = true;
  // The clone is a different object with equal content, so the false result shows that contents
  // are compared, not pointers.
  EXPECT_FALSE(TakeEditedDocInfo(*doc, TznDocInfo::Clone(*doc->DocInfo)));
  EXPECT_TRUE(doc->Saved);
  // The edit goes into a clone because changing the document's own record in place would leave no
  // difference to find.
  TRef<TznDocInfo> edited = TznDocInfo::Clone(*doc->DocInfo);
  edited->SetText(21, u"Banner");
  EXPECT_TRUE(TakeEditedDocInfo(*doc, edited));
  EXPECT_FALSE(doc->Saved);
  EXPECT_EQ(doc->DocInfo->GetText(21), u"Banner");
}

}  // namespace
}  // namespace zn
