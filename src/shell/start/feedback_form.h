#pragma once
// TBuglistFrm: the "Customer Feedback Form". The user writes a bug report
// or a suggestion; Submit appends it as a record to the feedback file (see
// feedback_file.h) and clears the page for the next one. "Report File"
// opens the file for sending. Everything happens inside the modal window.
#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace zn {

class TBtnDrawerSlot;

struct TFeedbackServices {
  // The feedback file.
  std::string FileName;
  // The current date-time as a day count (NowAsDateTime when empty).
  std::function<double()> Now;
  // The current document's file name; empty (or no function) while no
  // document is open.
  std::function<std::string()> CurrentDocumentFile;
  // Opens the feedback file for the user; shows a message box.
  std::function<void(const std::string& fileName)> OpenFile;
  std::function<void(const std::string& text)> ShowMessage;
  // The current button drawer, behind the pages; null: plain pages.
  const TBtnDrawerSlot* Drawers = nullptr;
};

inline constexpr char kFeedbackCaption[] = "Customer Feedback Form";
inline constexpr char kNoFeedbackYet[] = "No Feedback reported yet!";

class TBuglistFrm final : public QDialog {
 public:
  explicit TBuglistFrm(TFeedbackServices services, QWidget* parent = nullptr);

  void SubmitBug();
  void SubmitSuggestion();
  void ResetBugPage();
  void ResetSuggestionPage();
  void ReportFile();

 private:
  QWidget* BuildBugPage();
  QWidget* BuildSuggestionPage();
  // Memo's text enables Submit; the buttons run their page's steps.
  void WirePage(QPlainTextEdit& memo, QPushButton& submit, QPushButton& reset, void (TBuglistFrm::*onSubmit)(),
                void (TBuglistFrm::*onReset)());
  // The current document's name when Include is ticked, else empty.
  std::string ExampleFile(const QCheckBox& include) const;
  double Now() const;
  // False (the message shown) when the record could not be added.
  bool Append(const std::vector<std::string>& lines);

  TFeedbackServices services_;
  QComboBox* bugType_ = nullptr;
  QComboBox* bugLevel_ = nullptr;
  QPushButton* submitBug_ = nullptr;
  QCheckBox* bugIncludeDoc_ = nullptr;
  QPlainTextEdit* bugDescription_ = nullptr;
  QPlainTextEdit* bugSteps_ = nullptr;
  QComboBox* category_ = nullptr;
  QComboBox* importance_ = nullptr;
  QPushButton* submitSuggestion_ = nullptr;
  QCheckBox* sugIncludeDoc_ = nullptr;
  QPlainTextEdit* sugDetails_ = nullptr;
};

}  // namespace zn
