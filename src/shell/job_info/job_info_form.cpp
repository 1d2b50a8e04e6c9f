/*
 * Runs a tabbed dialog over info_, a clone of the caller's record. Field edits arrive as data
 * through SetData, memo edits go into the clone on each change, and GetData and UpdateControls
 * bring its texts back to the widgets. The key and restriction flags are kept apart in protectKey_
 * and protectFlags_ and reach the clone in AcceptInfo, so choosing a customer does not disturb
 * them. The constructor builds all pages before it fills them, since the filling steps use widgets
 * from several pages.
 */
#include "shell/job_info/job_info_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "controls/core/form_buttons.h"
#include "controls/core/help_buttons.h"
#include "controls/core/theme_page_control.h"
#include "controls/themed/edits/string_edit_ctrl.h"
#include "document/info/customer_files.h"
#include "document/info/doc_password.h"
#include "document/info/invoice_page.h"
#include "foundation/data/data_values.h"
#include "foundation/text/utf_text.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

constexpr QSize kClientSize(597, 474);
// These two texts are edited in memos; their slots in the caption table and in edits_ are null.
constexpr int32_t kCustomerCommentsText = 12;
constexpr int32_t kJobCommentsText = 22;

// The captions of the texts edited in single-line controls, by text index.
constexpr std::array<const char*, kDocInfoPublishedTexts> kTextCaptions = {
    "Business", "Contact", "Street1", "Street2", "City/Town", "State/Prov", "Zip/Post Code", "Country",
    "Phone", "Fax", "Cell/Mobile", "Email", nullptr, "Job #", "PO #", "Order taken by", "Order date",
    "Shipping", "Delivery date", "Price", "Terms", "Description", nullptr};
// The job page shows its fields in this order.
constexpr std::array<int32_t, 9> kJobFieldOrder = {13, 14, 16, 15, 17, 18, 20, 19, 21};

// The document keeps line ends as CR LF; the memos show them as LF.
QString MemoText(const std::u16string& text) {
  // CR LF must be replaced before the lone CR. The other way round, each CR LF would become two
  // line breaks; in this order "A", CR LF, "B", CR, "C" shows as three lines.
  return QString::fromStdU16String(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
}
std::u16string StoredMemoText(const QString& text) {
  // Existing CRs go first, so that no line end can get a second one: "a", LF, "b" is stored as
  // four characters, a CR LF b.
  return QString(text).remove(QChar('\r')).replace(QChar('\n'), QStringLiteral("\r\n")).toStdU16String();
}

}  // namespace

// The base class reads services.Host before services is moved into services_, and info_ is
// declared ahead of protectFlags_ and protectKey_, so the clone exists when they are read from it.
// Keep the members in that order.
TDocInfoFrm::TDocInfoFrm(const TznDocInfo& info, TJobInfoServices services, TDocInfoPage page, QWidget* parent)
    : TModalDlgToolForm(kDocInfoOwnerID, nullptr, services.Host, parent),
      info_(TznDocInfo::Clone(info)),
      services_(std::move(services)),
      securityShown_(page == TDocInfoPage::Security),
      protectFlags_(info_->Rec.Restrictions),
      protectKey_(info_->Rec.DocumentKey) {
  setWindowTitle(kDocInfoCaption);
  setObjectName("DocInfoFrm");
  pages_ = new TThemePageControl(services_.Drawers);
  pages_->addTab(BuildJobPage(), "Document Info");
  pages_->addTab(BuildCustomerPage(), "Customer");
  pages_->addTab(BuildStatisticsPage(), "Document Statistics");
  const int securityTab = pages_->addTab(BuildSecurityPage(), "Document Security");
  // The page is built even when its tab stays hidden, because ShowKey and the restriction setup
  // below write to its widgets.
  pages_->setTabVisible(securityTab, securityShown_);
  if (page == TDocInfoPage::Statistics) pages_->setCurrentIndex(2);
  if (securityShown_) pages_->setCurrentIndex(securityTab);

  QPushButton* help = HelpButton(nullptr);
  ConnectHelpLink(*help, services_.Help, kJobInfoHelpLink);
  auto* ok = NamedButton("OkButton", "OK");
  auto* cancel = NamedButton("CancelButton", "Cancel");
  auto* edit = NamedButton("EditButton", "Edit");
  auto* invoice = NamedButton("InvoiceButton", "Invoice");
  connect(ok, &QPushButton::clicked, this, &TDocInfoFrm::AcceptInfo);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(edit, &QPushButton::clicked, this, &TDocInfoFrm::EditJobText);
  connect(invoice, &QPushButton::clicked, this, &TDocInfoFrm::MakeInvoice);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(help);
  buttons->addWidget(edit);
  buttons->addWidget(invoice);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);
  resize(kClientSize);

  FillCustomerList();
  ShowKey();
  // A protected document shows its restrictions ticked, so that OK keeps
  // them unless the user changes them.
  const bool isProtected = protectFlags_ != 0 && KeyIsSet(protectKey_);
  // Both a restriction and a set key are needed to count as protected; with either one missing,
  // every box starts unticked, whatever the stored flags say.
  for (const auto& [flag, box] : restrictions_) box->setChecked(isProtected && (protectFlags_ & flag) != 0);
  protect_->setChecked(isProtected);
  // Called directly because setChecked signals a change only: an unprotected document leaves the
  // box unticked as it was made, and the restriction boxes would stay enabled.
  EnableRestrictions(isProtected);
  Start();
  UpdateControls();
}

