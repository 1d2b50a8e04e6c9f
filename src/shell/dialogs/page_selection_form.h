#pragma once
// The "Page Selection" dialog on Qt: the page list (owner-drawn: icon,
// name, size), the operation combo, the preview of the item under the
// cursor and the buttons. The choice is kept in its TSelectPageModel.
#include "framework/builder/dlg_tools.h"

#include "output/print_dialogs/page_selection_model.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zn {

class TPreviewBox;

class TPageSelectionForm final : public TModalDlgToolForm {
 public:
  TPageSelectionForm(TRef<TZnDocument> document, int32_t operation, int32_t currentPage,
                     const std::vector<int32_t>& preselected, QWidget* parent = nullptr);

  TSelectPageModel& Model() { return model_; }
  QListWidget* List() const { return list_; }
  QPushButton* AcceptButton() const { return accept_; }
  QComboBox* OperationCombo() const { return combo_; }

  // "Accept" (when enabled), "Select All", "Cancel".
  void AcceptChoice();
  void SelectAll();
  void CancelChoice();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowItem(int32_t item);
  void TakeSelection();
  void RefreshPreview();

  TSelectPageModel model_;
  QListWidget* list_ = nullptr;
  QComboBox* combo_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  TPreviewBox* preview_ = nullptr;
  QPushButton* accept_ = nullptr;
};

}  // namespace zn
