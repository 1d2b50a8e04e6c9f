#pragma once
// The "Select Objects" dialog: one page of rows (by colour: swatch, name
// and count; by type: kind name and count), each with a check box, with
// "Select All", "Invert", "OK" and "Cancel". The caption is the page's.
#include <QDialog>

#include "app/selection/select_objects_command.h"

class QTreeWidget;

namespace zn {

class TSelectObjFrm final : public QDialog, public ISelectObjectsDialog {
 public:
  explicit TSelectObjFrm(QWidget* parent = nullptr);

  bool ExecuteByFill(std::vector<TFillItem>& rows) override;
  bool ExecuteByType(std::vector<TObjTypeItem>& rows) override;

  // The page's rows (filled by Show*, read back by the Execute calls).
  void ShowFillRows(const std::vector<TFillItem>& rows);
  void ShowTypeRows(const std::vector<TObjTypeItem>& rows);
  // Checked states of the shown rows, in order.
  std::vector<bool> CheckedRows() const;
  void SelectAll();
  void Invert();

  QTreeWidget* List() const { return list_; }

 private:
  void AddRow(const QString& name, int32_t count, const QIcon& icon);

  QTreeWidget* list_ = nullptr;
};

}  // namespace zn