TDocInfoFrm::~TDocInfoFrm() = default;

// The field's command reaches the copy through the executor, which finds
// this form as the provider of the field's owner id.
TStringEditCtrl* TDocInfoFrm::TextEditFor(int32_t index) {
  // The data id carries the text index: the "Job #" field, index 13, gets kFirstDocInfoTextDataID
  // + 13. The slot filled below is what TextEdit later looks up.
  TStringEditCtrl* edit = TextControl(kFirstDocInfoTextDataID + index);
  edit->setObjectName(QString("Text%1").arg(index));
  edits_[static_cast<size_t>(index)] = edit;
  return edit;
}

QPlainTextEdit* TDocInfoFrm::MemoFor(int32_t index) {
  auto* memo = new QPlainTextEdit;
  memo->setObjectName(QString("Text%1").arg(index));
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, index] {
    // Reads info_ through this at each change, not a pointer taken now, so edits still reach the
    // right record after ChooseCustomer has swapped it.
    info_->SetText(index, StoredMemoText(memo->toPlainText()));
  });
  return memo;
}

QLineEdit* TDocInfoFrm::TextEdit(int32_t index) const {
  // An index out of range gives null, and so do 12 and 22, whose slots no TextEditFor call fills.
  return index >= 0 && index < kDocInfoPublishedTexts ? edits_[static_cast<size_t>(index)] : nullptr;
}

QWidget* TDocInfoFrm::BuildJobPage() {
  auto* group = new QGroupBox("Job Information");
  auto* form = new QFormLayout;
  for (const int32_t index : kJobFieldOrder) form->addRow(kTextCaptions[static_cast<size_t>(index)], TextEditFor(index));
  jobComments_ = MemoFor(kJobCommentsText);
  jobComments_->setTabChangesFocus(false);
  auto* layout = new QVBoxLayout(group);
  layout->addLayout(form);
  layout->addWidget(jobComments_, 1);
  return group;
}

QWidget* TDocInfoFrm::BuildCustomerPage() {
  auto* group = new QGroupBox("Customer Information");
  auto* grid = new QGridLayout;
  for (int32_t index = 0; index < kCustomerTextCount; ++index) {
    // Six rows to a block, each block taking a label column and an edit column. Index 7,
    // "Country", lands in row 1 with its label in column 2 and its edit in column 3.
    const int row = index % 6;
    const int column = (index / 6) * 2;
    grid->addWidget(new QLabel(kTextCaptions[static_cast<size_t>(index)]), row, column);
    grid->addWidget(TextEditFor(index), row, column + 1);
  }
  customerComments_ = MemoFor(kCustomerCommentsText);
  customers_ = new QComboBox;
  customers_->setObjectName("Customers");
  // The activated signal comes from the user's choice alone. A signal for index changes would also
  // fire while FillCustomerList adds names, and would load a customer nobody picked.
  connect(customers_, &QComboBox::activated, this,
          [this](int row) { ChooseCustomer(customers_->itemText(row).toStdString()); });
  auto* update = NamedButton("UpdateButton", "Update");
  connect(update, &QPushButton::clicked, this, &TDocInfoFrm::UpdateCustomer);
  auto* chooser = new QHBoxLayout;
  chooser->addWidget(customers_, 1);
  chooser->addWidget(update);
  auto* layout = new QVBoxLayout(group);
  layout->addLayout(chooser);
  layout->addLayout(grid);
  layout->addWidget(customerComments_, 1);
  return group;
}

