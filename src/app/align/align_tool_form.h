#pragma once
// The "Align/Distribute Tools" window: a modeless tool window that stays on
// top, with a bar of quick buttons that act at once and, below it (shown by
// "Advanced"), the pages "Align", "Distribute" and "Space Apart" whose
// settings Apply uses. The settings live in the TAlignToolModel, which the
// window answers the property oracle with under its owner id; its setting
// controls are tool controls, so their edits are commands that lessons
// record and play back.
#include "app/align/align_tool.h"
#include "framework/builder/dlg_tools.h"

class QPushButton;
class QTabWidget;
class QToolButton;

namespace zn {

class TBtnDrawerSlot;

class TAlignToolForm final : public TModalDlgToolForm {
 public:
  // Drawers (may be null): the current button drawer, behind the pages.
  explicit TAlignToolForm(IAlignToolHost& host, const TBtnDrawerSlot* drawers = nullptr, QWidget* parent = nullptr);
  ~TAlignToolForm() override;

  // The model's settings.
  std::unique_ptr<TData> GetData(int32_t id) override { return model_->GetData(id); }
  bool SetData(const TData* value) override { return model_->SetData(value); }

  TAlignToolModel& Model() { return *model_; }
  // Shows the window on page 0 ("Align") or 1 ("Distribute") with its
  // lower part, raised and active.
  void ShowPage(int page);
  // The controls take the model's values; Apply follows CanApply.
  void Refresh();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* MakeQuickBar();
  QWidget* MakeAlignPage();
  QWidget* MakeDistributePage();
  QWidget* MakeSpacePage();
  // Runs Action of the model, then refreshes the window.
  template <class F>
  void Act(F&& action);
  void SetAdvanced(bool shown);
  // A row of buttons that set property Id to 0, 1, 2, ...
  void AddChoices(QLayout* row, int32_t id, std::initializer_list<const char*> captions);
  // "Horizontal" and "Vertical" for the Boolean property Id.
  void AddDirections(QLayout* row, int32_t id);
  QWidget* DistanceEdit(int32_t id, const char* name);

  TRef<TAlignToolModel> model_;
  QWidget* lower_ = nullptr;
  QToolButton* advanced_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QPushButton* apply_ = nullptr;
};

}  // namespace zn
