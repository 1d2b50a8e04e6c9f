/*
 * Builds the two-page feedback window and carries what the user enters to the feedback file. The
 * constructor builds both pages, and WirePage connects each page's memo and buttons to the form's
 * methods. A submit gathers the fields into a report or suggestion, has it turned into lines and
 * passes these to Append; only when that succeeds is the page reset. The file name, clock, current
 * document and messages come from services_, whose functions may be empty and are tested before
 * each call.
 */
#include "shell/start/feedback_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "controls/core/form_buttons.h"
#include "controls/core/theme_page_control.h"
#include "document/doc_stat_rec.h"
#include "shell/start/feedback_file.h"

namespace zn {
namespace {

constexpr QSize kFeedbackClientSize(466, 565);
// The first entry of each list is the one a reset selects, so changing the order changes the
// default too.
const QStringList kBugTypes = {"Recoverable Crash", "Unrecoverable Crash", "System Freeze", "Incorrect Results",
                               "Not Refreshing Correctly"};
const QStringList kPriorities = {"Not that important", "Happens rarely", "Happens frequently", "Important",
                                 "Very Important", "URGENT!"};
const QStringList kCategories = {"General", "Curves", "Text", "Images", "Editing", "Cutting", "Printing"};
const QStringList kImportances = {"Minor", "Important", "Very Important", "URGENT!"};

// An editable list also takes text that is not among its items, and Text returns that text as
// typed.
QComboBox* Combo(const char* name, const QStringList& items, bool editable) {
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  combo->setEditable(editable);
  combo->addItems(items);
  return combo;
}

QPlainTextEdit* Memo(const char* name) {
  auto* memo = new QPlainTextEdit;
  memo->setObjectName(name);
  return memo;
}

QGroupBox* Group(const char* caption, QWidget* content) {
  auto* group = new QGroupBox(caption);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(content);
  return group;
}

QCheckBox* IncludeBox(const char* name) {
  auto* box = new QCheckBox("Include Current Document as Example");
  box->setObjectName(name);
  return box;
}

// The head of a page: two lists with their labels, the submit and reset
// buttons beside them and the example check box below.
struct TPageHead {
  // The builders fill this by position in braces, so the order of the fields must match theirs.
  // The pointers own nothing; the grid gives the widgets a parent.
  const char* FirstLabel;
  QComboBox* First;
  const char* SecondLabel;
  QComboBox* Second;
  QPushButton* Submit;
  QPushButton* Reset;
  QCheckBox* Include;
};

QWidget* HeadGrid(const TPageHead& head) {
  auto* widget = new QWidget;
  auto* grid = new QGridLayout(widget);
  grid->addWidget(new QLabel(head.FirstLabel), 0, 0);
  grid->addWidget(head.First, 0, 1);
  grid->addWidget(head.Submit, 0, 2);
  grid->addWidget(new QLabel(head.SecondLabel), 1, 0);
  grid->addWidget(head.Second, 1, 1);
  grid->addWidget(head.Reset, 1, 2);
  // The check box takes the third row over all three columns, as its caption is too wide for one.
  grid->addWidget(head.Include, 2, 0, 1, 3);
  return widget;
}

// The head group at its size, the text groups sharing the rest.
QWidget* Page(std::initializer_list<QWidget*> groups) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // Stretch 0 keeps the first group at its preferred height; the others get 1 each and share what
  // is left evenly.
  for (QWidget* group : groups) layout->addWidget(group, group == *groups.begin() ? 0 : 1);
  return page;
}

std::string Text(const QComboBox& combo) { return combo.currentText().toStdString(); }
// The plain text has "\n" between its lines, which is what TextLines splits at.
std::string Text(const QPlainTextEdit& memo) { return memo.toPlainText().toStdString(); }

}  // namespace

// The services are moved into the member before the body runs, so the body must read services_ and
// not the emptied parameter.
TBuglistFrm::TBuglistFrm(TFeedbackServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
  setObjectName("TBuglistFrm");
  setWindowTitle(kFeedbackCaption);
  setFixedSize(kFeedbackClientSize);
  auto* pages = new TThemePageControl(services_.Drawers);
  pages->addTab(BuildBugPage(), "Add to Bug Report");
  pages->addTab(BuildSuggestionPage(), "Add to Suggestion List");
  auto* close = NamedButton("btnClose", "Close");
  auto* report = NamedButton("btnReportFile", "Report File");
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(report, &QPushButton::clicked, this, &TBuglistFrm::ReportFile);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(report);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages, 1);
  layout->addLayout(buttons);
}

// Sets the widget members that SubmitBug and ResetBugPage use without a null test, so it has to
// run in the constructor.
QWidget* TBuglistFrm::BuildBugPage() {
  bugType_ = Combo("cbBugType", kBugTypes, false);
  bugLevel_ = Combo("cbBugLevel", kPriorities, false);
  submitBug_ = NamedButton("btnSubmitBug", "Submit Bug");
  // The memo starts empty and has sent no change yet, so WirePage's handler has not set the
  // button; it is disabled by hand here.
  submitBug_->setEnabled(false);
  auto* reset = NamedButton("btnResetBug", "Reset");
  bugIncludeDoc_ = IncludeBox("cbBugIncludeDoc");
  bugDescription_ = Memo("memoBugDescription");
  bugSteps_ = Memo("memoBugSteps");
  WirePage(*bugDescription_, *submitBug_, *reset, &TBuglistFrm::SubmitBug, &TBuglistFrm::ResetBugPage);
  return Page({Group("Bug Information", HeadGrid({"Bug Type", bugType_, "Priority", bugLevel_, submitBug_, reset,
                                                  bugIncludeDoc_})),
               Group("Bug Description", bugDescription_), Group("Steps to Reproduce (if possible) ", bugSteps_)});
}