QWidget* TDocInfoFrm::BuildStatisticsPage() {
  statistics_ = new QPlainTextEdit;
  statistics_->setObjectName("Statistics");
  statistics_->setReadOnly(true);
  statistics_->setLineWrapMode(QPlainTextEdit::NoWrap);
  return statistics_;
}

QWidget* TDocInfoFrm::BuildSecurityPage() {
  auto* general = new QGroupBox("General");
  auto* text = new QLabel(
      "Specify how you with to protect this Document on systems without the password assigned to this document");
  text->setWordWrap(true);
  auto* changeKey = NamedButton("ChangeKeyButton", "Change Key");
  auto* useDefault = NamedButton("UseDefaultButton", "Use Default");
  connect(changeKey, &QPushButton::clicked, this, &TDocInfoFrm::ChangeKey);
  connect(useDefault, &QPushButton::clicked, this, &TDocInfoFrm::UseDefaultKey);
  keyBox_ = new QLineEdit;
  keyBox_->setObjectName("KeyBox");
  keyBox_->setReadOnly(true);
  keyBox_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  keyBox_->setStyleSheet("color: grey");
  protect_ = new QCheckBox("Protect this Document");
  protect_->setObjectName("ProtectBox");
  // Every later change of this box, by the user or by the key methods, enables or disables the
  // restriction boxes through this connection.
  connect(protect_, &QCheckBox::toggled, this, &TDocInfoFrm::EnableRestrictions);
  auto* keyButtons = new QHBoxLayout;
  keyButtons->addWidget(changeKey);
  keyButtons->addWidget(useDefault);
  keyButtons->addStretch();
  auto* generalLayout = new QVBoxLayout(general);
  generalLayout->addWidget(text);
  generalLayout->addLayout(keyButtons);
  generalLayout->addWidget(keyBox_);
  generalLayout->addWidget(protect_);

  auto* restrictions = new QGroupBox("Restrictions to unauthorized users");
  auto* restrictionsLayout = new QGridLayout(restrictions);
  for (const TRestrictionCaption& restriction : kRestrictionCaptions) {
    auto* box = new QCheckBox(restriction.Caption);
    // The count of boxes made so far gives the cell, so the box must be placed before it is added
    // to the list. With three already there, the fourth goes to row 1, column 1.
    restrictionsLayout->addWidget(box, static_cast<int>(restrictions_.size()) / 2,
                                  static_cast<int>(restrictions_.size()) % 2);
    restrictions_.emplace_back(restriction.Flag, box);
  }
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(general);
  layout->addWidget(restrictions, 1);
  return page;
}

QCheckBox* TDocInfoFrm::RestrictionBox(int32_t flag) const {
  for (const auto& [value, box] : restrictions_)
    if (value == flag) return box;
  return nullptr;
}

void TDocInfoFrm::SetStatistics(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  statistics_->setPlainText(text.join('\n'));
}

std::unique_ptr<TData> TDocInfoFrm::GetData(int32_t id) {
  if (id == kHelpEnabledDataID) return std::make_unique<TDataInt>(id, 1);
  return info_->GetTextData(id);
}

// A null value is refused here, before ApplyProp is reached; otherwise the result is ApplyProp's
// own.
bool TDocInfoFrm::SetData(const TData* value) { return value && info_->ApplyProp(value); }

void TDocInfoFrm::UpdateControls() {
  TModalDlgToolForm::UpdateControls();
  // Setting the text fires textChanged, so the memo writes its text straight back into the copy;
  // text with CR LF line ends survives this round trip unchanged. It also clears the memo's undo
  // history and moves the cursor to the start.
  customerComments_->setPlainText(MemoText(info_->GetText(kCustomerCommentsText)));
  jobComments_->setPlainText(MemoText(info_->GetText(kJobCommentsText)));
}

void TDocInfoFrm::FillCustomerList() {
  // Emptied first, since the list is filled again after a customer is saved and names would
  // otherwise appear twice.
  customers_->clear();
  for (const std::string& name : ListCustomers(services_.CustomerFolder))
    customers_->addItem(QString::fromStdString(name));
}

