#pragma once
// TDocInfoFrm: the "Document Information" dialog. It edits a private copy
// of a document's job information: the job's order data, the customer's
// address block, two comment texts and the document's protection (key and
// restrictions). Customers can be kept as files in the customer folder and
// chosen again from a list; "Edit" opens the job information as a text file
// and "Invoice" fills the invoice template and opens the page. The document
// is untouched: after OK the caller takes Info().
//
// The form is a dialog tool form under owner id 250: its text fields are
// tool controls whose edits reach the copy as commands, so they are logged
// and a lesson can play them back.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/info/doc_info.h"
#include "framework/builder/dlg_tools.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace zn {

class IHelpDesk;
class TBtnDrawerSlot;
class TStringEditCtrl;

inline constexpr char kDocInfoCaption[] = "Document Information";
inline constexpr char kJobInfoHelpLink[] = "JobInfoDlg";
inline constexpr char kPasswordsDiffer[] = "Passwords do not match!";
// Answers the help button's enabled question.
inline constexpr int32_t kHelpEnabledDataID = 1;
// The dialog answers the job-information properties under this owner id.
inline constexpr int32_t kDocInfoOwnerID = 250;

// The pages the dialog can open on.
enum class TDocInfoPage { Information = 0, Statistics = 1, Security = 2 };

struct TJobInfoServices {
  // The customer folder (customer files, the invoice template and the files
  // made for the user); empty: customers cannot be kept.
  std::string CustomerFolder;
  // The program's invoice template, used when the customer folder has none.
  std::string DefaultInvoiceTemplate;
  // Opens a file made for the user in the program the desktop chooses.
  std::function<void(const std::string& fileName)> OpenFile;
  // A password typed into a box titled Caption; none when cancelled.
  std::function<std::optional<std::string>(const std::string& caption, const std::string& prompt)> AskPassword;
  std::function<void(const std::string& text)> ShowWarning;
  // Where "Help" goes; null: disabled.
  IHelpDesk* Help = nullptr;
  // The current button drawer, behind the pages; null: plain pages.
  const TBtnDrawerSlot* Drawers = nullptr;
  // The GUI flags the form's controls follow.
  TToolHostServices Host = LiveDialogHostServices();
};

class TDocInfoFrm final : public TModalDlgToolForm {
 public:
  // Works on a copy of Info. The security page is there only when the
  // dialog opens on it.
  TDocInfoFrm(const TznDocInfo& info, TJobInfoServices services, TDocInfoPage page, QWidget* parent = nullptr);
  ~TDocInfoFrm() override;

  // The edited copy.
  const TRef<TznDocInfo>& Info() const { return info_; }
  void SetStatistics(const std::vector<std::string>& lines);

  // The value of a job-information property of the copy (id 1: the help
  // button's enabled state); null for other ids.
  std::unique_ptr<TData> GetData(int32_t id) override;
  bool SetData(const TData* value) override;
  // The edit controls and memos show the copy's texts.
  void UpdateControls() override;

  // The customer of that name (a file name without extension) replaces the
  // customer texts; nothing when its file is missing or short.
  void ChooseCustomer(const std::string& name);
  // Saves the customer texts as the file of the customer's name.
  void UpdateCustomer();
  void FillCustomerList();
  // The job information as a text file, opened for the user.
  void EditJobText();
  // The filled invoice page, opened for the user.
  void MakeInvoice();
  // A new key from a password typed twice.
  void ChangeKey();
  void UseDefaultKey();
  // Takes the protection settings into the copy and closes with OK.
  void AcceptInfo();

  // The edit control of text Index; null for the comments and out of range.
  QLineEdit* TextEdit(int32_t index) const;
  QPlainTextEdit& CustomerComments() const { return *customerComments_; }
  QPlainTextEdit& JobComments() const { return *jobComments_; }
  QComboBox& CustomerList() const { return *customers_; }
  QCheckBox& ProtectBox() const { return *protect_; }
  // The restriction box of Flag; null for a flag that has none.
  QCheckBox* RestrictionBox(int32_t flag) const;
  QLineEdit& KeyBox() const { return *keyBox_; }
  QTabWidget& Pages() const { return *pages_; }

 private:
  QWidget* BuildJobPage();
  QWidget* BuildCustomerPage();
  QWidget* BuildStatisticsPage();
  QWidget* BuildSecurityPage();
  TStringEditCtrl* TextEditFor(int32_t index);
  QPlainTextEdit* MemoFor(int32_t index);
  void ShowKey();
  void EnableRestrictions(bool enabled);
  void Warn(const std::string& text) const;
  // Writes Bytes as FileName into the customer folder and opens it.
  void WriteAndOpen(const std::string& fileName, const std::string& bytes);

  TRef<TznDocInfo> info_;
  TJobInfoServices services_;
  bool securityShown_;
  int32_t protectFlags_;
  TBinKey protectKey_;
  // By text index; null for the two comment texts, which have memos.
  std::array<QLineEdit*, kDocInfoPublishedTexts> edits_{};
  QPlainTextEdit* customerComments_ = nullptr;
  QPlainTextEdit* jobComments_ = nullptr;
  QPlainTextEdit* statistics_ = nullptr;
  QComboBox* customers_ = nullptr;
  QCheckBox* protect_ = nullptr;
  std::vector<std::pair<int32_t, QCheckBox*>> restrictions_;
  QLineEdit* keyBox_ = nullptr;
  QTabWidget* pages_ = nullptr;
};

}  // namespace zn
