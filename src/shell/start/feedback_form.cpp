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

#include "document/doc_stat_rec.h"
#include "shell/start/feedback_file.h"

namespace zn {
namespace {

constexpr QSize kClientSize(466, 565);
const QStringList kBugTypes = {"Recoverable Crash", "Unrecoverable Crash", "System Freeze", "Incorrect Results",
                               "Not Refreshing Correctly"};
const QStringList kPriorities = {"Not that important", "Happens rarely", "Happens frequently", "Important",
                                 "Very Important", "URGENT!"};
const QStringList kCategories = {"General", "Curves", "Text", "Images", "Editing", "Cutting", "Printing"};
const QStringList kImportances = {"Minor", "Important", "Very Important", "URGENT!"};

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

QPushButton* Button(const char* name, const char* caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

QGroupBox* Group(const char* caption, QWidget* content) {
  auto* group = new QGroupBox(caption);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(content);
  return group;
}

std::string Text(const QComboBox& combo) { return combo.currentText().toStdString(); }
std::string Text(const QPlainTextEdit& memo) { return memo.toPlainText().toStdString(); }

}  // namespace

TBuglistFrm::TBuglistFrm(TFeedbackServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
  setObjectName("TBuglistFrm");
  setWindowTitle(kFeedbackCaption);
  setFixedSize(kClientSize);
  auto* pages = new QTabWidget;
  pages->addTab(BuildBugPage(), "Add to Bug Report");
  pages->addTab(BuildSuggestionPage(), "Add to Suggestion List");
  auto* close = Button("btnClose", "Close");
  auto* report = Button("btnReportFile", "Report File");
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

QWidget* TBuglistFrm::BuildBugPage() {
  bugType_ = Combo("cbBugType", kBugTypes, false);
  bugLevel_ = Combo("cbBugLevel", kPriorities, false);
  submitBug_ = Button("btnSubmitBug", "Submit Bug");
  submitBug_->setEnabled(false);
  auto* reset = Button("btnResetBug", "Reset");
  bugIncludeDoc_ = new QCheckBox("Include Current Document as Example");
  bugIncludeDoc_->setObjectName("cbBugIncludeDoc");
  bugDescription_ = Memo("memoBugDescription");
  bugSteps_ = Memo("memoBugSteps");

  auto* info = new QWidget;
  auto* grid = new QGridLayout(info);
  grid->addWidget(new QLabel("Bug Type"), 0, 0);
  grid->addWidget(bugType_, 0, 1);
  grid->addWidget(submitBug_, 0, 2);
  grid->addWidget(new QLabel("Priority"), 1, 0);
  grid->addWidget(bugLevel_, 1, 1);
  grid->addWidget(reset, 1, 2);
  grid->addWidget(bugIncludeDoc_, 2, 0, 1, 3);
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Group("Bug Information", info));
  layout->addWidget(Group("Bug Description", bugDescription_), 1);
  layout->addWidget(Group("Steps to Reproduce (if possible) ", bugSteps_), 1);

  connect(bugDescription_, &QPlainTextEdit::textChanged, this,
          [this] { submitBug_->setEnabled(!bugDescription_->toPlainText().isEmpty()); });
  connect(submitBug_, &QPushButton::clicked, this, &TBuglistFrm::SubmitBug);
  connect(reset, &QPushButton::clicked, this, &TBuglistFrm::ResetBugPage);
  return page;
}

QWidget* TBuglistFrm::BuildSuggestionPage() {
  category_ = Combo("cbCategory", kCategories, true);
  importance_ = Combo("cbImportance", kImportances, true);
  submitSuggestion_ = Button("btnSubmitSuggestion", "Submit");
  auto* reset = Button("btnResetSuggestion", "Reset");
  sugIncludeDoc_ = new QCheckBox("Include Current Document as Example");
  sugIncludeDoc_->setObjectName("cbSugIncludeDoc");
  sugDetails_ = Memo("memoSugDetails");

  auto* info = new QWidget;
  auto* grid = new QGridLayout(info);
  grid->addWidget(new QLabel("Catagory"), 0, 0);
  grid->addWidget(category_, 0, 1);
  grid->addWidget(submitSuggestion_, 0, 2);
  grid->addWidget(new QLabel("Importance"), 1, 0);
  grid->addWidget(importance_, 1, 1);
  grid->addWidget(reset, 1, 2);
  grid->addWidget(sugIncludeDoc_, 2, 0, 1, 3);
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Group("Feedback", info));
  layout->addWidget(Group("Feedback Details", sugDetails_), 1);

  connect(sugDetails_, &QPlainTextEdit::textChanged, this,
          [this] { submitSuggestion_->setEnabled(!sugDetails_->toPlainText().isEmpty()); });
  connect(submitSuggestion_, &QPushButton::clicked, this, &TBuglistFrm::SubmitSuggestion);
  connect(reset, &QPushButton::clicked, this, &TBuglistFrm::ResetSuggestionPage);
  return page;
}

void TBuglistFrm::SubmitBug() {
  const TBugReport report{Text(*bugType_), Text(*bugLevel_), ExampleFile(*bugIncludeDoc_), Text(*bugDescription_),
                          Text(*bugSteps_)};
  if (Append(BugRecord(Now(), report))) ResetBugPage();
}

void TBuglistFrm::SubmitSuggestion() {
  const TSuggestion suggestion{Text(*category_), Text(*importance_), ExampleFile(*sugIncludeDoc_),
                               Text(*sugDetails_)};
  if (Append(SuggestionRecord(Now(), suggestion))) ResetSuggestionPage();
}

void TBuglistFrm::ResetBugPage() {
  bugDescription_->clear();
  bugSteps_->clear();
  bugIncludeDoc_->setChecked(false);
  bugType_->setCurrentIndex(0);
  bugLevel_->setCurrentIndex(0);
}

void TBuglistFrm::ResetSuggestionPage() {
  category_->setCurrentIndex(0);
  importance_->setCurrentIndex(0);
  sugDetails_->clear();
  sugIncludeDoc_->setChecked(false);
}

void TBuglistFrm::ReportFile() {
  if (QFileInfo(QString::fromStdString(services_.FileName)).isFile()) {
    if (services_.OpenFile) services_.OpenFile(services_.FileName);
  } else if (services_.ShowMessage) {
    services_.ShowMessage(kNoFeedbackYet);
  }
}

std::string TBuglistFrm::ExampleFile(const QCheckBox& include) const {
  return include.isChecked() && services_.CurrentDocumentFile ? services_.CurrentDocumentFile() : std::string();
}

double TBuglistFrm::Now() const { return services_.Now ? services_.Now() : NowAsDateTime(); }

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