void TDocInfoFrm::ChooseCustomer(const std::string& name) {
  // The current copy is passed along, and a null result leaves it in place. On success the whole
  // record is swapped, so the widgets must be refreshed from the new one.
  if (TRef<TznDocInfo> chosen = LoadCustomer(services_.CustomerFolder, name, *info_)) {
    info_ = std::move(chosen);
    UpdateControls();
  }
}

void TDocInfoFrm::UpdateCustomer() {
  try {
    // An empty result leaves the list as it is. A failed write arrives as a system_error and
    // becomes a warning, with the dialog still open.
    if (!SaveCustomer(services_.CustomerFolder, *info_).empty()) FillCustomerList();
  } catch (const std::system_error& error) {
    Warn(error.what());
  }
}

void TDocInfoFrm::WriteAndOpen(const std::string& fileName, const std::string& bytes) {
  std::string path;
  try {
    path = WriteCustomerFolderFile(services_.CustomerFolder, fileName, bytes);
  } catch (const std::system_error& error) {
    Warn(error.what());
    // Returning here keeps OpenFile from being called with an empty path after a failed write.
    return;
  }
  if (services_.OpenFile) services_.OpenFile(path);
}

void TDocInfoFrm::EditJobText() {
  const std::u16string text = info_->GetSummaryText();
  // With no text or no customer folder the button does nothing, without a warning.
  if (!text.empty() && !services_.CustomerFolder.empty()) WriteAndOpen(kJobTextFileName, Utf16LeBytes(text));
}

void TDocInfoFrm::MakeInvoice() {
  if (services_.CustomerFolder.empty()) return;
  std::string html;
  // The customer folder's own template wins; the program's default is read when that one cannot
  // be. If neither can be read, no invoice is made and no message appears.
  if (!ReadFileBytes((std::filesystem::path(services_.CustomerFolder) / kInvoiceTemplateName).string(), html) &&
      (services_.DefaultInvoiceTemplate.empty() || !ReadFileBytes(services_.DefaultInvoiceTemplate, html)))
    return;
  WriteAndOpen(kInvoiceFileName, FillInvoiceTemplate(html, *info_));
}

void TDocInfoFrm::ShowKey() { keyBox_->setText(QString::fromStdString(KeyToHex(protectKey_))); }

void TDocInfoFrm::EnableRestrictions(bool enabled) {
  for (const auto& [flag, box] : restrictions_) box->setEnabled(enabled);
}

void TDocInfoFrm::Warn(const std::string& text) const {
  if (services_.ShowWarning) services_.ShowWarning(text);
}

void TDocInfoFrm::ChangeKey() {
  // Cancelling either prompt, or typing two different passwords, returns before protectKey_ is
  // touched, so the earlier key stays.
  if (!services_.AskPassword) return;
  const auto first = services_.AskPassword("Enter New Password", "Please enter your new password");
  if (!first) return;
  const auto second = services_.AskPassword("Confirm New Password", "Please re-enter your new password");
  if (!second) return;
  if (*first != *second) {
    Warn(kPasswordsDiffer);
    return;
  }
  // The key keeps a salted hash of the password, never the password.
  if (!MakePasswordKey(*first, protectKey_)) {
    Warn("The document key could not be made.");
    return;
  }
  ShowKey();
  // Ticking the box also enables the restrictions through its toggled signal. The new key is still
  // held by the form and reaches the copy on OK.
  protect_->setChecked(KeyIsSet(protectKey_));
}

void TDocInfoFrm::UseDefaultKey() {
  protectKey_ = info_->Rec.DefaultKey;
  ShowKey();
  // The tick follows the text ShowKey has just put into the box, so ShowKey must run first.
  protect_->setChecked(!keyBox_->text().isEmpty());
}

void TDocInfoFrm::AcceptInfo() {
  // Without the security page the copy keeps the key and restrictions it was cloned with, or those
  // of a customer record swapped in since.
  if (securityShown_) {
    // Rebuilt from nothing, so that unticked boxes drop their flags; two ticked boxes with flags 1
    // and 4 would give 5. With protection off the flags stay 0 while the key is still stored, and
    // the constructor then shows such a document as unprotected.
    protectFlags_ = 0;
    if (protect_->isChecked())
      for (const auto& [flag, box] : restrictions_)
        if (box->isChecked()) protectFlags_ |= flag;
    info_->Rec.DocumentKey = protectKey_;
    info_->Rec.Restrictions = protectFlags_;
  }
  accept();
}

}  // namespace zn