// Both lists are editable here, unlike those of the bug page, so category and importance can be
// the user's own words.
QWidget* TBuglistFrm::BuildSuggestionPage() {
  category_ = Combo("cbCategory", kCategories, true);
  importance_ = Combo("cbImportance", kImportances, true);
  submitSuggestion_ = NamedButton("btnSubmitSuggestion", "Submit");
  auto* reset = NamedButton("btnResetSuggestion", "Reset");
  sugIncludeDoc_ = IncludeBox("cbSugIncludeDoc");
  sugDetails_ = Memo("memoSugDetails");
  WirePage(*sugDetails_, *submitSuggestion_, *reset, &TBuglistFrm::SubmitSuggestion,
           &TBuglistFrm::ResetSuggestionPage);
  return Page({Group("Feedback", HeadGrid({"Catagory", category_, "Importance", importance_, submitSuggestion_, reset,
                                           sugIncludeDoc_})),
               Group("Feedback Details", sugDetails_)});
}

// Both pages share this wiring and differ only in the methods passed in. The member pointers must
// name methods of this form, as it is the receiver of the clicks.
void TBuglistFrm::WirePage(QPlainTextEdit& memo, QPushButton& submit, QPushButton& reset, void (TBuglistFrm::*onSubmit)(),
                           void (TBuglistFrm::*onReset)()) {
  // The references stand for the widgets themselves, not for the caller's pointers, so they stay
  // valid after this method returns. A single blank already counts as text, because nothing is
  // trimmed.
  connect(&memo, &QPlainTextEdit::textChanged, this,
          [&memo, &submit] { submit.setEnabled(!memo.toPlainText().isEmpty()); });
  connect(&submit, &QPushButton::clicked, this, onSubmit);
  connect(&reset, &QPushButton::clicked, this, onReset);
}

// The braces fill TBugReport by position: type, level, document, description, steps. Three of
// these are plain strings from the form's fields next to each other in meaning, so a swapped pair
// would still compile.
void TBuglistFrm::SubmitBug() {
  const TBugReport report{Text(*bugType_), Text(*bugLevel_), ExampleFile(*bugIncludeDoc_), Text(*bugDescription_),
                          Text(*bugSteps_)};
  if (Append(BugRecord(Now(), report))) ResetBugPage();
}

void TBuglistFrm::SubmitSuggestion() {
  const TSuggestion suggestion{Text(*category_), Text(*importance_), ExampleFile(*sugIncludeDoc_),
                               Text(*sugDetails_)};
  // The time is taken at the click, so the stamp tells when the record was submitted and not when
  // the window was opened.
  if (Append(SuggestionRecord(Now(), suggestion))) ResetSuggestionPage();
}

void TBuglistFrm::ResetBugPage() {
  // Clearing the memo sends textChanged, and the handler from WirePage then disables Submit until
  // something is written again.
  bugDescription_->clear();
  bugSteps_->clear();
  bugIncludeDoc_->setChecked(false);
  bugType_->setCurrentIndex(0);
  bugLevel_->setCurrentIndex(0);
}

void TBuglistFrm::ResetSuggestionPage() {
  category_->setCurrentIndex(0);
  importance_->setCurrentIndex(0);
  // As on the bug page, the emptied memo disables its Submit button through WirePage's handler.
  sugDetails_->clear();
  sugIncludeDoc_->setChecked(false);
}

void TBuglistFrm::ReportFile() {
  // A folder of that name counts as no file. When the file is there but OpenFile is empty, the
  // click does nothing and shows no message.
  if (QFileInfo(QString::fromStdString(services_.FileName)).isFile()) {
    if (services_.OpenFile) services_.OpenFile(services_.FileName);
  } else if (services_.ShowMessage) {
    services_.ShowMessage(kNoFeedbackYet);
  }
}

std::string TBuglistFrm::ExampleFile(const QCheckBox& include) const {
  // The name is asked for at submission, so it is that of the document current then. An empty
  // result makes the record leave out its file line.
  return include.isChecked() && services_.CurrentDocumentFile ? services_.CurrentDocumentFile() : std::string();
}

double TBuglistFrm::Now() const { return services_.Now ? services_.Now() : NowAsDateTime(); }

// AppendFeedback reports failure by throwing. It is caught here because the submit methods run as
// slots, and an exception must not pass through Qt's event handling; the result tells them whether
// to reset the page.
bool TBuglistFrm::Append(const std::vector<std::string>& lines) {
  try {
    AppendFeedback(services_.FileName, lines);
    return true;
  } catch (const std::exception& e) {
    // The page keeps what the user wrote.
    if (services_.ShowMessage) services_.ShowMessage(e.what());
    return false;
  }
}

}  // namespace zn
