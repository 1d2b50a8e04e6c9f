// The feedback form: the records it appends, and how its pages behave.
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

#include <gtest/gtest.h>

#include "shell/start/feedback_file.h"
#include "shell/start/feedback_form.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

// 2026-12-15 12:00 as a day count, and its bit pattern.
constexpr double kNoon = 46371.5;
// The double's 64 bits as 16 hex digits, highest first. 46371.5 lies between 2^15 and 2^16, so the
// exponent field is 1023 + 15 = 0x40E, and the fraction follows as 6A47 and zeros.
constexpr char kNoonStamp[] = "40E6A47000000000";

TEST(FeedbackFileTest, Records) {
  EXPECT_EQ(DateTimeStamp(kNoon), kNoonStamp);
  // The fields are type, level, document, description and, for bugs, steps. An empty document
  // leaves its line out, while empty steps still give the heading and one blank line. A line end
  // at the end of a text adds no blank line, so "froze\r\n" gives just "froze", but a blank line
  // in the middle stays.
  const struct {
    const char* name;
    std::vector<std::string> record;
    std::vector<std::string> lines;
  } cases[] = {
      {"two description lines, no steps",
       BugRecord(kNoon, {"Recoverable Crash", "Not that important", "", "first\nsecond", ""}),
       {std::string("[Bug:$") + kNoonStamp + "]", ";BugType=Recoverable Crash", ";BugLevel=Not that important",
        ";Bug_Description", "first", "second", ";Bug_Steps", ""}},
      {"bug with its document",
       BugRecord(kNoon, {"System Freeze", "URGENT!", "/home/u/Sign.zDoc", "froze\r\n", "1. open\n2. cut"}),
       {std::string("[Bug:$") + kNoonStamp + "]", ";BugType=System Freeze", ";BugLevel=URGENT!",
        ";Bug_File=\"/home/u/Sign.zDoc\"", ";Bug_Description", "froze", ";Bug_Steps", "1. open", "2. cut"}},
      {"suggestion", SuggestionRecord(kNoon, {"Text", "Minor", "", "More fonts\n\nplease"}),
       {std::string("[Suggestion:$") + kNoonStamp + "]", ";SugType=Text", ";SugLevel=Minor",
        ";Suggention_Description", "More fonts", "", "please"}},
      {"suggestion with its document", SuggestionRecord(kNoon, {"Own", "Important", "a.zDoc", "x"}),
       {std::string("[Suggestion:$") + kNoonStamp + "]", ";SugType=Own", ";SugLevel=Important",
        ";Sug_File=\"a.zDoc\"", ";Suggention_Description", "x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.record, c.lines) << c.name;
}

TEST(FeedbackFileTest, AppendingKeepsEarlierRecords) {
  test::TTempFolder temp;
  const std::string file = temp / "user/Feedback.txt";
  // The "user" folder does not exist yet, so the first append has to create it along with the
  // file.
  AppendFeedback(file, {"[one]", "a"});
  AppendFeedback(file, {"[two]"});
  EXPECT_EQ(test::ReadTextFile(file), "[one]\na\n[two]\n");

  // This old file has Windows line ends and none after its last line. The append must bring it to
  // plain line ends and finish that line, or "new" would be joined to "record".
  test::WriteTextFile(file, "old\r\nrecord");
  AppendFeedback(file, {"new"});
  EXPECT_EQ(test::ReadTextFile(file), "old\nrecord\nnew\n");
}

TEST(FeedbackFileTest, FileThatCannotBeReadStaysAsItWas) {
  test::TTempFolder temp;
  const std::string folder = temp / "Feedback.txt";
  // A folder stands where the file should be, so reading fails. The entry inside lets the test
  // show that the failed append neither removed nor replaced it.
  std::filesystem::create_directories(folder + "/inside");
  EXPECT_THROW(AppendFeedback(folder, {"new"}), std::system_error);
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
}

// Runs the real form on services that write to a temporary file, use a fixed time and note opened
// files and messages in calls_, so nothing is shown or launched.
class FeedbackFormTest : public testing::Test {
 protected:
  FeedbackFormTest() {
    TFeedbackServices services;
    services.FileName = file_;
    services.Now = [] { return kNoon; };
    // Reads document_ when the form asks, so a test can open a document after the form was built.
    services.CurrentDocumentFile = [this] { return document_; };
    services.OpenFile = [this](const std::string& name) { calls_.push_back("open " + name); };
    services.ShowMessage = [this](const std::string& text) { calls_.push_back("message " + text); };
    form_ = std::make_unique<TBuglistFrm>(services);
  }
  template <class T>
  T& Find(const char* name) {
    T* widget = form_->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
  }
  // A file that was never written reads as empty text, so a test may ask before the first submit.
  std::string Written() const { return std::filesystem::exists(file_) ? test::ReadTextFile(file_) : ""; }

  // The order of these members matters: file_ is initialised from temp_, and form_ comes last so
  // that it is destroyed first, while the members its callbacks use still exist.
  test::TTempFolder temp_;
  std::string file_ = temp_ / "Feedback.txt";
  std::string document_;
  std::vector<std::string> calls_;
  std::unique_ptr<TBuglistFrm> form_;
};

TEST_F(FeedbackFormTest, SubmitBugNeedsADescriptionAndClearsThePage) {
  auto& submit = Find<QPushButton>("btnSubmitBug");
  EXPECT_FALSE(submit.isEnabled());
  EXPECT_EQ(Find<QComboBox>("cbBugType").currentText(), "Recoverable Crash");
  // Entry 5 of the level list is "URGENT!", as the record below shows; entry 0 is what the page
  // returns to after the submit.
  Find<QComboBox>("cbBugLevel").setCurrentIndex(5);
  Find<QPlainTextEdit>("memoBugDescription").setPlainText("It froze");
  Find<QPlainTextEdit>("memoBugSteps").setPlainText("Cut twice");
  EXPECT_TRUE(submit.isEnabled());
  // Ticked, but no document is open.
  Find<QCheckBox>("cbBugIncludeDoc").setChecked(true);
  // document_ is empty here, so the ticked box adds no ;Bug_File line to the record.
  submit.click();
  EXPECT_EQ(Written(), std::string("[Bug:$") + kNoonStamp +
                           "]\n;BugType=Recoverable Crash\n;BugLevel=URGENT!\n;Bug_Description\nIt froze\n"
                           ";Bug_Steps\nCut twice\n");
  EXPECT_TRUE(Find<QPlainTextEdit>("memoBugDescription").toPlainText().isEmpty());
  EXPECT_TRUE(Find<QPlainTextEdit>("memoBugSteps").toPlainText().isEmpty());
  EXPECT_FALSE(Find<QCheckBox>("cbBugIncludeDoc").isChecked());
  EXPECT_EQ(Find<QComboBox>("cbBugLevel").currentIndex(), 0);
  // Clearing the description disables the button again, so a second click cannot append an empty
  // record.
  EXPECT_FALSE(submit.isEnabled());
}

// The bug page's tick must not put the document into a suggestion: the first record has no
// ;Sug_File line, and the second has it once the suggestion page's own box is ticked.
TEST_F(FeedbackFormTest, EachPageHasItsOwnExampleDocument) {
  document_ = "/home/u/Sign.zDoc";
  Find<QCheckBox>("cbBugIncludeDoc").setChecked(true);
  // The category takes free text as well as list entries; submitting writes it as typed and then
  // puts "General" back.
  Find<QComboBox>("cbCategory").setEditText("Colours");
  Find<QPlainTextEdit>("memoSugDetails").setPlainText("More swatches");
  Find<QPushButton>("btnSubmitSuggestion").click();
  EXPECT_EQ(Written(), std::string("[Suggestion:$") + kNoonStamp +
                           "]\n;SugType=Colours\n;SugLevel=Minor\n;Suggention_Description\nMore swatches\n");
  EXPECT_EQ(Find<QComboBox>("cbCategory").currentText(), "General");
  EXPECT_TRUE(Find<QCheckBox>("cbBugIncludeDoc").isChecked()) << "the other page is left alone";

  Find<QCheckBox>("cbSugIncludeDoc").setChecked(true);
  Find<QPlainTextEdit>("memoSugDetails").setPlainText("Again");
  Find<QPushButton>("btnSubmitSuggestion").click();
  EXPECT_NE(Written().find(";Sug_File=\"/home/u/Sign.zDoc\"\n"), std::string::npos);
}

// The same button gives a message while no file exists and opens the file after a submit, so the
// order of the two entries in calls_ is part of the check.
TEST_F(FeedbackFormTest, ReportFileOpensTheFileOnceThereIsOne) {
  Find<QPushButton>("btnReportFile").click();
  Find<QPlainTextEdit>("memoSugDetails").setPlainText("x");
  Find<QPushButton>("btnSubmitSuggestion").click();
  Find<QPushButton>("btnReportFile").click();
  EXPECT_EQ(calls_, (std::vector<std::string>{std::string("message ") + kNoFeedbackYet, "open " + file_}));
}

TEST_F(FeedbackFormTest, FailedWriteIsReportedAndKeepsTheText) {
  // A folder in the file's place makes the write fail without changing any permissions.
  std::filesystem::create_directories(file_ + "/inside");
  Find<QPlainTextEdit>("memoBugDescription").setPlainText("lost?");
  Find<QPushButton>("btnSubmitBug").click();
  // Stops here on any other count, because the next line reads the first entry.
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_NE(calls_[0].find("Feedback.txt"), std::string::npos);
  // The page is cleared only after a successful write, so the user can submit the same text again.
  EXPECT_EQ(Find<QPlainTextEdit>("memoBugDescription").toPlainText(), "lost?");
}

}  // namespace
}  // namespace zn
