#pragma once
// The "Page Selection" dialog on Qt: the page list (owner-drawn: icon,
// name, size), the operation combo, the preview of the item under the
// cursor and the buttons. The choice is kept in its TSelectPageModel. The
// chosen pages and the operation are properties of the dialog's owner id,
// and a user's change of them is a command that lessons record and play
// back.
#include "framework/builder/dlg_tools.h"

#include "output/print_dialogs/page_selection_model.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zn {

class TPreviewBox;

// The dialog's properties: the operation combo's index and the chosen
// list rows as a text of comma-separated numbers.
enum : int32_t {
  kPageSelOperationDataID = 1,
  kPageSelRowsDataID = 2,
};

class TPageSelectionForm final : public TModalDlgToolForm {
 public:
  TPageSelectionForm(TRef<TZnDocument> document, int32_t operation, int32_t currentPage,
                     const std::vector<int32_t>& preselected, QWidget* parent = nullptr);

  TSelectPageModel& Model() { return model_; }
  QListWidget* List() const { return list_; }
  QPushButton* AcceptButton() const { return accept_; }
  QComboBox* OperationCombo() const { return combo_; }

  std::unique_ptr<TData> GetData(int32_t id) override;
  bool SetData(const TData* value) override;

  // "Accept" (when enabled), "Select All", "Cancel".
  void AcceptChoice();
  void SelectAll();
  void CancelChoice();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowItem(int32_t item);
  void TakeSelection();
  // The list's chosen rows.
  std::vector<int32_t> SelectedRows() const;
  void SelectRows(const std::vector<int32_t>& rows);
  void RefreshPreview();

  TSelectPageModel model_;
  QListWidget* list_ = nullptr;
  QComboBox* combo_ = nullptr;
  int32_t operationIndex_ = 0;
  QLabel* pageLabel_ = nullptr;
  TPreviewBox* preview_ = nullptr;
  QPushButton* accept_ = nullptr;
};

}  // namespace zn
